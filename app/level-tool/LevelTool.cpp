/*
 * Runs the fetch, print and check commands for tile levels and turns each outcome into an exit
 * status. RunLevelTool has parse fill an Options and hands it to the one command named there;
 * print and check read their files through readLevelFile, while fetch downloads a sheet, tests it
 * as a level and only then writes it. Results go to one stream and complaints to the other. File
 * names, sheet errors and arguments pass through Shown before they are printed. No state is kept
 * between runs.
 */
#include "LevelTool.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <thread>

#include "app/common/ProgramVersion.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Log.h"
#include "engine/platform/curl/CurlHttpClient.h"
#include "game/services/ServiceSettings.h"
#include "game/tools/tiles/LevelAssetStore.h"
#include "game/tools/tiles/SheetAnswer.h"
#include "game/tools/tiles/TileCode.h"

namespace {

// Also the status for a failed download or a failed write, not just for bad arguments.
constexpr int kBadInput = 2;

// What parse collected. An empty string means the option was not given, and the commands test for
// that themselves.
struct Options {
    std::string command;
    std::vector<std::string> files;
    std::string sheetId, sheetName, assets, name, out, dataDir;
    bool color = false;
    // Tells --no-color apart from no colour option at all; in the second case print decides by the
    // terminal.
    bool colorSet = false;
    bool help = false;
    bool version = false;
};

// Options may stand before or after the command. The first bare word is the command and the later
// ones are files; a repeated option keeps its last value. Whether an option suits the command is
// not tested here.
bool parse(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index past the value, so it is not read again as an argument. The
        // next word is taken as it is, even one that starts with dashes.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--sheet-id") { if (!value(o.sheetId)) return false; }
        else if (a == "--sheet") { if (!value(o.sheetName)) return false; }
        else if (a == "--assets") { if (!value(o.assets)) return false; }
        else if (a == "--name") { if (!value(o.name)) return false; }
        else if (a == "--out") { if (!value(o.out)) return false; }
        else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
        else if (a == "--color") { o.color = true; o.colorSet = true; }
        else if (a == "--no-color") { o.color = false; o.colorSet = true; }
        else if (a.rfind("--", 0) == 0) { error = "unknown option " + a; return false; }
        else if (o.command.empty()) o.command = a;
        else o.files.push_back(a);
    }
    return true;
}

