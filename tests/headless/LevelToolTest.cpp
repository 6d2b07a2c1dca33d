/*
 * Runs the level tool as a command-line program and checks its exit status, its output and the
 * files it leaves. A local HTTP server plays the spreadsheet service; the fixture starts it for
 * each test and puts its address and key into `env`, which runTool places before the command.
 * Fetched cells become numbered level files under the assets folder, and check and print read such
 * files back. Other tests write level files by hand to reach faults in the codes or in the kind of
 * file.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <sys/stat.h>

#include "HeadlessRun.h"
#include "support/ChildProcess.h"
#include "support/LocalHttpServer.h"

namespace {

// The server accepts only this key, and the failing runs search their output for it, so it must
// not resemble ordinary message text. It also goes into the command line unquoted, so it must hold
// no character special to the shell.
constexpr const char* kKey = "sheet-key-42";

// The exit code stays -1 unless the tool ended normally, so death by a signal can't pass for a
// status.
struct ToolRun {
    int exitCode = -1;
    std::string output;
};

// Inside single quotes the shell takes everything literally except the quote itself. Each one is
// therefore written as close, escaped quote, reopen: it's becomes 'it'\''s'. A name with a space,
// such as Car park, stays one argument.
std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// `env` is put in front unquoted, because the shell has to read it as variable assignments for
// this one command. Callers quote the values inside it where needed.
ToolRun runTool(const std::vector<std::string>& args, const std::string& env = "") {
    std::string cmd = env + " " + shellQuote(LEVEL_TOOL_BIN);
    for (const std::string& a : args) cmd += " " + shellQuote(a);
    cmd += " 2>&1";
    ToolRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    // Reads until the tool closes its output, and only then calls pclose, so a long output can't
    // block the tool on a full pipe. The count `n` is passed on because the buffer isn't
    // zero-terminated.
    for (std::size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;) run.output.append(buf.data(), n);
    // pclose gives a wait status, not the exit code, hence the macros on the next line.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// gtest builds a new fixture for each test, so every test has its own server and an empty folder,
// and level numbers start afresh.
class LevelToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The route is in place before the server starts, so no request can come too early. Any
        // spreadsheet id matches; the second group is the sheet's name, compared in its decoded
        // form with a plain space.
        server.routes().Get(R"(/v4/spreadsheets/([^/]+)/values/(.+))", [](const httplib::Request& req, httplib::Response& res) {
            if (req.get_param_value("key") != kKey) {
                res.status = 403;
                return;
            }
            const std::string sheet = req.matches[2];
            // "Car park" is a sound grid of two rows by three columns. "Ragged" has one cell in
            // its second row where the first has two. Any other name gets a row whose second code,
            // 9,0,0, is refused.
            if (sheet == "Car park")
                res.set_content(R"({"values":[["1,0,0","2,1,1","4,0,0"],["0,0,0","3,0,0","2,3,0"]]})", "application/json");
            else if (sheet == "Ragged")
                res.set_content(R"({"values":[["1,0,0","2,1,1"],["0,0,0"]]})", "application/json");
            else
                res.set_content(R"({"values":[["1,0,0","9,0,0"]]})", "application/json");
        });
        server.start();
        env = "IDLE_SHEETS_ADDRESS=" + shellQuote(server.url("")) + " IDLE_SHEETS_API_KEY=" + kKey;
    }
    testsupport::LocalHttpServer server;
    TempFolder folder;
    std::string env;
};

TEST_F(LevelToolTest, FetchesASheetIntoTheNextLevelAssetThatChecksAndPrints) {
    const std::string assets = folder.path().string();
    const ToolRun fetched = runTool({"fetch", "--sheet-id", "abc", "--sheet", "Car park", "--assets", assets}, env);
    ASSERT_EQ(fetched.exitCode, 0) << fetched.output;
    const std::string file = assets + "/LevelScriptable/Level-1.json";
    // The size is given as columns by rows: three cells in each of two rows.
    EXPECT_NE(fetched.output.find("Level-1.json (3 x 2 tiles)"), std::string::npos) << fetched.output;

    const ToolRun checked = runTool({"check", file});
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    const ToolRun printed = runTool({"print", file, "--no-color"});
    EXPECT_EQ(printed.exitCode, 0);
    // The printed grid has to match the cells the server sent, one row to a line, which proves the
    // way from sheet to file and back. Colour is off so that no escape sequences split the text.
    EXPECT_NE(printed.output.find("1,0,0 2,1,1 4,0,0\n0,0,0 3,0,0 2,3,0\n"), std::string::npos) << printed.output;

    const ToolRun second = runTool({"fetch", "--sheet-id", "abc", "--sheet", "Car park", "--assets", assets}, env);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(assets + "/LevelScriptable/Level-2.json"));
}

TEST_F(LevelToolTest, BadSheetsKeysAndFilesFailWithStatusTwoAndTheReason) {
    const std::string out = (folder.path() / "x.json").string();
    struct Case {
        std::vector<std::string> args;
        std::string env;
        const char* says;
    };
    const std::string wrongKey = "IDLE_SHEETS_ADDRESS=" + shellQuote(server.url("")) + " IDLE_SHEETS_API_KEY=wrong";
    // The fetch rows all name the same output file, so one look after the loop covers them. In the
    // row with "/monkey=1" the prefix keeps the path from matching the route, hence 404, and its
    // "key=" comes before the real key parameter, where hiding the key at the first match would go
    // wrong.
    const Case cases[] = {
        {{"fetch", "--sheet-id", "abc", "--sheet", "Ragged", "--out", out}, env, "row 2: has 1 cells"},
        {{"fetch", "--sheet-id", "abc", "--sheet", "Bad", "--out", out}, env, "column 2"},
        {{"fetch", "--sheet-id", "abc", "--sheet", "Car park", "--out", out}, wrongKey, "HTTP 403"},
        // A base address with "key=" in its path: the error line names the address, never the key.
        {{"fetch", "--sheet-id", "abc", "--sheet", "Car park", "--out", out},
         "IDLE_SHEETS_ADDRESS=" + shellQuote(server.url("/monkey=1")) + " IDLE_SHEETS_API_KEY=" + kKey, "HTTP 404"},
        {{"fetch", "--sheet-id", "abc", "--sheet", "Car park", "--out", out}, "IDLE_SHEETS_API_KEY=", "no spreadsheet key"},
        {{"fetch", "--sheet", "Car park", "--out", out}, env, "--sheet-id"},
        {{"check", (folder.path() / "missing.json").string()}, "", "missing.json"},
        {{"print"}, "", "one level file"},
        {{"frobnicate"}, "", "unknown command"},
        {{"check", "--bogus"}, "", "unknown option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const ToolRun run = runTool(c.args, c.env);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        // This holds for every row, whether or not the tool was given the key.
        EXPECT_EQ(run.output.find(kKey), std::string::npos) << "the key never shows";
    }
    EXPECT_FALSE(std::filesystem::exists(out)) << "nothing is written from a bad sheet";

    // The second code is 2,7,0, whose middle number is the colour. Tiles, rows and columns are
    // counted from 1 in the message.
    const std::string broken = folder.write("broken.json", R"({"HorizontalTileCount":2,"VerticalTileCount":1,"LevelCodeNames":"0,0,0/2,7,0"})").string();
    const ToolRun checked = runTool({"check", broken});
    EXPECT_EQ(checked.exitCode, 2);
    EXPECT_NE(checked.output.find("tile 2 (row 1, column 2)"), std::string::npos) << checked.output;
    EXPECT_NE(checked.output.find("colour 7 is outside 0..3"), std::string::npos) << checked.output;
    EXPECT_EQ(runTool({"--help"}).exitCode, 0);
}

// A fetch without --name takes the first free number and never writes over a level; --name of a level
// that is there is refused.
TEST_F(LevelToolTest, AFetchedLevelTakesTheFirstFreeNumberAndReplacesNoLevel) {
    const std::string assets = folder.path().string();
    std::filesystem::create_directories(assets + "/LevelScriptable");
    const std::string kept = R"({"HorizontalTileCount":1,"VerticalTileCount":1,"LevelCodeNames":"3,0,0"})";
    // With Level-2 already taken, the free numbers are 1 and then 3. Counting files or going on
    // from the highest number would give a different first result.
    folder.write("LevelScriptable/Level-2.json", kept);
    auto fetch = [&](std::vector<std::string> extra) {
        std::vector<std::string> args{"fetch", "--sheet-id", "abc", "--sheet", "Car park", "--assets", assets};
        args.insert(args.end(), extra.begin(), extra.end());
        return runTool(args, env);
    };
    const ToolRun first = fetch({});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Level-1.json"), std::string::npos) << first.output;
    const ToolRun second = fetch({});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("Level-3.json"), std::string::npos) << second.output;
    const ToolRun named = fetch({"--name", "Level-2"});
    EXPECT_EQ(named.exitCode, 2) << named.output;
    EXPECT_NE(named.output.find("Level-2.json already exists"), std::string::npos) << named.output;
    // Read back after all three fetches and compared byte for byte, so a refused --name that had
    // already touched the file would show too.
    std::ifstream in(assets + "/LevelScriptable/Level-2.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
}

// check holds a level file to its format exactly: every code (those past the grid's end too), their
// count, no "/" at the end. Text from the file reaches the terminal with its control characters escaped.
TEST_F(LevelToolTest, CheckNamesEveryFaultOfTheCodesAndEscapesWhatItEchoes) {
    auto level = [&](const std::string& name, const std::string& codes) {
        return folder.write(name, R"({"HorizontalTileCount":2,"VerticalTileCount":1,"LevelCodeNames":")" + codes + "\"}").string();
    };
    // Rows with two messages need both from a single run, so check can't stop at the first fault.
    // In extra-bad.json the third code is one too many and also malformed, and both are reported.
    const struct {
        std::string file;
        std::vector<std::string> says;
    } cases[] = {
        {level("trailing.json", "0,0,0/1,0,0/"), {"ends in \"/\"", "field 'LevelCodeNames'"}},
        {level("extra.json", "0,0,0/1,0,0/2,0,0"), {"3 tile codes for 2 x 1 = 2 tiles"}},
        {level("extra-bad.json", "0,0,0/1,0,0/9,9"),
         {"3 tile codes for 2 x 1 = 2 tiles", "code 3 (past the grid's 2 tiles): code \"9,9\": must be three"}},
        {level("two-bad.json", "0,7,0/1,0,x"), {"tile 1 (row 1, column 1)", "tile 2 (row 1, column 2)"}},
        {level("escape.json", "0,0,0/1,0,\\u001b[2J\\u001b]0;owned\\u0007"), {"\\x1b[2J\\x1b]0;owned\\x07"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ToolRun run = runTool({"check", c.file});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        for (const std::string& s : c.says) EXPECT_NE(run.output.find(s), std::string::npos) << run.output;
        // Looks for the raw bytes; the table above expects them spelled out as visible text such
        // as \x1b.
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";
        EXPECT_EQ(run.output.find('\x07'), std::string::npos);
    }
    // The same wrapper with two sound codes passes, so the refusals above come from the codes and
    // not from the rest of the file.
    EXPECT_EQ(runTool({"check", level("good.json", "0,0,0/1,0,0")}).exitCode, 0);
    // A file name of the user's is shown the same way, in print too.
    const std::string odd = level("odd\x1b[31m.json", "0,0,0/1,0,0");
    // With colour off, an escape byte in the output could only have come from the file's name.
    const ToolRun printed = runTool({"print", odd, "--no-color"});
    EXPECT_EQ(printed.exitCode, 0) << printed.output;
    EXPECT_NE(printed.output.find("odd\\x1b[31m.json"), std::string::npos) << printed.output;
    EXPECT_EQ(printed.output.find('\x1b'), std::string::npos);
}

// A FIFO, a device or a huge file given to check or print is refused at once by what it is, never
// waited on or read whole.
TEST_F(LevelToolTest, CheckAndPrintRefuseAFifoADeviceOrAHugeFileAtOnce) {
    const std::string fifo = (folder.path() / "fifo.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = folder.write("huge.json", "{").string();
    // Extends the file without writing its content, so on a file system with sparse files the two
    // billion bytes take almost no disk space.
    std::filesystem::resize_file(huge, 2'000'000'000ull);
    // A device such as /dev/zero usually reports a size of 0 yet never ends, so the size limit
    // alone would not stop it; the file type has to be checked as well.
    const std::pair<std::string, const char*> cases[] = {
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {huge, "it is 2000000000 bytes, more than the"},
    };
    for (const auto& [file, says] : cases) {
        for (const char* command : {"check", "print"}) {
            SCOPED_TRACE(std::string(command) + " " + file);
            // RunChild is used here because it can give up and report a timeout. runTool reads
            // until the pipe closes, so it would hang along with a tool that waited on the FIFO.
            const auto run = testsupport::RunChild({LEVEL_TOOL_BIN, command, file}, {}, 60);
            ASSERT_FALSE(run.timedOut);
            EXPECT_EQ(run.exitCode, 2) << run.output;
            EXPECT_NE(run.output.find(says), std::string::npos) << run.output;
        }
    }
}

}  // namespace
