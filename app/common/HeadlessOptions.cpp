/*
 * Turns the runner's argument list into one HeadlessOptions value or one error text, and supplies
 * the usage text. The arguments are walked once from left to right; number texts go through two
 * strict helpers that refuse trailing characters, and the first bad argument ends the parse. Rules
 * that join several options are applied after the walk, so the order in which they were typed does
 * not matter. The last step checks that the run length and frame time give a countable number of
 * frames. The replay code calls the same parser to check the options stored in a recording.
 */
#include "app/common/HeadlessOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/NumberText.h"
#include "content/common/PlayerHabit.h"
#include "game/flow/LevelManager.h"
#include "game/data/QualityPreference.h"

namespace {

// The limit is inclusive: --now accepts exactly this value and refuses anything later.
constexpr double kLatestNow = 253402300799.0;  // 9999-12-31 23:59:59 UTC

// Accepts a text when strtod reads it to its last character and the number is finite, so "5s",
// "nan" and "1e999" are refused. Callers rely on the finite check: a NaN would slip through range
// tests such as t < 0 || t > 1, as both comparisons are false for it. The output may be
// overwritten even when the result is false.
bool parseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// from_chars takes no leading space and no sign here, so " 7", "+7" and "-7" fail, and a number
// above 64 bits comes back as an error code rather than wrapping. The ptr == last test refuses
// texts such as "12x", where the digits alone would parse.
bool parseUnsigned(const std::string& text, std::uint64_t& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && !text.empty();
}

}  // namespace

// The defaults and ranges below are plain text, not taken from HeadlessOptions or the checks in
// the parser, so a change to either has to be repeated here by hand.
std::string HeadlessUsage(const std::string& program) {
    // The layout help2man reads for the man page: usage, description, then options (long names alone on
    // their line, the text under them).
    return "Usage: " + program + " [options]\n"
           "Plays the Idle Restaurant game without a window, as fast as the processor allows.\n"
           "\n"
           "Options:\n"
           "  --seconds S      game time to run, real seconds (default 60)\n"
           "  --seed N         seed of the random generator (default 1)\n"
           "  --frame-time T   unscaled seconds per frame (default 1/60)\n"
           "  --data-dir DIR   folder of the save file and preferences (default: per-user folder)\n"
           "  --script FILE    timed input, one action a line (see README)\n"
           "  --dump FILE      write a JSON snapshot of the game at the end\n"
           "  --log FILE       write the log lines to FILE\n"
           "  --assets DIR     the folder the tile-level editor saves level assets into (LevelScriptable/);\n"
           "                   without it the editor saves nothing\n"
           "  --summary        print a plain-text summary at the end\n"
           "  --check-invariants\n"
           "                   check the restaurant's invariants every frame (counted in the dump's stats)\n"
           "  --owner          a scripted owner buys upgrades as soon as they are affordable; without\n"
           "                   --script, play starts with a tap after half a second\n"
           "  --player HABIT   the scripted player's habit: owner (the cheapest useful upgrade as soon as\n"
           "                   it is affordable, as --owner), none (buys nothing), chefs-only, chefs-tables\n"
           "                   (only those upgrades) or neglect:MINUTES (the owner, who buys nothing for\n"
           "                   MINUTES game minutes once the tutorial is done); it also starts play, goes on\n"
           "                   from a completed level and collects what time away earned\n"
           "  --now SECONDS    the calendar clock stands at SECONDS since 1970 UTC (what time away is\n"
           "                   counted against); headless it stands at 2026-01-01 00:00 UTC unless this says\n"
           "                   otherwise\n"
           "  --full-record    start from a fully expanded restaurant\n"
           "  --audio          play the sounds on the machine's audio device, game time paced by the\n"
           "                   device's clock (real time); the log names each cue with the audio frame\n"
           "                   it started at\n"
           "  --time-scale S   run the game at speed S (0.1 to 10)\n"
           "  --camera KIND    free (default: the player pans the restaurant) or target (a rig follows a\n"
           "                   tagged target on a loop, moved by one camera-state asset per camera state)\n"
           "  --balance-report FILE\n"
           "                   play with the scripted player (--player; the owner unless it says\n"
           "                   otherwise) until five levels are complete, at most twelve game hours\n"
           "                   (--seconds: that long), and write a CSV row per game minute to FILE, a plot\n"
           "                   beside it (FILE with .png, drawn when gnuplot is installed) and print the\n"
           "                   milestones and targets; without --script, play starts after one second\n"
           "  --quality Q      auto (default: the player's setting, else the device's memory picks the tier)\n"
           "                   or 0 to 3 (very low, low, normal, high) whatever the device\n"
           "  --memory-gib X   pretend a device with X GiB of memory (the quality tier follows it)\n"
           "  --autosave S     save every S real seconds while playing (default 60; 0: only at the\n"
           "                   save points and after purchases)\n"
           "  --level NAME     open the level of that name (data/levels.json) instead of the first\n"
           "  --shots-at T1,T2,...\n"
           "                   draw the frame off-screen at these real seconds into shot-T.png files\n"
           "  --shots-dir DIR  folder of the shots (--shots-at and the script's 'shot FILE'); default: the\n"
           "                   --dump file's folder, else the current folder\n"
           "  --render-size WxH\n"
           "                   size of the off-screen frames (default 540x960, or half the --screen)\n"
           "  --screen WxH     the screen the game is laid out for, in pixels (default 1080x1920): a\n"
           "                   phone or a window of another shape (the UI and the cameras follow it)\n"
           "  --record FILE    record the run (seed, content hash, frame times, input, actions, clock\n"
           "                   readings, network answers, state hashes every 60 frames) into FILE\n"
           "  --replay FILE    play a recording back, checking the state hash every 60 frames: stops at the\n"
           "                   first difference with exit status 1; the seed and the options that shape the\n"
           "                   game come from the recording, the data folder is a fresh one (or --data-dir,\n"
           "                   which must be empty)\n"
           "  --developer      the designers' build (the default here): the tuning panel, the Win and Fail\n"
           "                   buttons, the state and test keys, the debug log\n"
           "  --release        the player's build, as the window starts: none of the designers' controls\n"
           "  --help           this text\n"
           "  --version        the game's version\n";
}