// A file's text, a sheet's cells and a user's arguments reach the terminal with their control characters
// shown as escapes ("\x1b"), so a level file cannot move the cursor, recolour or retitle the terminal. Text
// that is not UTF-8 is shown byte by byte the same way; C1 controls (U+0080 to U+009F) are escaped too.
std::string Shown(std::string_view raw) {
    static constexpr char kDigits[] = "0123456789abcdef";
    // Never the spreadsheet key either, wherever it turns up.
    const std::string unmasked = engine::Log::masked(raw);
    // A view into unmasked, which must therefore stay a named variable for as long as the loop
    // runs.
    const std::string_view text = unmasked;
    std::string out;
    auto escape = [&](unsigned value, bool unicode) {
        out += unicode ? "\\u00" : "\\x";
        out += kDigits[(value >> 4) & 15];
        out += kDigits[value & 15];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Line breaks and tabs count as control characters here, so a shown text stays on one
        // line.
        if (c < 0x20 || c == 0x7f) {
            escape(c, false);
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // One UTF-8 sequence whole, or its first byte escaped.
        const std::size_t length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
        // Lead bytes 0xc0 and 0xc1 could only start overlong forms, and 0x80 to 0xbf are
        // continuation bytes; both get length 0. The length test comes before the loop below, so a
        // sequence cut off at the end of the text is never read past it.
        bool valid = length > 0 && i + length <= text.size() && !(c >= 0xf5);
        for (std::size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        // Only one byte is skipped, so the bytes after it are judged afresh: 0xe2 followed by "A"
        // gives \xe2 and then a normal A.
        if (!valid) {
            escape(c, false);
            ++i;
            continue;
        }
        // U+0080 to U+009F are encoded as 0xc2 and a second byte equal to the code point itself,
        // so that byte can be escaped directly: c2 9b is U+009B.
        if (length == 2 && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) {
            escape(static_cast<unsigned char>(text[i + 1]), true);
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

// With codesChecked false the codes are left to the caller, which lets check list every problem it
// finds instead of stopping at the read. Files over the store's size limit are not accepted.
engine::ParseResult<LevelData> readLevelFile(const std::string& path, bool codesChecked = true) {
    const engine::ParseResult<std::string> text = engine::fs::readInput(path, LevelAssetStore::kMaxFileBytes);
    if (!text) return engine::ParseError{{}, {}, "cannot read " + path + ": " + text.error().reason};
    return codesChecked ? LevelAssetStore::FromJson(*text, path) : LevelAssetStore::FieldsFromJson(*text, path);
}

// One terminal colour per kind of tile (and per car colour).
const char* colorOf(const TileCode& c) {
    switch (c.type) {
        case 0: return "\033[37m";
        case 1: return "\033[32m";
        case 2: {
            static const char* cars[] = {"\033[94m", "\033[91m", "\033[95m", "\033[33m"};
            // For a car, color picks one of four entries, so it must be 0 to 3.
            return cars[c.color];
        }
        case 3: return "\033[90m";
        case 4: return "\033[1;92m";
    }
    return "";
}

int print(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.files.size() != 1) {
        err << "level-tool: print takes one level file\n";
        return kBadInput;
    }
    const auto level = readLevelFile(o.files[0]);
    if (!level) {
        err << "level-tool: " << Shown(level.error().text()) << "\n";
        return kBadInput;
    }
    const auto codes = TileCodes::ParseLevel(level->LevelCodeNames, level->HorizontalTileCount, level->VerticalTileCount);
    // An explicit option wins. Otherwise colour needs a terminal and no NO_COLOR in the
    // environment, where even an empty value counts as set. The terminal test is on the process's
    // standard output, whatever stream `out` is.
    const bool color = o.colorSet ? o.color : (::isatty(STDOUT_FILENO) && !std::getenv("NO_COLOR"));
    out << Shown(o.files[0]) << ": " << level->HorizontalTileCount << " columns x " << level->VerticalTileCount << " rows\n";
    for (int r = 0; r < level->VerticalTileCount; ++r) {
        for (int c = 0; c < level->HorizontalTileCount; ++c) {
            // Codes lie row by row: with 5 columns, row 2 and column 3 is entry 2 * 5 + 3 = 13.
            const TileCode& code = (*codes)[static_cast<std::size_t>(r * level->HorizontalTileCount + c)];
            if (c) out << ' ';
            if (color) out << colorOf(code);
            out << TileCodes::Format(code);
            // Reset after each code, so the spaces and line ends between codes are not coloured.
            if (color) out << "\033[0m";
        }
        out << '\n';
    }
    return 0;
}

int check(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.files.empty()) {
        err << "level-tool: check takes one or more level files\n";
        return kBadInput;
    }
    // One bad file sets the status for the whole run but does not stop it; nothing sets it back to
    // 0.
    int status = 0;
    for (const std::string& file : o.files) {
        const auto level = readLevelFile(file, false);
        if (!level) {
            err << Shown(level.error().text()) << "\n";
            status = kBadInput;
            continue;
        }
        // Every code and their count, beyond what the game needs to build its grid.
        const std::vector<engine::ParseError> problems =
            TileCodes::LevelProblems(level->LevelCodeNames, level->HorizontalTileCount, level->VerticalTileCount);
        if (problems.empty()) {
            out << Shown(file) << ": ok (" << level->HorizontalTileCount << " x " << level->VerticalTileCount << " tiles)\n";
            continue;
        }
        for (const engine::ParseError& p : problems)
            err << Shown(engine::ParseError{file, "field 'LevelCodeNames'", p.text()}.text()) << "\n";
        status = kBadInput;
    }
    return status;
}

// Goes through its steps in a fixed order: arguments, settings, download, sheet, level. Each one
// can stop the run, and nothing is written before the sheet has passed as a level.
int fetch(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.sheetId.empty() || o.sheetName.empty()) {
        err << "level-tool: fetch needs --sheet-id ID and --sheet NAME\n";
        return kBadInput;
    }
    if (o.out.empty() && o.assets.empty()) {
        err << "level-tool: fetch needs --out FILE or --assets DIR\n";
        return kBadInput;
    }
    const ServiceSettings settings = ServiceSettings::Load(o.dataDir);
    // Problems in the settings are reported but do not end the run; only a missing key does.
    for (const engine::ParseError& p : settings.problems) err << "level-tool: " << Shown(p.text()) << "\n";
    if (settings.sheetsApiKey.empty()) {
        err << "level-tool: no spreadsheet key: set IDLE_SHEETS_API_KEY or sheetsApiKey in services.json\n";
        return kBadInput;
    }
    const std::string url =
        SheetAddress::Build(settings.sheetsAddress, o.sheetId, o.sheetName, settings.sheetsApiKey);
    engine::CurlHttpClient client;
    std::optional<engine::HttpResponse> answer;
    engine::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = 20;
    // The callback writes into answer, which is the sole way out of the loop below. It relies on
    // the client calling back for failures and the 20 second timeout too.
    auto handle = client.send(request, [&](const engine::HttpResponse& r) { answer = r; });
    while (!answer) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!answer->ok()) {
        std::string text = answer->failure != engine::HttpFailure::None ? answer->error
                                                                        : "HTTP " + std::to_string(answer->status);
        // Removes the key from the error text. The loop needs a key that is not empty, since an
        // empty one would be found at position 0 forever; the test above ensures that.
        for (std::size_t at; (at = text.find(settings.sheetsApiKey)) != std::string::npos;)
            text.replace(at, settings.sheetsApiKey.size(), "***");
        err << "level-tool: download failed: " << Shown(text) << " (" << Shown(SheetAddress::Masked(url)) << ")\n";
        return kBadInput;
    }
    const engine::ParseResult<SheetAnswer> sheet = SheetAnswer::Parse(answer->body);
    if (!sheet) {
        err << "level-tool: " << Shown(sheet.error().text()) << "\n";
        return kBadInput;
    }
    LevelData data{sheet->ColumnCount, sheet->RowCount, sheet->SheetData};
    // The parsed codes serve only as a test and are dropped; what gets written is the sheet's own
    // text in data.
    if (const auto codes = TileCodes::ParseLevel(data.LevelCodeNames, data.HorizontalTileCount, data.VerticalTileCount); !codes) {
        err << "level-tool: the sheet is not a level: " << Shown(codes.error().text()) << "\n";
        return kBadInput;
    }
    std::string error;
    std::string written;
    // When both --out and --assets are given, --out wins and the asset folder is not touched.
    if (!o.out.empty()) {
        if (!engine::fs::writeFileAtomic(o.out, LevelAssetStore::ToJson(data), &error)) {
            err << "level-tool: " << Shown(error) << "\n";
            return kBadInput;
        }
        written = o.out;
    } else {
        const LevelAssetStore store(o.assets);
        // A level already there is never replaced: without --name the first free number is taken.
        const std::string name = o.name.empty() ? store.CreateNumbered(data, &error) : o.name;
        // Without --name, CreateNumbered has already tried to write the level, and an empty name
        // means it failed. With --name nothing has been written yet, so Create does it here.
        if (name.empty() || (!o.name.empty() && !store.Create(name, data, &error))) {
            err << "level-tool: " << Shown(error) << "\n";
            return kBadInput;
        }
        written = store.PathOf(name);
    }
    out << "wrote " << Shown(written) << " (" << data.HorizontalTileCount << " x " << data.VerticalTileCount << " tiles)\n";
    return 0;
}

}  // namespace

