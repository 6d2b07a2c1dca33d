/*
 * Turns a recorded run into JSON lines and back, and takes a text in by checking it line by line.
 * read() tests the path and size, then hands the text to parse(), which looks at each line's JSON,
 * frame order and kind, and last at the fields that kind needs. The checks give their reason as
 * text, empty when nothing is wrong; parse() adds the line number and read() the path. The first
 * fault ends the reading, so a caller gets either the whole run or one error.
 */
#include "engine/replay/ReplayFile.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <sstream>

#include "engine/io/FileSystem.h"

namespace engine {
namespace {

// The order counts when a line holds several of these keys: kindOf() takes the first one listed,
// and the fields of that kind alone are checked. RunPlayer::applyBefore() tests its kinds in the
// same order, so keep the two in step.
constexpr std::array kKinds{"dt", "input", "press", "act", "pause", "screen", "action", "clock", "net", "hash", "end"};

bool isNumber(const nlohmann::json& j) { return j.is_number(); }
// An empty list passes, so an act without arguments still carries "args": [].
bool isWords(const nlohmann::json& j) {
    if (!j.is_array()) return false;
    for (const auto& w : j)
        if (!w.is_string()) return false;
    return true;
}
bool isHex64(const nlohmann::json& j) {
    if (!j.is_string() || j.get_ref<const std::string&>().size() != 16) return false;
    // isxdigit() needs a value that fits an unsigned char; a plain char above 127 may be negative,
    // hence the cast.
    for (char c : j.get_ref<const std::string&>())
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
// A whole number in [lo, hi], whatever kind of integer the JSON reader made of it.
bool isIntegerIn(const nlohmann::json& j, std::int64_t lo, std::int64_t hi) {
    if (j.is_number_unsigned()) return hi >= 0 && j.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi);
    if (j.is_number_integer()) return j.get<std::int64_t>() >= lo && j.get<std::int64_t>() <= hi;
    // A number written with a point, such as 3.0, is stored as a float by the JSON reader and ends
    // here: it is refused although it is whole.
    return false;
}
bool isNumberIn(const nlohmann::json& j, double lo, double hi) {
    return j.is_number() && j.get<double>() >= lo && j.get<double>() <= hi;
}
// Points and sizes far beyond any screen are no recording's (and would not fit a float).
constexpr double kMaxCoordinate = 1e6;

// What is wrong with a line of kind `kind`; empty when nothing is.
std::string checkLine(const std::string& kind, const nlohmann::json& l) {
    // The key is looked for first because operator[] on a const object must not be given a key
    // that is absent. The kind's own key needs no such test: kindOf() has already found it.
    auto has = [&](const char* key, bool (*ok)(const nlohmann::json&)) { return l.contains(key) && ok(l[key]); };
    auto isString = [](const nlohmann::json& j) { return j.is_string(); };
    auto isBool = [](const nlohmann::json& j) { return j.is_boolean(); };
    auto isUnsigned = [](const nlohmann::json& j) { return j.is_number_unsigned(); };
    if (kind == "dt") {
        if (!isNumber(l["dt"]) || l["dt"].get<double>() < 0 || l["dt"].get<double>() > 1) return "\"dt\" needs seconds from 0 to 1";
        if (!has("n", isUnsigned) || l["n"].get<std::uint64_t>() == 0) return "\"dt\" needs a frame count \"n\" of at least 1";
        // The run's last frame is f + n - 1, and this keeps it at or below kMaxFrame: a run
        // starting at 2^53 - 1 may have an "n" of 2, not 3. The subtraction cannot wrap, since
        // parse() has already refused an "f" above kMaxFrame.
        if (l["n"].get<std::uint64_t>() > ReplayFile::kMaxFrame - ReplayFile::frameOf(l) + 1)
            return "\"n\" runs past frame 2^53, more frames than a run can count";
    } else if (kind == "input") {
        if (!l["input"].is_string()) return "\"input\" needs a kind";
        const std::string& k = l["input"].get_ref<const std::string&>();
        if (k == "down" || k == "move" || k == "up") {
            if (!has("x", isNumber) || !has("y", isNumber) || !has("button", isNumber)) return "a pointer event needs \"x\", \"y\" and \"button\"";
            if (!isNumberIn(l["x"], -kMaxCoordinate, kMaxCoordinate) || !isNumberIn(l["y"], -kMaxCoordinate, kMaxCoordinate))
                return "a pointer event's point is off any screen";
            if (!isIntegerIn(l["button"], 0, 255)) return "\"button\" needs a button number from 0 to 255";
        } else if (k == "key") {
            // The key's name is not looked up here: an unknown one passes, and RunPlayer queues it
            // as KeyCode::None.
            if (!has("key", isString) || !has("down", isBool)) return "a key event needs \"key\" and \"down\"";
        } else if (k == "text") {
            if (!has("text", isString)) return "a text event needs \"text\"";
        } else if (k == "scroll") {
            if (!has("lines", isNumber) || !isNumberIn(l["lines"], -kMaxCoordinate, kMaxCoordinate))
                return "a scroll event needs \"lines\"";
        } else if (k == "touch") {
            if (!has("on", isBool)) return "a touch event needs \"on\"";
        } else {
            return "unknown input kind '" + k + "'";
        }
    } else if (kind == "press") {
        if (!l["press"].is_string()) return "\"press\" needs a widget name";
    } else if (kind == "act" || kind == "action") {
        if (!l[kind].is_string()) return "\"" + kind + "\" needs a name";
        if (!has("args", isWords)) return "\"" + kind + "\" needs \"args\", a list of words";
    } else if (kind == "pause") {
        if (!l["pause"].is_boolean()) return "\"pause\" needs true or false";
    } else if (kind == "screen") {
        const auto& s = l["screen"];
        // The size test comes first so that s[0] and s[1] exist. isNumberIn() lets 0 through, so a
        // second test refuses it: RunPlayer divides by these sizes.
        if (!s.is_array() || s.size() != 2 || !isNumberIn(s[0], 0, kMaxCoordinate) || !isNumberIn(s[1], 0, kMaxCoordinate) ||
            s[0].get<double>() <= 0 || s[1].get<double>() <= 0)
            return "\"screen\" needs [width, height]";
    } else if (kind == "clock") {
        // Negative readings pass. An unsigned value above INT64_MAX does not, so "ms" can be read
        // as a signed 64-bit number.
        if (l["clock"] != "wall" || !l.contains("ms") || !isIntegerIn(l["ms"], INT64_MIN, INT64_MAX))
            return "\"clock\" needs \"wall\" and \"ms\", whole milliseconds";
    } else if (kind == "net") {
        if (!l["net"].is_number_unsigned()) return "\"net\" needs a request number";
        if (!has("failure", isString) || !has("status", isNumber) || !has("body", isString) || !has("error", isString))
            return "\"net\" needs \"failure\", \"status\", \"body\" and \"error\"";
        if (!isIntegerIn(l["status"], 0, 999)) return "\"status\" needs an HTTP status from 0 to 999";
        // The decoded bytes are dropped: the line keeps its hex, and whoever uses the body decodes
        // it again. An empty body passes, as fromHex() gives an empty string for it, not nullopt.
        if (!ReplayFile::fromHex(l["body"].get<std::string>())) return "\"body\" is not hex";
    } else if (kind == "hash") {
        if (!isHex64(l["hash"])) return "\"hash\" needs sixteen hex digits";
        if (!l.contains("parts") || !l["parts"].is_array()) return "\"hash\" needs \"parts\"";
        for (const auto& p : l["parts"])
            if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !isHex64(p[1])) return "a part needs [name, hex]";
    } else if (kind == "end") {
        // "end": false has to be refused here, because parse() marks the run as ended from the
        // kind alone.
        if (l["end"] != true) return "\"end\" needs true";
    }
    return {};
}

}  // namespace

