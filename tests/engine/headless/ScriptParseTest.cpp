/*
 * Feeds script text to Script::parse and checks the actions or the error that come back. Tables of
 * one-line scripts cover each accepted form and each kind of refusal, while separate tests look at
 * the order of actions, scripts without any, a byte order mark and a file that cannot be loaded.
 * An error is checked by its place, which holds the line number, and by a piece of its reason, so
 * the wording around that piece may change freely.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/Script.h"

using namespace engine;

namespace {

using Verb = ScriptAction::Verb;

// One line of script and the action it must give. Fields a verb does not use are expected at their
// empty values, except the points, which are compared for tap and drag alone.
struct GoodLine {
    std::string text;
    double time;
    Verb verb;
    // A tap has a single point, so its row repeats that point in both fields.
    Vec2 from, to;
    float duration;
    std::string name;
    KeyCode key;
};

TEST(ScriptParseTest, GoodLinesGiveTheirActions) {
    // The odd rows each pin a rule: tabs and runs of spaces separate words, a '#' ends the line
    // even right after a word, a trailing carriage return is ignored, key names may be in lower
    // case, and ".." inside a file name is fine as long as it is not a path part of its own.
    const std::vector<GoodLine> cases = {
        {"at 1.5 tap 540 960", 1.5, Verb::Tap, {540, 960}, {540, 960}, 0, "", KeyCode::None},
        {"at 2 drag 540 960 540 600 0.5", 2, Verb::Drag, {540, 960}, {540, 600}, 0.5f, "", KeyCode::None},
        {"at 0 drag 0 0 1080 1920 0", 0, Verb::Drag, {0, 0}, {1080, 1920}, 0, "", KeyCode::None},
        {"at 3 press ChefButton", 3, Verb::Press, {}, {}, 0, "ChefButton", KeyCode::None},
        {"at 3 press \"Chef Button\"  # quoted names may hold spaces", 3, Verb::Press, {}, {}, 0, "Chef Button",
         KeyCode::None},
        {"at 4 key R", 4, Verb::Key, {}, {}, 0, "", KeyCode::R},
        {"at 4 key f1", 4, Verb::Key, {}, {}, 0, "", KeyCode::F1},
        {"\tat   30   pause   ", 30, Verb::Pause, {}, {}, 0, "", KeyCode::None},
        {"at 31 resume#no space before the comment", 31, Verb::Resume, {}, {}, 0, "", KeyCode::None},
        {"at 600 quit\r", 600, Verb::Quit, {}, {}, 0, "", KeyCode::None},
        {"at 1e1 tap 0 0", 10, Verb::Tap, {0, 0}, {0, 0}, 0, "", KeyCode::None},
        {"at 5 shot menu.png", 5, Verb::Shot, {}, {}, 0, "menu.png", KeyCode::None},
        {"at 6 shot late/game.png", 6, Verb::Shot, {}, {}, 0, "late/game.png", KeyCode::None},
        {"at 7 shot \"a b..png\"", 7, Verb::Shot, {}, {}, 0, "a b..png", KeyCode::None},
    };
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.text);
        const ParseResult<Script> r = Script::parse(c.text);
        // An ASSERT leaves the whole test at the first bad row, which keeps the lines below from
        // reading actions out of a failed result.
        ASSERT_TRUE(r.ok()) << r.error().text();
        ASSERT_EQ(r->actions().size(), 1u);
        const ScriptAction& a = r->actions()[0];
        EXPECT_DOUBLE_EQ(a.time, c.time);
        EXPECT_EQ(a.verb, c.verb);
        EXPECT_EQ(a.line, 1);
        if (c.verb == Verb::Tap || c.verb == Verb::Drag) {
            EXPECT_EQ(a.from, c.from);
            EXPECT_EQ(a.to, c.to);
        }
        EXPECT_FLOAT_EQ(a.duration, c.duration);
        EXPECT_EQ(a.name, c.name);
        EXPECT_EQ(a.key, c.key);
    }
}

// A script that must be refused, the line to blame, counted from 1, and a piece of text the reason
// must contain.
struct BadScript {
    std::string text;
    int line;
    std::string fragment;
};

TEST(ScriptParseTest, BadLinesAreNamedWithTheirLineNumber) {
    const std::vector<BadScript> cases = {
        {"at 1 jump 3 4", 1, "unknown verb 'jump'"},
        {"# header\n\nat 1 tap 10 10\nat x tap 1 1", 4, "bad number 'x' for time"},
        {"at 1 tap 10", 1, "missing y"},
        {"at 1 tap 10 abc", 1, "bad number 'abc' for y"},
        {"at 1 tap 10 10 10", 1, "trailing junk '10'"},
        {"at -1 tap 10 10", 1, "negative time"},
        {"at 1 tap 10 10\nat 2 key Banana", 2, "unknown key 'Banana'"},
        {"at 1 key", 1, "missing key name"},
        {"at 1 press", 1, "missing widget name"},
        {"at 1 press Shop Now", 1, "trailing junk 'Now'"},
        {"at 1 press \"Shop", 1, "unterminated quote"},
        {"at 1 press \"\"", 1, "empty widget name"},
        {"at 1 quit now", 1, "trailing junk 'now'"},
        {"at 1 drag 0 0 10 10", 1, "missing seconds"},
        {"at 1 drag 0 0 10 10 -2", 1, "negative drag seconds"},
        {"at 1 drag 0 0 10 10 1e39", 1, "drag seconds 1e39 beyond a float's range"},
        {"tap 1 1", 1, "expected 'at TIME', got 'tap'"},
        {"at", 1, "missing time"},
        {"at 5", 1, "missing verb"},
        {"at nan tap 1 1", 1, "bad number 'nan'"},
        {"at inf quit", 1, "bad number 'inf'"},
        {"at 1 tap 1100 10", 1, "off the 1080x1920 screen"},
        {"at 1 tap 10 -5", 1, "off the 1080x1920 screen"},
        {"at 1 tap 1.5.2 3", 1, "bad number '1.5.2' for x"},
        {"at 1 Tap 1 1", 1, "unknown verb 'Tap'"},
        {"at 1 shot", 1, "missing file name"},
        {"at 1 shot \"\"", 1, "empty shot file name"},
        {"at 1 shot /tmp/x.png", 1, "is absolute"},
        {"at 1 shot ../x.png", 1, "leaves the shots folder"},
        {"at 1 shot a/../../x.png", 1, "leaves the shots folder"},
        {"at 1 shot a/..", 1, "leaves the shots folder"},
        {"at 1 shot pictures/", 1, "is a folder"},
        {"at 1 shot a.png b.png", 1, "trailing junk 'b.png'"},
        {"at 1 act", 1, "missing action name"},
        {"at 1 try-act", 1, "missing action name"},
        {"at 1 act \"\"", 1, "empty action name"},
        {"at 1 act tune \"cEco", 1, "unterminated quote"},
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.text);
        const ParseResult<Script> r = Script::parse(c.text);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().place, "script line " + std::to_string(c.line));
        EXPECT_NE(r.error().reason.find(c.fragment), std::string::npos) << r.error().reason;
        // rfind with start position 0 can match at index 0 alone, so this checks that the full
        // text begins with the place.
        EXPECT_EQ(r.error().text().rfind("script line " + std::to_string(c.line) + ": ", 0), 0u) << r.error().text();
    }
}

// The engine knows no actions: any name parses, and the words after it are its arguments, quotes and
// comments as for any line.
TEST(ScriptParseTest, ActTakesANameAndAnyArgumentWords) {
    struct Case {
        std::string text;
        Verb verb;
        std::string name;
        std::vector<std::string> args;
    };
    // Arguments stay text: 0.12 comes back as the word "0.12", and a quoted pair of words is one
    // argument without its quotes. The comment after the second row adds no argument.
    const std::vector<Case> cases{
        {"at 1 act buy-chef", Verb::Act, "buy-chef", {}},
        {"at 1 act tune cEcoAdjust 0.12  # growth", Verb::Act, "tune", {"cEcoAdjust", "0.12"}},
        {"at 1 act tune sellPrice 5 2", Verb::Act, "tune", {"sellPrice", "5", "2"}},
        {"at 1 try-act merge", Verb::TryAct, "merge", {}},
        {"at 1 act no-such-action \"two words\" 3", Verb::Act, "no-such-action", {"two words", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParseResult<Script> r = Script::parse(c.text);
        ASSERT_TRUE(r.ok()) << r.error().text();
        ASSERT_EQ(r->actions().size(), 1u);
        EXPECT_EQ(r->actions()[0].verb, c.verb);
        EXPECT_EQ(r->actions()[0].name, c.name);
        EXPECT_EQ(r->actions()[0].args, c.args);
    }
    // The names given back are the spellings a script uses.
    EXPECT_STREQ(scriptVerbName(Verb::Act), "act");
    EXPECT_STREQ(scriptVerbName(Verb::TryAct), "try-act");
}

TEST(ScriptParseTest, ActionsAreSortedStablyByTime) {
    const ParseResult<Script> r = Script::parse(
        "at 5 quit\n"
        "at 1 key A   # first of the two at 1\n"
        "\n"
        "   # indented comment\n"
        "at 1 key B\n"
        "at 0.5 pause\n");
    ASSERT_TRUE(r.ok());
    std::vector<int> lines;
    for (const ScriptAction& a : r->actions()) lines.push_back(a.line);
    EXPECT_EQ(lines, (std::vector<int>{6, 2, 5, 1}));
}

TEST(ScriptParseTest, EmptyAndCommentOnlyScriptsHaveNoActions) {
    // No text, blank lines alone, and comments mixed with a line of spaces: each is a valid
    // script, not an error.
    for (const char* text : {"", "\n\n", "# nothing here\n   \n# still nothing"}) {
        SCOPED_TRACE(text);
        const ParseResult<Script> r = Script::parse(text);
        EXPECT_TRUE(r.ok());
        EXPECT_TRUE(r->actions().empty());
    }
}

TEST(ScriptParseTest, AByteOrderMarkAtTheStartIsSkippedAndNowhereElse) {
    // The literal is split after the mark because a hex escape takes every hex digit that follows,
    // and the 'a' of "at" would become part of the last byte.
    const ParseResult<Script> r = Script::parse("\xEF\xBB\xBF" "at 1.5 key R\n");
    ASSERT_TRUE(r.ok()) << r.error().text();
    ASSERT_EQ(r->actions().size(), 1u);
    EXPECT_FLOAT_EQ(r->actions()[0].time, 1.5f);
    // Inside the text it is still a stray word.
    const ParseResult<Script> inner = Script::parse("at 1 key R\n\xEF\xBB\xBF" "at 2 key R\n");
    ASSERT_FALSE(inner.ok());
    EXPECT_EQ(inner.error().place, "script line 2");
}

TEST(ScriptParseTest, MissingFileIsAnErrorWithoutLine) {
    const ParseResult<Script> r = Script::load("no-such-dir/no-such-script.txt");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().file, "no-such-dir/no-such-script.txt");
    // No line was reached, so the place stays empty and the file field tells what failed.
    EXPECT_EQ(r.error().place, "");
    EXPECT_FALSE(r.error().reason.empty());
}

}  // namespace