std::string LevelToolUsage(const std::string& program) {
    // The layout help2man reads for the man page: usage, description, then the commands and options.
    return "Usage: " + program + " COMMAND [options]\n"
           "Fetches, prints and checks the tile levels of the Idle Restaurant game.\n"
           "\n"
           "Commands:\n"
           "  fetch --sheet-id ID --sheet NAME (--out FILE | --assets DIR [--name Level-N]) [--data-dir DIR]\n"
           "        downloads one sheet of the spreadsheet service into a level file; the service's address\n"
           "        and key come from services.json in --data-dir or from IDLE_SHEETS_ADDRESS and\n"
           "        IDLE_SHEETS_API_KEY. Without --name the level is named Level-N, N the first\n"
           "        number no level in DIR has; a level already there is never replaced.\n"
           "  print FILE [--color | --no-color]\n"
           "        prints the level as a grid of tile codes\n"
           "  check FILE...\n"
           "        says exactly what is wrong with each level file\n"
           "\n"
           "Options:\n"
           "  --help           this text\n"
           "  --version        the game's version\n"
           "\n"
           "Exit status: 0 success, 2 bad input or a failed download.\n";
}

// Arguments are parsed in full first, so a bad option is an error even next to --help. After that
// help beats version, and both beat any command.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const std::string& program) {
    Options o;
    std::string error;
    if (!parse(args, o, error)) {
        err << "level-tool: " << Shown(error) << " (see --help)\n";
        return kBadInput;
    }
    if (o.help) {
        out << LevelToolUsage(program);
        return 0;
    }
    if (o.version) {
        out << app::VersionLine(program);
        return 0;
    }
    if (o.command == "fetch") return fetch(o, out, err);
    if (o.command == "print") return print(o, out, err);
    if (o.command == "check") return check(o, out, err);
    err << "level-tool: " << (o.command.empty() ? "no command" : "unknown command " + Shown(o.command)) << " (see --help)\n";
    return kBadInput;
}