std::string ReplayFile::kindOf(const nlohmann::json& line) {
    for (const char* k : kKinds)
        if (line.contains(k)) return k;
    return {};
}

// dump() without an indent escapes line breaks inside strings, so each object stays on one line,
// as parse() needs. Nothing is checked here; the lines go out in the order they are held.
std::string ReplayFile::text() const {
    std::string out = header.dump() + "\n";
    for (const nlohmann::json& l : lines) out += l.dump() + "\n";
    return out;
}

ParseResult<ReplayFile> ReplayFile::read(const std::string& path) {
    std::error_code ec;
    // The error_code overloads report failure instead of throwing: a missing path gives false
    // here, and a failed file_size() gives the largest uintmax_t, which the size test below
    // refuses too.
    if (!std::filesystem::is_regular_file(path, ec)) return ParseError{path, {}, "cannot read the replay file: not a regular file"};
    if (std::filesystem::file_size(path, ec) > kMaxBytes) return ParseError{path, {}, "the replay file is larger than 1 GiB"};
    std::string why;
    const std::optional<std::string> text = fs::readFile(path, kMaxBytes, &why);
    if (!text) return ParseError{path, {}, "cannot read the replay file" + (why.empty() ? std::string() : ": " + why)};
    ParseResult<ReplayFile> file = parse(*text);
    if (!file) return file.error().inFile(path);
    return file;
}

