/*
 * Checks what SdkManager sends to the remote-config, design-events and social-platform clients,
 * using local clients whose calls land in an in-memory event list and in captured log lines. A
 * case first installs the clients it needs, because a manager starts its setup while it is being
 * created, and then steps the world so that delayed answers and the level timer fall on known
 * frames. Setup events share the list with the events under test, so cases that compare whole
 * lists clear it in between. The level number lives in the global game record, which the timer
 * both reads and raises.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnalyticsWorld.h"
#include "engine/analytics/LocalRemoteConfigClient.h"
#include "engine/analytics/LocalSocialPlatformClient.h"
#include "engine/core/SceneObject.h"
#include "game/services/EventManager.h"
#include "game/services/SdkManager.h"

namespace {

// 15/32 s: a thirtieth of it is exactly 1/64, so the timer's sum is exact and the firing frame is known.
constexpr float kFrame = 15.0f / 32.0f;
// The sum reaches 1 after these 64 frames (64 times 1/64) and the firing comes on frame 65, so a
// test can run this many frames, see nothing new, and then step once more.
constexpr int kFramesToFill = 64;  // 64 frames of kFrame = 30 s

class SdkManagerTest : public AnalyticsWorldTest {
protected:
    // Each call makes a new object with its own manager, so two calls in one test give two
    // managers living side by side.
    SdkManager& sdk() { return world.createObject("Sdk").addComponent<SdkManager>(); }
    // Has to run before sdk(), since the manager contacts the social platform at creation. Moving
    // the pointer does not move the client itself, so the returned reference stays usable while
    // that client is installed.
    engine::LocalSocialPlatformClient& social(bool succeeds) {
        auto client = std::make_unique<engine::LocalSocialPlatformClient>(analytics());
        client->setInitializationSucceeds(succeeds);
        auto& raw = *client;
        analytics().setSocialPlatformClient(std::move(client));
        return raw;
    }
    // Design texts of the level events sent since the last clear, in order.
    std::vector<std::string> levelEvents() const {
        std::vector<std::string> out;
        for (const auto& e : memory->eventsOf("design-events", "progression")) out.push_back(e.event);
        return out;
    }
};

}  // namespace

// Creation only makes the three initialize calls. The platform's answer comes with the first
// frame, and activation precedes both tracking switches.
TEST_F(SdkManagerTest, CreationSetsUpRemoteThenDesignThenSocialAndTheAnswerSwitchesTrackingOn) {
    auto& platform = social(true);
    sdk();
    EXPECT_EQ(sent(), (std::vector<std::string>{"remote-config lifecycle initialize", "design-events lifecycle initialize",
                                                "social-platform lifecycle initialize"}));
    memory->clear();
    world.step(1.0f / 60);
    EXPECT_EQ(sent(), (std::vector<std::string>{"social-platform lifecycle initialized", "social-platform lifecycle activateApp",
                                                "social-platform lifecycle advertiserTracking",
                                                "social-platform lifecycle autoLogAppEvents"}));
    EXPECT_EQ(logCount("Social platform initialised successfully"), 1);
    EXPECT_EQ(platform.activations(), 1);
    EXPECT_TRUE(platform.advertiserTracking());
    EXPECT_TRUE(platform.autoLogAppEvents());
}

// Activation depends on a successful answer, the two tracking switches do not.
TEST_F(SdkManagerTest, FailedSocialInitialisationIsLoggedAndTrackingStillSwitchedOn) {
    auto& platform = social(false);
    sdk();
    world.step(1.0f / 60);
    EXPECT_EQ(logCount("Social platform failed to initialise"), 1);
    EXPECT_EQ(logCount("Social platform initialised successfully"), 0);
    EXPECT_EQ(platform.activations(), 0);
    EXPECT_TRUE(platform.advertiserTracking());
    EXPECT_TRUE(platform.autoLogAppEvents());
}

// A later manager (the next scene's) finds the platform up: it only reports the activation and leaves the
// tracking switches as they are.
TEST_F(SdkManagerTest, AnAlreadyInitialisedPlatformIsOnlyActivated) {
    auto& platform = social(true);
    sdk();
    world.step(1.0f / 60);
    // Switched off here so that a second manager turning it on again would show. The list is
    // cleared afterwards, leaving only what happens once that manager exists.
    platform.setAdvertiserTrackingEnabled(false);
    memory->clear();
    sdk();
    world.step(1.0f / 60);
    EXPECT_EQ(platform.initializeCalls(), 1);
    EXPECT_EQ(platform.activations(), 2);
    EXPECT_FALSE(platform.advertiserTracking());
    EXPECT_EQ(memory->eventsOf("social-platform"), memory->eventsOf("social-platform", "lifecycle"));
    ASSERT_EQ(memory->eventsOf("social-platform").size(), 1u);
    EXPECT_EQ(memory->eventsOf("social-platform")[0].event, "activateApp");
}

TEST_F(SdkManagerTest, AnswerArrivingAfterTheManagerIsGoneStillCompletes) {
    auto& platform = social(true);
    platform.setInitializationDelay(0.5f);
    auto& manager = sdk();
    // The answer is due after 0.5 s and the first step covers 0.25 s, so the manager goes while
    // the request is pending. Its reference dangles after that step; the checks go through the
    // platform client, which does not belong to the manager.
    world.destroy(manager.sceneObject());
    world.step(0.25f);  // the manager is destroyed at the end of this frame
    EXPECT_EQ(platform.activations(), 0);
    world.step(0.25f);
    EXPECT_EQ(platform.activations(), 1);
    EXPECT_TRUE(platform.autoLogAppEvents());
    EXPECT_EQ(logCount("Social platform initialised successfully"), 1);
}

// The five upgrade buttons' events, pressed at record level 1 and button level 2, with every event manager
// switch off: both clients get them, with the exact texts.
TEST_F(SdkManagerTest, UpgradeButtonEventsReachBothClientsWhateverTheSwitches) {
    auto& events = world.createObject("Events").addComponent<EventManager>();
    events.UseDesignEventAnalytics = events.UseRemoteConfigAnalytics = false;
    auto& manager = sdk();
    for (const char* name : {"ChefButton", "MergeButton", "KitchenButton", "RestaurantButton", "IncomeButton"}) {
        SCOPED_TRACE(name);
        memory->clear();
        manager.SendCustomEvent(name, "1", "2");
        ASSERT_EQ(memory->events().size(), 2u);
        const auto& remote = memory->events()[0];
        EXPECT_EQ(remote.client, "remote-config");
        EXPECT_EQ(remote.kind(), "custom");
        EXPECT_EQ(remote.event, name);
        EXPECT_EQ(remote.fields["value"], "Level=1;UpgradeLevel=2;");
        const auto& design = memory->events()[1];
        EXPECT_EQ(design.client, "design-events");
        EXPECT_EQ(design.kind(), "design");
        EXPECT_EQ(design.event, std::string(name) + ":Level=1:UpgradeLevel=:");
        EXPECT_EQ(design.fields["value"], 1.0);
    }
}

TEST_F(SdkManagerTest, LevelEventsGoToBothClientsAndTheLogInEveryBuild) {
    // One row per sender. Level 12 gives the design text "level-complete-12" with status
    // "complete", while the remote client gets the bare number "12" as its event, with type
    // "completed" and environment "Level complete".
    struct Case {
        void (SdkManager::*send)(int);
        int level;
        std::string designText, designStatus, remoteType, remoteEnvironment;
    };
    const std::vector<Case> cases{
        {&SdkManager::LevelStartEvent, 4, "level-start-4", "start", "started", "Level start"},
        {&SdkManager::LevelCompleteEvent, 12, "level-complete-12", "complete", "completed", "Level complete"},
        {&SdkManager::LevelFailEvent, 0, "level-fail-0", "fail", "failed", "Level fail"},
    };
    auto& manager = sdk();
    for (bool development : {false, true}) {
        engine::Log::setDevelopment(development);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.designText + (development ? " development" : " release"));
            memory->clear();
            logLines.clear();
            (manager.*c.send)(c.level);
            ASSERT_EQ(memory->events().size(), 2u);
            // Level events go to the design client first, the reverse of SendCustomEvent, so the
            // indexes differ from those in the button test.
            const auto& design = memory->events()[0];
            EXPECT_EQ(design.client, "design-events");
            EXPECT_EQ(design.event, c.designText);
            EXPECT_EQ(design.fields["status"], c.designStatus);
            const auto& remote = memory->events()[1];
            EXPECT_EQ(remote.client, "remote-config");
            EXPECT_EQ(remote.event, std::to_string(c.level));
            EXPECT_EQ(remote.fields["type"], c.remoteType);
            EXPECT_EQ(remote.fields["environment"], c.remoteEnvironment);
            EXPECT_EQ(logLines, std::vector<std::string>{c.designText});
        }
    }
}

TEST_F(SdkManagerTest, TestTimerIsOffUntilStarted) {
    sdk();
    // These 192 frames, 90 s, would hold two firings (frames 65 and 130) if the timer ran without
    // being started.
    for (int i = 0; i < 3 * kFramesToFill; ++i) world.step(kFrame);
    EXPECT_TRUE(levelEvents().empty());
    EXPECT_EQ(GlobalVariables::GameData->LevelNumber, 0);
}

// Started at record level 5: the start of 5 at once, then every firing completes n and starts n + 1 on the
// first frame after 30 s of real time, whatever the time scale.
TEST_F(SdkManagerTest, TestTimerFiresAfterThirtyRealSecondsWhateverTheTimeScale) {
    // A timer fed by scaled time would fire in about a third of the frames at scale 3 and never at
    // scale 0.
    for (float scale : {1.0f, 3.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        GlobalVariables::GameData->LevelNumber = 5;
        world.time().timeScale = scale;
        auto& manager = sdk();
        memory->clear();
        manager.STartAutoLevelStartComp();
        EXPECT_EQ(levelEvents(), std::vector<std::string>{"level-start-5"});

        for (int i = 0; i < kFramesToFill; ++i) world.step(kFrame);  // timer at exactly 1 after 30 s
        EXPECT_EQ(levelEvents().size(), 1u);
        EXPECT_EQ(GlobalVariables::GameData->LevelNumber, 5);
        world.step(kFrame);
        EXPECT_EQ(levelEvents(), (std::vector<std::string>{"level-start-5", "level-complete-5", "level-start-6"}));
        EXPECT_EQ(GlobalVariables::GameData->LevelNumber, 6);

        // From 0 again: the next firing is another 65 frames on.
        for (int i = 0; i < kFramesToFill; ++i) world.step(kFrame);
        EXPECT_EQ(levelEvents().size(), 3u);
        world.step(kFrame);
        EXPECT_EQ(levelEvents().size(), 5u);
        EXPECT_EQ(levelEvents().back(), "level-start-7");
        EXPECT_EQ(GlobalVariables::GameData->LevelNumber, 7);
        // Left alive, this manager's timer would run on into the next round and raise the level
        // there too. The extra step is needed because destruction takes effect at the end of a
        // frame.
        world.destroy(manager.sceneObject());
        world.step(kFrame);
    }
}

TEST_F(SdkManagerTest, TestTimerWaitsForARecordBeforeFiring) {
    auto& manager = sdk();
    manager.STartAutoLevelStartComp();
    GlobalVariables::GameData.reset();
    for (int i = 0; i < 2 * kFramesToFill; ++i) world.step(kFrame);
    EXPECT_EQ(levelEvents(), std::vector<std::string>{"level-start-0"});
    GlobalVariables::GameData = std::make_shared<GameData>();
    GlobalVariables::GameData->LevelNumber = 2;
    world.step(kFrame);
    // The overdue firing uses the level of the new record: 2 is completed and 3 started. The 128
    // frames of waiting count as one firing, not two, so the level ends at 3.
    EXPECT_EQ(levelEvents().back(), "level-start-3");
    EXPECT_EQ(GlobalVariables::GameData->LevelNumber, 3);
}

TEST_F(SdkManagerTest, TestTimerCanBeStartedByName) {
    auto& manager = sdk();
    const auto* method = manager.typeInfo().findMethod("STartAutoLevelStartComp");
    ASSERT_NE(method, nullptr);
    (*method)(manager);
    EXPECT_EQ(levelEvents(), std::vector<std::string>{"level-start-0"});
}

// The configuration request goes out once per manager, on the first frame the remote-config client is up.
TEST_F(SdkManagerTest, RemoteConfigRequestOnTheFirstFrameTheClientIsUp) {
    auto client = std::make_unique<engine::LocalRemoteConfigClient>(analytics());
    client->setInitializationDelay(0.5f);
    analytics().setRemoteConfigClient(std::move(client));
    int requests = 0;
    // Only the address matters: it is the key under which the listener is added and later removed.
    const int owner = 0;
    // The event belongs to the class, not to one manager, and the listener refers to a local
    // counter. It must be removed before the test returns, so an ASSERT in between could leave it
    // behind with a dangling reference.
    SdkManager::RemoteConfigClientReadyEvent.add([&] { ++requests; }, &owner);

    sdk();
    world.step(0.25f);
    EXPECT_EQ(requests, 0);
    world.step(0.25f);
    EXPECT_EQ(requests, 1);
    for (int i = 0; i < 10; ++i) world.step(0.25f);
    EXPECT_EQ(requests, 1);

    sdk();  // the next scene's manager asks once more, on its first frame
    world.step(0.25f);
    EXPECT_EQ(requests, 2);
    world.step(0.25f);
    EXPECT_EQ(requests, 2);
    SdkManager::RemoteConfigClientReadyEvent.removeOwner(&owner);
}
