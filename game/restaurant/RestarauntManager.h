#pragma once
// The physical growth of the restaurant. Every stove and table is in the scene from the start, inactive
// beyond the ones the record says are unlocked; each kitchen upgrade opens the next stove and each
// restaurant upgrade the next table. At fixed indexes it also moves the door, moves the kitchen walls and
// the counter along +z and scales up a cabinet, buys extra waiters, and after every change rebuilds the
// two walkable surfaces so that actors path around the new layout.
//
// Start-up order: the unlocked stoves are switched on and handed to the chef manager's free-stove list on
// the first frame, after the save controller's first frame has loaded the record: the chef manager asks
// for it (ActivateUnlockedStoves() runs once) before it rebuilds its chefs, and this component's own first
// frame does it otherwise. Not earlier: before the first frame the record may still be the one of the
// previous scene, not the one read back from the file.
// The tables are opened on this component's first frame, after every listener of onRestUpgraded has
// subscribed.
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class NavMeshSurface;
}

class ChefManager;
class CustomerTable;
class Stove;
class WaiterManager;

class RestarauntManager : public engine::Behaviour<RestarauntManager> {
public:
    // A table was opened: every active table on the first frame, then each newly unlocked one.
    static inline engine::Event<engine::Ref<CustomerTable>> onRestUpgraded;
    // A stove was unlocked by a kitchen upgrade (not raised for the stoves open at start).
    static inline engine::Event<engine::Ref<Stove>> onKitchenUpgraded;
    // The counter's move tween has completed; actors heading for a counter position re-path to it.
    static inline engine::Event<> onCounterMoved;

    // Layout timings and distances.
    static constexpr int kWallStoveIndex = 4;  // unlocking this stove widens the kitchen
    static constexpr float kArrangeTime = 0.2f;
    static constexpr float kCounterShift = 1.4f;
    static constexpr float kRightWallShift = 1.4f;
    static constexpr float kLeftWallShift = 1.0f;
    static constexpr float kRebuildDelay = 0.25f;  // lets the layout tweens end before the rebuild

    // All stoves, in unlock order; stoves 0 to currKitchenStoves are active.
    std::vector<engine::Ref<Stove>> stovelist;
    // All tables, in unlock order; tables 0 to currResTables are active.
    std::vector<engine::Ref<CustomerTable>> tablelist;
    engine::Ref<engine::Transform> rightKitchenWall;
    engine::Ref<engine::Transform> leftKitchenWall;
    engine::Ref<engine::Transform> leftCabinet;
    // Door positions for the tables of index 4, 6 and 8, in that order.
    std::vector<engine::Ref<engine::Transform>> doorEndPos;
    engine::Ref<engine::Transform> counter;
    engine::Ref<engine::Transform> door;
    engine::Ref<engine::NavMeshSurface> humanoidSurfaceNavMesh;
    // Rebuilt first.
    engine::Ref<engine::NavMeshSurface> restSurfaceNavMesh;
    engine::Ref<ChefManager> chefManager;
    engine::Ref<WaiterManager> waiterManager;

    void start() override;
    void remapRefs(const engine::CloneMap& map) override;

    // Opens the next stove (and at index 4 widens the kitchen), then rebuilds the surfaces.
    void UpgradeKitchen();
    // Opens the next table (door moves at 4, 6 and 8; extra waiters at 4 and 8), then rebuilds the surfaces.
    // Does nothing at all when there is no next table.
    void UpgradeRestaraunt();
    // Schedules the rebuild of both walkable surfaces 0.25 s from now; each call schedules its own.
    void UPdateNavMeshes();

    // Switches on the stoves the record unlocks and appends them to the chef manager's free stoves. Runs
    // once; later calls do nothing.
    void ActivateUnlockedStoves();
    bool stovesActivated() const { return stovesActivated_; }
    // Number of surface rebuilds done so far (both surfaces count as one).
    int navRebuilds() const { return navRebuilds_; }

private:
    void ArrangeKitchen(int index);
    void ArrangeRestaraunt(int index);
    void RebuildSurfaces();
    // The record's index clamped to a list of `count` entries (-1 for an empty list); logs when it clamps.
    static int ClampIndex(int index, std::size_t count, const char* field);

    bool stovesActivated_ = false;
    bool kitchenWidened_ = false;
    int navRebuilds_ = 0;
};
