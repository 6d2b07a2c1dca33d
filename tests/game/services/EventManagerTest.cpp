/*
 * Checks that an event given to the manager reaches the clients its two switches select, in the
 * words each client uses. The fixture's manager method adds a manager to the world and sets the
 * switches. A send then goes through the world's analytics into the memory sink, where sent gives
 * a short text per event and the stored events hold the fields. The design client comes before the
 * remote one, and the expected lists depend on that order. The loops clear the sink before each
 * send to keep the cases apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyticsWorld.h"
#include "engine/core/SceneObject.h"
#include "game/services/EventManager.h"

using Types = EventManager::ProgressionTypes;

namespace {

class EventManagerTest : public AnalyticsWorldTest {
protected:
    // Each call makes another object, and earlier managers stay in the world, so the tests send
    // through the returned reference. The switches are set after the component has been added.
    EventManager& manager(bool design, bool remote) {
        auto& m = world.createObject("Events").addComponent<EventManager>();
        m.UseDesignEventAnalytics = design;
        m.UseRemoteConfigAnalytics = remote;
        return m;
    }
};

}  // namespace

// Destroying the newest manager leaves Instance empty although the first one is still in the
// world; it is not handed back.
TEST_F(EventManagerTest, InstanceIsTheLatestManager) {
    auto& first = manager(true, true);
    EXPECT_EQ(EventManager::Instance.get(), &first);
    auto& second = manager(true, true);
    EXPECT_EQ(EventManager::Instance.get(), &second);
    world.destroy(second.sceneObject());
    world.step(1.0f / 60);
    EXPECT_EQ(EventManager::Instance.get(), nullptr);
}

// Each switch setting against each progression type: which client hears it, and with which status/type.
TEST_F(EventManagerTest, ProgressionEventsFollowTheSwitches) {
    // designStatus is compared with the status field of the design event, remoteType with the type
    // field of the remote one. Neither is looked at when its client gets nothing.
    struct Case {
        bool design, remote;
        Types type;
        std::vector<std::string> sent;
        std::string designStatus, remoteType;
    };
    // The two clients use different words for the same step: COMPLETE is "complete" for design and
    // "completed" for remote config. UNDIFINED sends nothing even with both switches on.
    const std::vector<Case> cases{
        {false, false, Types::START, {}, "", ""},
        {false, false, Types::FAIL, {}, "", ""},
        {false, true, Types::START, {"remote-config progression Level 3"}, "", "started"},
        {true, false, Types::COMPLETE, {"design-events progression Level 3"}, "complete", ""},
        {true, true, Types::START,
         {"design-events progression Level 3", "remote-config progression Level 3"}, "start", "started"},
        {true, true, Types::COMPLETE,
         {"design-events progression Level 3", "remote-config progression Level 3"}, "complete", "completed"},
        {true, true, Types::FAIL,
         {"design-events progression Level 3", "remote-config progression Level 3"}, "fail", "failed"},
        {true, true, Types::UNDIFINED, {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.design) + std::to_string(c.remote) + " type " +
                     std::to_string(static_cast<int>(c.type)));
        memory->clear();
        manager(c.design, c.remote).SendProgressionEvent(c.type, 3);
        // Catches a missing or extra event; with nothing sent, the loop below would run zero times
        // and pass.
        EXPECT_EQ(sent(), c.sent);
        for (const auto& e : memory->events()) {
            if (e.client == "design-events") {
                EXPECT_EQ(e.fields["status"], c.designStatus);
            } else {
                EXPECT_EQ(e.fields["type"], c.remoteType);
                EXPECT_EQ(e.fields["environment"], "Level");
            }
        }
    }
}

// The number goes into the name as it is: 1000 gives "Level 1000" and -1 gives "Level -1", with no
// padding, grouping or lower limit.
TEST_F(EventManagerTest, LevelNumberIsWrittenInDecimal) {
    auto& m = manager(true, true);
    for (int n : {0, 7, 12, 1000, -1}) {
        SCOPED_TRACE(n);
        memory->clear();
        m.SendProgressionEvent(Types::START, n);
        ASSERT_EQ(memory->events().size(), 2u);
        EXPECT_EQ(memory->events()[0].event, "Level " + std::to_string(n));
        EXPECT_EQ(memory->events()[1].event, "Level " + std::to_string(n));
    }
}

TEST_F(EventManagerTest, CustomEventTextAndValueFollowTheSwitches) {
    struct Case {
        bool design, remote;
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases{
        {false, false, {}},
        {true, false, {"design-events design Coins - Level 2"}},
        {false, true, {"remote-config custom Coins - Level 2"}},
        {true, true, {"design-events design Coins - Level 2", "remote-config custom Coins - Level 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.design) + std::to_string(c.remote));
        memory->clear();
        // 16777217 is 2 to the power 24 plus 1, the first whole number a float cannot hold, so the
        // events must carry 16777216. A value kept as an int or a double would fail.
        manager(c.design, c.remote).SendCustomEvent("Coins", 2, 16777217);
        EXPECT_EQ(sent(), c.sent);
        for (const auto& e : memory->events()) {
            // The value travels as a single-precision number.
            EXPECT_EQ(e.fields["value"].get<double>(), static_cast<double>(static_cast<float>(16777217)));
        }
    }
}

// The four other switches are on and remote config is off, yet the list stays at the design
// client's two events.
TEST_F(EventManagerTest, NeverConsultedSwitchesChangeNothing) {
    auto& m = manager(true, false);
    m.UseAttributionService = m.UsePublisherService = m.UseSecondAttributionService = m.UseAdMediationService = true;
    m.SendProgressionEvent(Types::COMPLETE, 1);
    m.SendCustomEvent("k", 1, 1);
    EXPECT_EQ(sent(), (std::vector<std::string>{"design-events progression Level 1", "design-events design k - Level 1"}));
}