ParseResult<ReplayFile> ReplayFile::parse(const std::string& text) {
    auto fail = [&](std::size_t line, const std::string& why) -> ParseResult<ReplayFile> {
        return ParseError{{}, "line " + std::to_string(line), why};
    };
    ReplayFile file;
    std::istringstream in(text);
    std::string raw;
    std::size_t number = 0;
    std::uint64_t lastFrame = 0;
    bool ended = false;
    while (std::getline(in, raw)) {
        ++number;
        // Blank lines are skipped but counted, so the number in an error matches the line in the
        // file.
        if (raw.empty()) continue;
        // With exceptions turned off, malformed text comes back as a discarded value and becomes
        // an ordinary error.
        nlohmann::json j = nlohmann::json::parse(raw, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail(number, "not a JSON object");
        if (number == 1) {
            if (!j.contains("replay") || j["replay"] != kFormat)
                return fail(number, "not a replay of this game (no \"replay\": \"idle-restaurant\")");
            if (j.contains("version") && isIntegerIn(j["version"], 1, kVersion - 1))
                return fail(number, "replay version " + j["version"].dump() +
                                        " was recorded by an older build, whose game state this build no longer has; "
                                        "this build replays version " + std::to_string(kVersion) + " only");
            if (!j.contains("version") || !isIntegerIn(j["version"], kVersion, kVersion))
                return fail(number, "replay version " + (j.contains("version") ? j["version"].dump() : std::string("missing")) +
                                        " (this build reads version " + std::to_string(kVersion) + ")");
            file.header = std::move(j);
            continue;
        }
        if (ended) return fail(number, "a line after the end");
        if (!j.contains("f") || !isIntegerIn(j["f"], 1, static_cast<std::int64_t>(kMaxFrame)))
            return fail(number, "no frame number \"f\" (a whole number from 1 to 2^53)");
        const std::uint64_t f = j["f"].get<std::uint64_t>();
        if (f < lastFrame) return fail(number, "frame " + std::to_string(f) + " after frame " + std::to_string(lastFrame));
        const std::string kind = kindOf(j);
        if (kind.empty()) return fail(number, "no known kind of line");
        if (const std::string why = checkLine(kind, j); !why.empty()) return fail(number, why);
        // A "dt" line moves the mark to the last frame it covers: after f = 1, n = 3 the next line
        // may be for frame 3 but not 2. Lines for frames inside a run must therefore stand before
        // it. checkLine() has to come first, as it proves that "n" is there and that the sum stays
        // in range.
        lastFrame = kind == "dt" ? f + j["n"].get<std::uint64_t>() - 1 : f;
        if (kind == "end") ended = true;
        // The line is moved away, so j must not be read after this.
        file.lines.push_back(std::move(j));
    }
    if (number == 0) return fail(1, "the file is empty");
    // A recording cut off between two lines has no malformed line to betray it; the lack of an end
    // line is what shows it.
    if (!ended) return fail(number, "the run has no end line (the recording was cut short)");
    return file;
}

// JSON strings must be UTF-8, so raw bytes travel as hex. The unsigned char keeps both indexes
// from 0 to 15: byte 175 gives 10 and 15, written "af".
std::string ReplayFile::toHex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out.push_back(kDigits[c >> 4]);
        out.push_back(kDigits[c & 15]);
    }
    return out;
}

// Takes both letter cases, though toHex() writes small letters. An odd length or a single bad
// digit gives nullopt, never part of the bytes. "4a" becomes 4 * 16 + 10 = 74.
std::optional<std::string> ReplayFile::fromHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = value(hex[i]), lo = value(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

}  // namespace engine