// Returns at the first bad argument, with the options empty and the error set. A repeated option
// overwrites its earlier value, except that --shots-at adds to its list and --developer clashes
// with --release. --help and --version set a flag and let the parse go on, so a later unknown
// option is still an error.
HeadlessOptionsResult ParseHeadlessOptions(const std::vector<std::string>& args) {
    HeadlessOptions o;
    // Needed because the default of 60 looks the same as a typed 60, and --balance-report picks
    // its own length when no --seconds was given.
    bool secondsGiven = false;
    bool renderSizeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i past the argument it takes, so the loop does not read the value as an option.
        // The next argument is taken whatever it looks like: in "--dump --log" the dump file is
        // named "--log". The reference a still names the option afterwards, which the size error
        // below uses.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--developer" || a == "--release") {
            const bool release = a == "--release";
            // The optional has three states: unset, developer and release. Typing the same one
            // twice is accepted; a change from one to the other is refused.
            if (o.release && *o.release != release) return {std::nullopt, "--developer and --release exclude each other"};
            o.release = release;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--summary") {
            o.summary = true;
        } else if (a == "--check-invariants") {
            o.checkInvariants = true;
        } else if (a == "--owner") {
            o.autoOwner = true;
        } else if (a == "--player") {
            // Parse is used just as a check here; the text itself is stored.
            if (!value(v) || !content::PlayerHabit::Parse(v))
                return {std::nullopt, "--player needs owner, none, chefs-only, chefs-tables or neglect:MINUTES (1 to 1440)"};
            o.player = v;
            // Set for whichever habit was named, "none" included, so this flag alone does not mean
            // that upgrades are bought.
            o.autoOwner = true;
        } else if (a == "--now") {
            double t = 0;
            if (!value(v) || !parseDouble(v, t) || t < 0 || t > kLatestNow)
                return {std::nullopt, "--now needs seconds since 1970 UTC, from 0 to 253402300799 (the end of 9999)"};
            // Zero is a real instant (the start of 1970), which is why the field is an optional
            // and not a number with 0 for unset.
            o.now = t;
        } else if (a == "--audio") {
            o.audio = true;
        } else if (a == "--full-record") {
            o.fullRecord = true;
        } else if (a == "--camera") {
            if (!value(v) || (v != "free" && v != "target")) return {std::nullopt, "--camera needs free or target"};
            o.targetCamera = v == "target";
        } else if (a == "--level") {
            if (!value(v) || !LevelManager::IsValidLevelName(v))
                return {std::nullopt, "--level needs a level name (letters, digits, '-' and '_')"};
            o.level = v;
        } else if (a == "--quality") {
            // A missing value and a refused one both end as an empty optional, so they share one
            // message.
            const std::optional<int> q = value(v) ? QualityPreference::Parse(v) : std::nullopt;
            if (!q) return {std::nullopt, "--quality needs auto, 0, 1, 2 or 3"};
            o.quality = *q;
        } else if (a == "--memory-gib") {
            double gib = 0;
            // Zero is refused since 0 in the field means that no memory size was asked for. The
            // upper limit is 2^20 GiB.
            if (!value(v) || !parseDouble(v, gib) || gib <= 0 || gib > 1048576)
                return {std::nullopt, "--memory-gib needs a number of GiB above 0 (a decimal point: 7.3)"};
            o.memoryGiB = gib;
        } else if (a == "--time-scale") {
            double s = 0;
            // The range is tested on the double, before the value is narrowed to float, so a typed
            // 0.1 meets the limit exactly. Zero cannot be typed; in the field it means that no
            // speed was forced.
            if (!value(v) || !parseDouble(v, s) || s < 0.1 || s > 10)
                return {std::nullopt, "--time-scale needs a speed from 0.1 to 10"};
            o.timeScale = static_cast<float>(s);
        } else if (a == "--seconds") {
            double s = 0;
            // Zero passes here and there is no upper limit, because the length can be judged only
            // together with the frame time, after the loop.
            if (!value(v) || !parseDouble(v, s) || s < 0)
                return {std::nullopt, "--seconds needs a number of seconds >= 0"};
            o.seconds = s;
            secondsGiven = true;
        } else if (a == "--autosave") {
            double s = 0;
            if (!value(v) || !parseDouble(v, s) || s < 0 || s > 86400)
                return {std::nullopt, "--autosave needs seconds from 0 to 86400"};
            o.autosaveSeconds = static_cast<float>(s);
        } else if (a == "--seed") {
            // Written straight into the options; on failure they are dropped with the error, so a
            // half-parsed seed cannot leak out.
            if (!value(v) || !parseUnsigned(v, o.seed))
                return {std::nullopt, "--seed needs a whole number >= 0"};
        } else if (a == "--frame-time") {
            double t = 0;
            if (!value(v) || !parseDouble(v, t) || t <= 0 || t > 1)
                return {std::nullopt, "--frame-time needs seconds in (0, 1]"};
            o.frameTime = static_cast<float>(t);
        } else if (a == "--data-dir") {
            // An empty text is refused here and for the other paths below, because an empty field
            // means the option was not given.
            if (!value(o.dataDir) || o.dataDir.empty()) return {std::nullopt, "--data-dir needs a folder"};
        } else if (a == "--script") {
            if (!value(o.scriptPath) || o.scriptPath.empty()) return {std::nullopt, "--script needs a file"};
        } else if (a == "--dump") {
            if (!value(o.dumpPath) || o.dumpPath.empty()) return {std::nullopt, "--dump needs a file"};
        } else if (a == "--balance-report") {
            if (!value(o.balanceReportPath) || o.balanceReportPath.empty())
                return {std::nullopt, "--balance-report needs a CSV file"};
            // Looks at the spelling alone; the disk is not touched.
            if (o.balanceReportPath.back() == '/')
                return {std::nullopt, "--balance-report needs a CSV file, not the folder '" + o.balanceReportPath + "'"};
        } else if (a == "--assets") {
            if (!value(o.assetsDir) || o.assetsDir.empty()) return {std::nullopt, "--assets needs a folder"};
        } else if (a == "--shots-at") {
            if (!value(v) || v.empty()) return {std::nullopt, "--shots-at needs times in seconds, like 1,5.5,30"};
            // The bound is <= so that a trailing comma is an error. "1,5.5" gives pieces at 0 and
            // 2, then start becomes 6, past the size of 5, and the loop ends. "1," reaches start
            // 2, equal to its size, and the empty piece is refused by parseDouble.
            for (std::size_t start = 0; start <= v.size();) {
                std::size_t end = v.find(',', start);
                if (end == std::string::npos) end = v.size();
                double t = 0;
                if (!parseDouble(v.substr(start, end - start), t) || t < 0)
                    return {std::nullopt, "--shots-at needs times in seconds >= 0, like 1,5.5,30; got '" +
                                              v.substr(start, end - start) + "'"};
                o.shotsAt.push_back(t);
                start = end + 1;
            }
            // The times may be typed in any order, and several --shots-at lists merge into one
            // sorted list. Duplicates stay.
            std::sort(o.shotsAt.begin(), o.shotsAt.end());
        } else if (a == "--shots-dir") {
            if (!value(o.shotsDir) || o.shotsDir.empty()) return {std::nullopt, "--shots-dir needs a folder"};
        } else if (a == "--render-size" || a == "--screen") {
            std::uint64_t w = 0, h = 0;
            // A missing value is treated like a text without an 'x'. Just the first 'x' splits, so
            // in "1x2x3" the height text is "2x3", which parseUnsigned refuses.
            const std::size_t x = value(v) ? v.find('x') : std::string::npos;
            // The npos test comes first, so that substr is given a real position. The 8192 limit
            // also means the casts to int below keep the value.
            if (x == std::string::npos || !parseUnsigned(v.substr(0, x), w) || !parseUnsigned(v.substr(x + 1), h) ||
                w < 16 || h < 16 || w > 8192 || h > 8192)
                return {std::nullopt, a + " needs WIDTHxHEIGHT, each 16 to 8192, like " +
                                          (a == "--screen" ? "1080x2340" : "540x960")};
            if (a == "--screen") {
                o.screenWidth = static_cast<int>(w);
                o.screenHeight = static_cast<int>(h);
                // Shots keep the screen's shape at half its size unless a size is asked for.
                if (!renderSizeGiven) {
                    // Whole-number halves: 1080x2340 gives 540x1170, and an odd 1081 gives 540.
                    // The least size of 16 keeps a half at 8 or more.
                    o.renderWidth = static_cast<int>(w / 2);
                    o.renderHeight = static_cast<int>(h / 2);
                }
            } else {
                o.renderWidth = static_cast<int>(w);
                o.renderHeight = static_cast<int>(h);
                // Keeps a later --screen from replacing this size, so --render-size wins in either
                // order.
                renderSizeGiven = true;
            }
        } else if (a == "--record") {
            if (!value(o.recordPath) || o.recordPath.empty()) return {std::nullopt, "--record needs a file"};
        } else if (a == "--replay") {
            if (!value(o.replayPath) || o.replayPath.empty()) return {std::nullopt, "--replay needs a recording file"};
        } else if (a == "--log") {
            if (!value(o.logPath) || o.logPath.empty()) return {std::nullopt, "--log needs a file"};
        } else {
            return {std::nullopt, "unknown option '" + a + "'"};
        }
    }
    // Checked after the loop, so the clash is found whichever option came first.
    if (!o.replayPath.empty()) {
        if (!o.recordPath.empty()) return {std::nullopt, "--replay and --record cannot go together"};
        if (!o.scriptPath.empty()) return {std::nullopt, "--replay plays the recorded input; it takes no --script"};
        if (!o.balanceReportPath.empty()) return {std::nullopt, "--replay takes no --balance-report"};
    }
    if (!o.balanceReportPath.empty()) {
        o.autoOwner = true;
        // Until five levels are complete, or twelve hours of game time; a faster game needs fewer real
        // seconds for them.
        if (!secondsGiven) {
            // Twelve game hours are 43200 seconds; at --time-scale 2 that is 21600 real seconds.
            // An unset speed is 0 and counts as 1, which also avoids dividing by zero.
            o.seconds = 12 * 3600.0 / (o.timeScale > 0 ? o.timeScale : 1.0);
            o.reportUntilLevels = true;
        }
    }
    // The run is counted in whole frames: at least one, and no more than a double counts exactly (the
    // frame time is checked as the float it is kept in, so 1e-50 does not pass as 0).
    constexpr double kMaxFrames = 9007199254740992.0;  // 2^53
    // The default 60 seconds at 1/60 give about 3600 frames. The 0 for a frame time of 0 just
    // avoids the division; the next test refuses that case.
    const double frames = o.frameTime > 0 ? o.seconds / static_cast<double>(o.frameTime) : 0;
    // Written as negations so that a NaN would be refused too. A quotient that overflows to
    // infinity fails the <= test, and what passes fits the integer that llround returns below.
    if (!(o.frameTime > 0) || !(frames <= kMaxFrames)) {
        return {std::nullopt, "--seconds " + engine::numberText(o.seconds) + " at --frame-time " + engine::numberText(o.frameTime) +
                                  " is more frames than a run can count (at most 2^53)"};
    }
    // Rounds to the nearest frame: at 1/60, 0.009 seconds are 0.54 frames and pass as one, while
    // 0.008 seconds are 0.48 frames and are refused, as is --seconds 0.
    if (!(std::llround(frames) >= 1)) {
        return {std::nullopt, "--seconds " + engine::numberText(o.seconds) + " at --frame-time " + engine::numberText(o.frameTime) +
                                  " gives no frame to run"};
    }
    return {o, {}};
}
