#pragma once
// A world whose analytics go to memory only, with a live game record and the log's build type restored
// afterwards, for the service component tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/analytics/MemoryAnalyticsSink.h"
#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "game/data/GlobalVariables.h"

class AnalyticsWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedDevelopment_ = engine::Log::development();
        GlobalVariables::GameData = std::make_shared<GameData>();
        analytics().recorder().clearSinks();
        memory = analytics().recorder().addSink(std::make_shared<engine::MemoryAnalyticsSink>());
        logSink_ = engine::Log::addSink([this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        engine::Log::removeSink(logSink_);
        engine::Log::setDevelopment(savedDevelopment_);
    }

    engine::Analytics& analytics() { return world.subsystem<engine::Analytics>(); }
    int logCount(const std::string& line) const {
        int n = 0;
        for (const auto& l : logLines) n += l == line ? 1 : 0;
        return n;
    }
    // "<client> <kind> <event>" for every event, in send order: a compact picture of what went out.
    std::vector<std::string> sent() const {
        std::vector<std::string> out;
        for (const auto& e : memory->events()) out.push_back(e.client + " " + e.kind() + " " + e.event);
        return out;
    }

    engine::World world;
    std::shared_ptr<engine::MemoryAnalyticsSink> memory;
    std::vector<std::string> logLines;

private:
    bool savedDevelopment_ = false;
    int logSink_ = -1;
};
