/*
 * Splits the command line between the window and the headless runner. ParseWindowOptions takes out
 * the window's own options, refuses those that make no sense in real time, and hands the rest in
 * their original order to ParseHeadlessOptions, whose result becomes the run part. The outcome is
 * either a full set of options or an error text, never a partly filled set. WindowUsage describes
 * both groups in one text, so an option added to either parser needs its line there.
 */
#include "WindowOptions.h"

#include <charconv>

namespace {

// The usage text and the error message spell out these two limits as plain text, so all three must
// change together.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;

// The whole text has to be the number: "800px" stops at the p and is refused, as are an empty
// text, a leading space or a plus sign. The out value may already be overwritten when this returns
// false, as with 20000, which parses but is over the limit; use it only on true.
bool parseSide(const std::string& text, int& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && !text.empty() && out >= kMinSide && out <= kMaxSide;
}

}  // namespace

// The program's name goes into the usage line and, with "-headless" added, into each pointer to
// the other runner's help.
std::string WindowUsage(const std::string& program) {
    const std::string headless = program + "-headless";
    // The layout help2man reads for the man page (see HeadlessUsage).
    return "Usage: " + program + " [options]\n"
           "Plays the Idle Restaurant game in a window.\n"
           "\n"
           "Options:\n"
           "  --width W        window width in screen points (64 to 16384; default: remembered, or the\n"
           "                   portrait 1080x1920 shape fitted to the desktop)\n"
           "  --height H       window height in screen points\n"
           "  --fullscreen     fill the desktop\n"
           "  --fixed-resolution  keep the tier's render scale even where frames miss their target\n"
           "  --seconds S      quit after S seconds (default: when the window is closed)\n"
           "  --seed N         seed of the random generator (default 1)\n"
           "  --data-dir DIR   folder of the save file, preferences and window placement (default: per-user)\n"
           "  --script FILE    timed input, one action a line (see README)\n"
           "  --dump FILE      write a JSON snapshot of the game at the end\n"
           "  --log FILE       write the log lines to FILE\n"
           "  --widget-map FILE\n"
           "                   keep FILE up to date with the game state and where each visible control\n"
           "                   is drawn (window points), for a driver that plays with the real mouse\n"
           "  --check-invariants\n"
           "                   check the restaurant's invariants every frame\n"
           "  --owner          a scripted owner buys upgrades as soon as they are affordable\n"
           "  --player HABIT   the scripted player's habit: owner, none, chefs-only, chefs-tables or\n"
           "                   neglect:MINUTES (see " + headless + " --help)\n"
           "  --now SECONDS    the calendar clock stands at SECONDS since 1970 UTC (what time away is\n"
           "                   counted against; default: the machine's clock)\n"
           "  --full-record    start from a fully expanded restaurant\n"
           "  --time-scale S   run the game at speed S (0.1 to 10)\n"
           "  --camera KIND    free (default) or target\n"
           "  --quality Q      auto (default) or 0 to 3 (very low, low, normal, high)\n"
           "  --memory-gib X   pretend a device with X GiB of memory\n"
           "  --level NAME     open the level of that name instead of the first\n"
           "  --autosave S     save every S real seconds while playing (default 60; 0: off)\n"
           "  --developer      the designers' build: the tuning panel, the Win and Fail buttons, the state\n"
           "                   and test keys, the debug log (default: the player's build, --release)\n"
           "  --record FILE    record the run (see " + headless + " --help)\n"
           "  --replay FILE    play a recording back on screen at its own pace, checking it as\n"
           "                   " + headless + " --replay does (exit status 1 at the first difference)\n"
           "  --help           this text\n"
           "  --version        the game's version\n";
}

WindowOptionsResult ParseWindowOptions(const std::vector<std::string>& args) {
    // Sides start at 0, which means not given. With --width 540 alone the height stays 0, and Run
    // works it out from the portrait shape.
    WindowOptions o;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--width" || a == "--height") {
            int side = 0;
            // The test for a following argument comes first, so args[i + 1] is not read past the
            // end.
            if (i + 1 >= args.size() || !parseSide(args[i + 1], side))
                return {std::nullopt, a + " needs a whole number of points from 64 to 16384"};
            (a == "--width" ? o.width : o.height) = side;
            // Steps over the value just used, which would otherwise be taken for an option in the
            // next round.
            ++i;
        } else if (a == "--widget-map") {
            // An empty name is an error because WidgetMapFile takes an empty path to mean that no
            // map is wanted.
            if (i + 1 >= args.size() || args[i + 1].empty()) return {std::nullopt, a + " needs a file name"};
            o.widgetMapPath = args[++i];
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--fixed-resolution") {
            o.fixedResolution = true;
        } else if (a == "--frame-time" || a == "--balance-report" || a == "--summary") {
            // Refused by name here, before they can reach the headless parser with the rest.
            return {std::nullopt, a + " is an option of game-headless only"};
        } else {
            // Noted here but still passed on, since the headless parser reads the number. Run
            // needs the flag to tell a requested limit from the value that run.seconds holds
            // anyway.
            if (a == "--seconds") o.timed = true;
            // Option and value are passed on one by one in order: "--width 540 --seed 7" leaves
            // "--seed" and "7" in rest.
            rest.push_back(a);
        }
    }
    HeadlessOptionsResult run = ParseHeadlessOptions(rest);
    // The headless parser's message goes out unchanged; main adds the hint to --help and exits
    // with status 2.
    if (!run.options) return {std::nullopt, run.error};
    o.run = *run.options;
    // The window is what players start: their build unless a designer asks for theirs.
    if (!o.run.release) o.run.release = true;
    return {o, {}};
}
