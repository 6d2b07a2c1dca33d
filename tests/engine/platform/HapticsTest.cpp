/*
 * Checks that haptic calls reach the backend installed on a platform, and that the null backend
 * counts them and logs them only while development logging is on. A world is given a platform and
 * reaches its haptics through it, so replacing the platform's backend changes what the world plays
 * on. The logging switch and the recent log lines are static state shared with other tests, so
 * they are saved, cleared and put back here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"

using engine::HapticType;

namespace {

// Writes each call into a list owned by the test. The list is held by reference, so it must be
// declared before the platform that owns this backend, and it can still be read after the backend
// is gone.
class CountingBackend : public engine::HapticsBackend {
public:
    explicit CountingBackend(std::vector<std::string>& calls) : calls_(calls) {}
    void play(HapticType type) override { calls_.emplace_back(engine::hapticTypeName(type)); }
    void vibrate() override { calls_.emplace_back("vibrate"); }

private:
    std::vector<std::string>& calls_;
};

}  // namespace

TEST(HapticsTest, NullBackendCountsEachKindAndLogsItsName) {
    const bool development = engine::Log::development();
    engine::Log::setDevelopment(true);
    engine::NullHaptics haptics;
    // Clears older lines, so that contains() can find only what the calls below wrote.
    engine::Log::clearRecent();
    haptics.play(HapticType::Selection);
    haptics.play(HapticType::Selection);
    haptics.play(HapticType::Failure);
    haptics.vibrate();
    EXPECT_EQ(haptics.playCount(HapticType::Selection), 2);
    EXPECT_EQ(haptics.playCount(HapticType::Failure), 1);
    EXPECT_EQ(haptics.playCount(HapticType::Success), 0);
    // Without an argument the count covers all kinds, 2 + 1 = 3 here; vibrations are counted
    // apart.
    EXPECT_EQ(haptics.playCount(), 3);
    EXPECT_EQ(haptics.vibrateCount(), 1);
    EXPECT_TRUE(engine::Log::contains("Haptic Selection"));
    EXPECT_TRUE(engine::Log::contains("Haptic Failure"));
    EXPECT_TRUE(engine::Log::contains("Haptic vibrate"));
    engine::Log::setDevelopment(development);
}

// The lines are development lines: a player's build writes none of them.
TEST(HapticsTest, NullBackendLogsOnlyWhileDevelopmentLoggingIsOn) {
    const bool development = engine::Log::development();
    engine::NullHaptics haptics;
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        engine::Log::setDevelopment(on);
        // Cleared in each pass, so a line left from before cannot be taken for one of this pass.
        engine::Log::clearRecent();
        haptics.play(HapticType::Success);
        haptics.vibrate();
        EXPECT_EQ(engine::Log::contains("Haptic Success"), on);
        EXPECT_EQ(engine::Log::contains("Haptic vibrate"), on);
    }
    engine::Log::setDevelopment(development);
}

TEST(HapticsTest, EveryTypeHasItsOwnName) {
    const std::vector<std::pair<HapticType, std::string>> names{
        {HapticType::None, "None"},
        {HapticType::Selection, "Selection"},
        {HapticType::Success, "Success"},
        {HapticType::Failure, "Failure"},
        {HapticType::SoftImpact, "SoftImpact"},
    };
    // Ties the table to the enum's count, None included: raising the count without adding a row
    // fails here.
    ASSERT_EQ(names.size(), engine::kHapticTypeCount);
    for (const auto& [type, name] : names) EXPECT_EQ(engine::hapticTypeName(type), name);
}

TEST(HapticsTest, BackendHandedToTheWorldThroughItsPlatformReceivesCallsAndNullRestoresTheDefault) {
    std::vector<std::string> calls;
    engine::HeadlessPlatform platform;
    platform.setHaptics(std::make_unique<CountingBackend>(calls));
    engine::WorldConfig config;
    // The config holds a plain pointer to a local, so the platform is declared before the world
    // and outlives it.
    config.platform = &platform;
    engine::World world(config);
    world.platform().haptics().play(HapticType::SoftImpact);
    world.platform().haptics().vibrate();
    EXPECT_EQ(calls, (std::vector<std::string>{"SoftImpact", "vibrate"}));

    // The world is not rebuilt: it asks its platform again below and gets the default backend.
    platform.setHaptics(nullptr);
    auto* fallback = dynamic_cast<engine::NullHaptics*>(&world.platform().haptics());
    ASSERT_NE(fallback, nullptr);
    world.platform().haptics().play(HapticType::Success);
    EXPECT_EQ(fallback->playCount(HapticType::Success), 1);
    // Still the two calls from before the swap; the replaced backend received nothing more.
    EXPECT_EQ(calls.size(), 2u);
}

TEST(HapticsTest, TwoWorldsKeepTheirOwnBackends) {
    std::vector<std::string> first;
    std::vector<std::string> second;
    // No world is built here: the backend belongs to the platform, so two platforms are enough to
    // show that a call on one leaves the other's list alone.
    engine::HeadlessPlatform a;
    engine::HeadlessPlatform b;
    a.setHaptics(std::make_unique<CountingBackend>(first));
    b.setHaptics(std::make_unique<CountingBackend>(second));
    a.haptics().vibrate();
    b.haptics().play(HapticType::Failure);
    EXPECT_EQ(first, std::vector<std::string>{"vibrate"});
    EXPECT_EQ(second, std::vector<std::string>{"Failure"});
}
