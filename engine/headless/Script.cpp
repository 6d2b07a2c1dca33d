/*
 * Turns the text of an input script into a list of actions ordered by time, or into one error that
 * names the faulty line. parse() cuts the text into lines, tokenize() splits a line into words,
 * and parseLine() reads those words through a LineParser, which remembers its first failure so
 * that later reads yield nothing. The verb table works both ways, from written name to enum value
 * and back. load() reads a file, hands its text to parse() and adds the path to a parse error.
 */
#include "engine/headless/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include <cstdint>
#include <cstring>

#include "engine/io/FileSystem.h"
#include "engine/render/ScreenSpace.h"

namespace engine {
namespace {

// The tokens of one line, or what is wrong with it.
struct Tokens {
    std::vector<std::string> words;
    std::string error;
};

// A quote opens a quoted word only at the start of a token; inside a bare word it is an ordinary
// character. Quoted text keeps its blanks and `#`, and `""` gives an empty word, which is why
// parseLine() tests names for emptiness. For example `"Buy 2" # now` gives the single word Buy 2.
Tokens tokenize(std::string_view line) {
    Tokens out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '#') break;
        // '\r' counts as a blank so that a line ending in CR LF does not carry it into its last
        // word.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                out.error = "unterminated quote";
                return out;
            }
            out.words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') ++i;
        out.words.emplace_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word must be a number: `1.5s` is refused because ptr stops before the end. from_chars
// ignores the locale but accepts `inf` and `nan`, so the finite check is what keeps those out of
// times and points.
std::optional<double> parseNumber(const std::string& word) {
    double v = 0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || ptr != last || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Reads words from left to right and keeps the first error. After a failure word() returns null
// and number() returns 0, so a caller may chain several reads and test failed() once, but must not
// trust the values before that. The word list is held by reference and must outlive the parser.
class LineParser {
public:
    explicit LineParser(const std::vector<std::string>& words) : words_(words) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    void fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }

    // The next word, or a "missing" error naming what was expected.
    const std::string* word(const char* what) {
        if (failed()) return nullptr;
        if (pos_ >= words_.size()) {
            fail(std::string("missing ") + what);
            return nullptr;
        }
        return &words_[pos_++];
    }
    double number(const char* what) {
        const std::string* w = word(what);
        if (!w) return 0;
        const std::optional<double> v = parseNumber(*w);
        if (!v) {
            fail("bad number '" + *w + "' for " + what);
            return 0;
        }
        return *v;
    }
    Vec2 point(const char* xName, const char* yName) {
        const double x = number(xName);
        const double y = number(yName);
        // Both edges belong to the screen: (1080, 1920) passes, (1081, 0) does not. The range is
        // tested only if both numbers were read, so the first error stands.
        if (!failed() && (x < 0 || y < 0 || x > kReferenceScreenSize.x || y > kReferenceScreenSize.y)) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "point (%g, %g) is off the 1080x1920 screen", x, y);
            fail(buf);
        }
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    // The next word if there is one (no error when there is none).
    const std::string* rest() {
        if (failed() || pos_ >= words_.size()) return nullptr;
        return &words_[pos_++];
    }
    // Call this last: a word left over becomes an error, so `at 5 quit now` fails with "trailing
    // junk 'now'".
    void end() {
        if (!failed() && pos_ < words_.size()) fail("trailing junk '" + words_[pos_] + "'");
    }

private:
    const std::vector<std::string>& words_;
    std::size_t pos_ = 0;
    std::string error_;
};

struct VerbEntry {
    std::string_view name;
    ScriptAction::Verb verb;
};
// A new verb needs a row here and a case in parseLine(). The names must stay string literals,
// because scriptVerbName() returns their data() as a zero-terminated string.
constexpr VerbEntry kVerbs[] = {
    {"tap", ScriptAction::Verb::Tap},       {"drag", ScriptAction::Verb::Drag},
    {"press", ScriptAction::Verb::Press},   {"key", ScriptAction::Verb::Key},
    {"pause", ScriptAction::Verb::Pause},   {"resume", ScriptAction::Verb::Resume},
    {"quit", ScriptAction::Verb::Quit},     {"try-press", ScriptAction::Verb::TryPress},
    {"shot", ScriptAction::Verb::Shot},     {"act", ScriptAction::Verb::Act},
    {"try-act", ScriptAction::Verb::TryAct},
};

