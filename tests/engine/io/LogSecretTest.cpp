// A secret registered with the log never reaches a line: not a sink, not the recent lines, not the
// echo; in an address (percent-encoded) neither.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Log.h"

TEST(LogSecret, EveryLineHasTheSecretMaskedAsItStandsAndPercentEncoded) {
    engine::Log::setEcho(false);
    engine::Log::clearRecent();
    std::vector<std::string> sunk;
    const int sink = engine::Log::addSink([&](engine::LogLevel, const std::string& line) { sunk.push_back(line); });
    engine::Log::addSecret("k3y+/=Xy");
    engine::Log::addSecret("abc");  // too short to be a key: left alone
    engine::Log::warning("failed: https://h/monkey=1?alt=json&key=k3y%2B%2F%3DXy (key k3y+/=Xy), abc");
    engine::Log::removeSink(sink);

    const std::string expected = "failed: https://h/monkey=1?alt=json&key=*** (key ***), abc";
    ASSERT_EQ(sunk.size(), 1u);
    EXPECT_EQ(sunk[0], expected);
    EXPECT_EQ(engine::Log::recent().back(), expected);
    EXPECT_EQ(engine::Log::masked("a k3y+/=Xyk3y+/=Xy b"), "a ****** b");
}
