#pragma once
// The real restaurant scene in a world of its own, with a temporary data folder (so the record comes
// from there or is fresh), analytics to memory and haptics counted, the economy seeded and the game in
// PLAYING so the HUD is shown. Frames are 1/64 s.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ScratchDir.h"
#include "content/GameContent.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/MemoryAnalyticsSink.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GlobalVariables.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/UpgradeButtonBase.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/MyUiManager.h"

namespace hudtest {

constexpr float kFrame = 1.0f / 64.0f;

using TempFolder = testsupport::ScratchDir;

class CountingHaptics : public engine::HapticsBackend {
public:
    explicit CountingHaptics(std::vector<engine::HapticType>& plays) : plays_(plays) {}
    void play(engine::HapticType type) override { plays_.push_back(type); }
    void vibrate() override { plays_.push_back(engine::HapticType::None); }

private:
    std::vector<engine::HapticType>& plays_;
};

class RestaurantHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform.setHaptics(std::make_unique<CountingHaptics>(haptics));
        OpenWorld();
    }
    void TearDown() override {
        world.reset();
    }

    // A new world over the same data folder: the scene, seeded and playing. `memorySink` replaces the
    // file sink with a memory one.
    void OpenWorld(bool memorySink = true, content::ContentOptions options = {}) {
        world.reset();
        GlobalVariables::GameData = nullptr;
        engine::WorldConfig config;
        config.dataDir = folder.str();
        config.platform = &platform;
        world = std::make_unique<engine::World>(config);
        content::RegisterGameContent(*world, options);
        auto& analytics = world->subsystem<engine::Analytics>();
        if (memorySink) {
            analytics.recorder().clearSinks();
            memory = analytics.recorder().addSink(std::make_shared<engine::MemoryAnalyticsSink>());
        } else {
            memory.reset();
        }
        world->loadSceneNow(content::kRestaurantScene);
        Step(16);  // past the 0.1 s economy seeding
        GameStateManager::Instance->ChangeState(GameStates::PLAYING);
        Step(2);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->step(kFrame);
    }

    GameData& record() { return *GlobalVariables::GameData; }
    MoneyManager& money() { return *MoneyManager::instance; }
    MyUiManager& registry() { return *MyUiManager::instance; }
    void SetBalance(int32_t amount) { record().Player.Money = amount; }
    // The growth factors of all five prices.
    void SetGrowth(float factor) {
        SettingsData& s = record().Settings;
        s.cEcoAdjust = s.mEcoAdjust = s.kEcoAdjust = s.rEcoAdjust = s.iEcoAdjust = factor;
    }

    engine::Button& ButtonNamed(const std::string& name) {
        engine::SceneObject* o = world->find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<engine::Button>();
    }
    UpgradeButtonBase& UpgradeNamed(const std::string& name) {
        return *ButtonNamed(name).sceneObject().getComponent<UpgradeButtonBase>();
    }
    std::string Label(const std::string& name) {
        engine::SceneObject* o = world->find(name);
        if (!o) return "<no " + name + ">";
        const engine::Text* t = o->getComponent<engine::Text>();
        return t ? t->text() : "<no text>";
    }
    // Presses by object name through the UI at this frame's pointer routing, as a script does.
    engine::UiSystem::PressResult Press(const std::string& name) {
        return world->subsystem<engine::UiSystem>().press(name);
    }
    // "<client> <event> <value>" of the custom and design events, in send order.
    std::vector<std::string> UpgradeEvents() const {
        std::vector<std::string> out;
        for (const auto& e : memory->events()) {
            const std::string kind = e.kind();
            if (kind != "custom" && kind != "design") continue;
            out.push_back(e.client + " " + e.event + " " + e.fields["value"].dump());
        }
        return out;
    }
    int SelectionHaptics() const {
        int n = 0;
        for (auto t : haptics) n += t == engine::HapticType::Selection ? 1 : 0;
        return n;
    }

    TempFolder folder;
    std::vector<engine::HapticType> haptics;
    engine::HeadlessPlatform platform;  // outlives the worlds it is handed to
    std::unique_ptr<engine::World> world;
    std::shared_ptr<engine::MemoryAnalyticsSink> memory;

private:
};

}  // namespace hudtest
