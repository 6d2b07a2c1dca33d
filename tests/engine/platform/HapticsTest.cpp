#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"

using engine::HapticType;

namespace {

class CountingBackend : public engine::HapticsBackend {
public:
    explicit CountingBackend(std::vector<std::string>& calls) : calls_(calls) {}
    void play(HapticType type) override { calls_.emplace_back(engine::hapticTypeName(type)); }
    void vibrate() override { calls_.emplace_back("vibrate"); }

private:
    std::vector<std::string>& calls_;
};

class HapticsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Haptics::setBackend(nullptr); }
};

}  // namespace

TEST_F(HapticsTest, NullBackendCountsEachKindAndLogsItsName) {
    engine::NullHaptics haptics;
    engine::Log::clearRecent();
    haptics.play(HapticType::Selection);
    haptics.play(HapticType::Selection);
    haptics.play(HapticType::Failure);
    haptics.vibrate();
    EXPECT_EQ(haptics.playCount(HapticType::Selection), 2);
    EXPECT_EQ(haptics.playCount(HapticType::Failure), 1);
    EXPECT_EQ(haptics.playCount(HapticType::Success), 0);
    EXPECT_EQ(haptics.playCount(), 3);
    EXPECT_EQ(haptics.vibrateCount(), 1);
    EXPECT_TRUE(engine::Log::contains("Haptic Selection"));
    EXPECT_TRUE(engine::Log::contains("Haptic Failure"));
    EXPECT_TRUE(engine::Log::contains("Haptic vibrate"));
}

TEST_F(HapticsTest, EveryTypeHasItsOwnName) {
    const std::vector<std::pair<HapticType, std::string>> names{
        {HapticType::None, "None"},
        {HapticType::Selection, "Selection"},
        {HapticType::Success, "Success"},
        {HapticType::Failure, "Failure"},
        {HapticType::SoftImpact, "SoftImpact"},
    };
    ASSERT_EQ(names.size(), engine::kHapticTypeCount);
    for (const auto& [type, name] : names) EXPECT_EQ(engine::hapticTypeName(type), name);
}

TEST_F(HapticsTest, InstalledBackendReceivesCallsAndNullRestoresTheDefault) {
    std::vector<std::string> calls;
    engine::Haptics::setBackend(std::make_unique<CountingBackend>(calls));
    engine::Haptics::play(HapticType::SoftImpact);
    engine::Haptics::vibrate();
    EXPECT_EQ(calls, (std::vector<std::string>{"SoftImpact", "vibrate"}));

    engine::Haptics::setBackend(nullptr);
    auto* fallback = dynamic_cast<engine::NullHaptics*>(&engine::Haptics::backend());
    ASSERT_NE(fallback, nullptr);
    engine::Haptics::play(HapticType::Success);
    EXPECT_EQ(fallback->playCount(HapticType::Success), 1);
    EXPECT_EQ(calls.size(), 2u);
}
