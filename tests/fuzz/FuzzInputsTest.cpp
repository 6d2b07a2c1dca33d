// The committed fuzz inputs as plain tests: every seed (fuzz/corpus/TARGET/) and every input that once
// broke a parser (fuzz/regressions/TARGET/) goes through the same entry the libFuzzer target calls, in the
// normal build and under the sanitizer stage.
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "fuzz/FuzzTargetList.h"

namespace fuzz {
void PrintTo(const NamedTarget& target, std::ostream* os) { *os << target.name; }
}  // namespace fuzz

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = FUZZ_DIR;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs every file of a folder through a target; returns how many there were.
int RunFolder(const fuzz::NamedTarget& target, const fs::path& folder) {
    int count = 0;
    if (!fs::is_directory(folder)) return 0;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        ++count;
        const std::string failure = fuzz::Check(target.entry, Read(e.path()));
        EXPECT_EQ(failure, "") << target.name << ": " << fs::relative(e.path(), kFuzzDir).string();
    }
    return count;
}

class FuzzInputsTest : public ::testing::TestWithParam<fuzz::NamedTarget> {
protected:
    static void SetUpTestSuite() { fuzz::QuietLog(); }
};

TEST_P(FuzzInputsTest, SeedsAndRegressionInputsPass) {
    const fuzz::NamedTarget& target = GetParam();
    EXPECT_GT(RunFolder(target, kFuzzDir / "corpus" / target.name), 0) << "no seeds for " << target.name;
    RunFolder(target, kFuzzDir / "regressions" / target.name);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputsTest, ::testing::ValuesIn(fuzz::kTargets), testsupport::CaseName());

// The list, the target files and the input folders agree, so an input committed under a misspelt folder
// or a target left out of the list cannot go untested.
TEST(FuzzTargetsTest, EveryTargetFileAndInputFolderNamesAListedTarget) {
    std::set<std::string> listed;
    for (const fuzz::NamedTarget& t : fuzz::kTargets) listed.insert(t.name);
    std::set<std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(kFuzzDir / "targets"))
        if (e.path().extension() == ".cpp") files.insert(e.path().stem().string());
    EXPECT_EQ(files, listed);
    for (const char* kind : {"corpus", "regressions"}) {
        if (!fs::is_directory(kFuzzDir / kind)) continue;
        for (const fs::directory_entry& e : fs::directory_iterator(kFuzzDir / kind))
            EXPECT_TRUE(listed.count(e.path().filename().string())) << kind << "/" << e.path().filename().string();
    }
}

// A broken promise and a stray exception are both reported, never passed over.
TEST(FuzzTargetsTest, CheckReportsBrokenPropertiesAndStrayExceptions) {
    EXPECT_EQ(fuzz::Check([](std::string_view) {}, "x"), "");
    EXPECT_NE(fuzz::Check([](std::string_view) { fuzz::Fail("broken"); }, "x").find("broken"), std::string::npos);
    EXPECT_NE(fuzz::Check([](std::string_view) { throw std::out_of_range("stray"); }, "x").find("stray"), std::string::npos);
}

}  // namespace
