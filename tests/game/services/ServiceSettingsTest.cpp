/*
 * Checks how the service settings come together from a services.json in a folder and from
 * environment variables. A test prepares the file, the variables or neither, calls Load on a
 * scratch folder, then reads the fields and the list of problems. The variables belong to the
 * whole process, so the fixture clears its four before and after each test.
 */
#include "game/services/ServiceSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/ScratchDir.h"

namespace {

class ServiceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : kVars) ::unsetenv(v);
    }
    void TearDown() override {
        for (const char* v : kVars) ::unsetenv(v);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it. Opening truncates, so a second call replaces the earlier text.
    void writeFile(const std::string& text) { std::ofstream(dir.path() / "services.json") << text; }

    static constexpr const char* kVars[] = {"IDLE_REMOTE_CONFIG_ADDRESS", "IDLE_ANALYTICS_ADDRESS",
                                            "IDLE_SHEETS_ADDRESS", "IDLE_SHEETS_API_KEY"};
    testsupport::ScratchDir dir{"services"};
};

TEST_F(ServiceSettingsTest, NoFileAndNoVariablesMeansEveryServiceIsOff) {
    const ServiceSettings s = ServiceSettings::Load(dir.path().string());
    EXPECT_TRUE(s.remoteConfigAddress.empty());
    EXPECT_TRUE(s.analyticsAddress.empty());
    EXPECT_TRUE(s.sheetsApiKey.empty());
    // With nothing configured this address falls back to its built-in value, while the others stay
    // empty.
    EXPECT_EQ(s.sheetsAddress, ServiceSettings::kDefaultSheetsAddress);
    EXPECT_TRUE(s.problems.empty());
}

TEST_F(ServiceSettingsTest, TheFileSetsValuesAndVariablesOverrideThem) {
    writeFile(R"({"remoteConfigAddress":"http://127.0.0.1:9/config","analyticsAddress":"https://collector.example/e",
                  "sheetsApiKey":"from-file"})");
    ::setenv("IDLE_SHEETS_API_KEY", "from-env", 1);
    const ServiceSettings s = ServiceSettings::Load(dir.path().string());
    EXPECT_EQ(s.remoteConfigAddress, "http://127.0.0.1:9/config");
    EXPECT_EQ(s.analyticsAddress, "https://collector.example/e");
    // The key is set in both places, so this value shows which one wins; the two addresses above
    // have no variable and keep the file's text.
    EXPECT_EQ(s.sheetsApiKey, "from-env");
    EXPECT_TRUE(s.problems.empty());
}

TEST_F(ServiceSettingsTest, BadValuesAreIgnoredOneByOneWithTheReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"[1,2]", "not a JSON object"},
        {R"({"remoteConfigAddress":7})", "'remoteConfigAddress': must be a text"},
        {R"({"analyticsAddress":"file:///etc/passwd"})", "'analyticsAddress': is not an http or https address"},
        {R"({"sheetsAddress":"ftp://x"})", "'sheetsAddress': is not an http or https address"},
    };
    for (const auto& [text, says] : cases) {
        SCOPED_TRACE(text);
        writeFile(text);
        const ServiceSettings s = ServiceSettings::Load(dir.path().string());
        // Stops here on an empty list, before problems[0] is read.
        ASSERT_EQ(s.problems.size(), 1u);
        EXPECT_NE(s.problems[0].text().find(says), std::string::npos) << s.problems[0].text();
        EXPECT_TRUE(s.remoteConfigAddress.empty());
        EXPECT_TRUE(s.analyticsAddress.empty());
        // A refused ftp address leaves the default standing, not an empty text.
        EXPECT_EQ(s.sheetsAddress, ServiceSettings::kDefaultSheetsAddress);
    }
}

}  // namespace