// Parses one non-empty line; returns the error text, empty when fine.
std::string parseLine(const std::vector<std::string>& words, ScriptAction& action) {
    LineParser p(words);
    const std::string* at = p.word("'at'");
    if (at && *at != "at") return "expected 'at TIME', got '" + *at + "'";
    action.time = p.number("time");
    // words[1] exists here, since the time was just read from it.
    if (!p.failed() && action.time < 0) return "negative time " + words[1];
    const std::string* verbWord = p.word("verb");
    // One test covers both a bad time and a missing verb; past it verbWord is not null.
    if (p.failed()) return p.error();
    const VerbEntry* entry = nullptr;
    for (const VerbEntry& v : kVerbs)
        if (v.name == *verbWord) entry = &v;
    if (!entry) return "unknown verb '" + *verbWord + "'";
    action.verb = entry->verb;
    switch (action.verb) {
    case ScriptAction::Verb::Tap:
        action.from = action.to = p.point("x", "y");
        break;
    case ScriptAction::Verb::Drag:
        action.from = p.point("from x", "from y");
        action.to = p.point("to x", "to y");
        action.duration = static_cast<float>(p.number("seconds"));
        // The seconds are words[7]: in `at 2 drag 540 960 540 600 0.5` word 0 is `at` and word 7
        // is `0.5`. The index is valid because the read did not fail. Zero seconds are allowed.
        if (!p.failed() && action.duration < 0) p.fail("negative drag seconds " + words[7]);
        // Seconds are kept as a float: a double past its range (1e39) would become an endless drag.
        if (!p.failed() && !std::isfinite(action.duration)) p.fail("drag seconds " + words[7] + " beyond a float's range");
        break;
    case ScriptAction::Verb::Press:
    case ScriptAction::Verb::TryPress:
        if (const std::string* name = p.word("widget name")) {
            if (name->empty()) p.fail("empty widget name");
            action.name = *name;
        }
        break;
    case ScriptAction::Verb::Key:
        if (const std::string* name = p.word("key name")) {
            const std::optional<KeyCode> key = keyCodeFromName(*name);
            if (!key) p.fail("unknown key '" + *name + "'");
            else action.key = *key;
        }
        break;
    case ScriptAction::Verb::Shot:
        if (const std::string* name = p.word("file name")) {
            if (const std::string why = checkShotName(*name); !why.empty()) p.fail(why);
            action.name = *name;
        }
        break;
    case ScriptAction::Verb::Act:
    case ScriptAction::Verb::TryAct:
        // The engine knows no actions: any name and words parse, and the game's handler judges them.
        if (const std::string* name = p.word("action name")) {
            if (name->empty()) p.fail("empty action name");
            action.name = *name;
            while (const std::string* arg = p.rest()) action.args.push_back(*arg);
        }
        break;
    case ScriptAction::Verb::Pause:
    case ScriptAction::Verb::Resume:
    case ScriptAction::Verb::Quit:
        break;
    }
    // Act and try-act have used up their words through rest() by now, so this catches surplus
    // words of the other verbs.
    p.end();
    return p.error();
}

}  // namespace

// Judges only the text of the name and never looks at the disk. The empty test must come first,
// because front() and back() need a character.
std::string checkShotName(std::string_view name) {
    if (name.empty()) return "empty shot file name";
    const std::string quoted = "shot file '" + std::string(name) + "'";
    if (name.front() == '/') return quoted + " is absolute; name a file inside the shots folder";
    if (name.back() == '/') return quoted + " is a folder";
    // Compares whole parts between slashes, so `a/../b` is refused while `a..b` passes. After the
    // last part start is name.size() + 1, which ends the loop.
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return quoted + " leaves the shots folder";
        start = end + 1;
    }
    // A NUL would cut the name short wherever it is passed on as a C string.
    if (name.find('\0') != std::string_view::npos) return quoted + " holds a NUL byte";
    return {};
}

const char* scriptVerbName(ScriptAction::Verb verb) {
    for (const VerbEntry& v : kVerbs)
        if (v.verb == verb) return v.name.data();
    return "?";
}

std::string scriptLinePlace(int line) { return "script line " + std::to_string(line); }

Script::Script(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {
    // The sort is stable so that actions with equal times fire in the order written. ScriptPlayer
    // stops at the first action not yet due and so depends on this order. Each action carries its
    // line number, so messages still point at the right line after sorting.
    std::stable_sort(actions_.begin(), actions_.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.time < b.time; });
}

ParseResult<Script> Script::parse(std::string_view text) {
    std::vector<ScriptAction> actions;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    int lineNumber = 0;
    std::size_t start = 0;
    // Text that ends in a newline, or is empty, yields one last empty line, which is skipped below
    // for having no words.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the text.
        ++lineNumber;
        start = end + 1;

        const Tokens tokens = tokenize(line);
        if (!tokens.error.empty()) return ParseError{{}, scriptLinePlace(lineNumber), tokens.error};
        if (tokens.words.empty()) continue;
        ScriptAction action;
        action.line = lineNumber;
        std::string error = parseLine(tokens.words, action);
        if (!error.empty()) return ParseError{{}, scriptLinePlace(lineNumber), std::move(error)};
        actions.push_back(std::move(action));
    }
    return Script(std::move(actions));
}

ParseResult<Script> Script::load(const std::string& path) {
    const ParseResult<std::string> text = fs::readInput(path, kMaxFileBytes);
    // A read error is passed on unchanged; only a parse error gets the path added here.
    if (!text) return text.error();
    ParseResult<Script> script = parse(*text);
    if (!script) return script.error().inFile(path);
    return script;
}

}  // namespace engine
