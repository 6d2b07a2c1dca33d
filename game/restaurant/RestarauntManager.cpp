/*
 * Opens the stoves and tables that the game record counts as unlocked and shifts walls, counter
 * and door to make room. At start the record is replayed entry by entry; afterwards each upgrade
 * advances it and runs the same arranging steps for the new entry. currKitchenStoves and
 * currResTables hold the index of the last open entry, not a count: 2 means entries 0, 1 and 2 are
 * open. Both paths end by scheduling a rebuild of the navigation surfaces.
 */
#include "game/restaurant/RestarauntManager.h"

#include <string>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/tween/TweenSystem.h"
#include "game/data/GlobalVariables.h"
#include "game/restaurant/ChefManager.h"
#include "game/restaurant/CustomerTable.h"
#include "game/restaurant/Stove.h"
#include "game/restaurant/WaiterManager.h"
#include "game/util/ObjectPooling.h"

namespace {

// A "Poof" one unit above `where`; skipped when no pool can serve one.
void Poof(const engine::Transform& where) {
    ObjectPooling* pools = ObjectPooling::instance.get();
    if (!pools) return;
    if (engine::SceneObject* poof = pools->GetPooledObject("Poof"))
        poof->transform().setPosition(where.position() + engine::Vec3{0.0f, 1.0f, 0.0f});
}

// The door position used when table `index` opens, or -1 when that table leaves the door alone.
int DoorSlot(int index) {
    switch (index) {
        case 4: return 0;
        case 6: return 1;
        case 8: return 2;
        default: return -1;
    }
}

}  // namespace

void RestarauntManager::start() {
    ActivateUnlockedStoves();
    const auto& data = GlobalVariables::GameData;
    if (!data) return;  // logged by ActivateUnlockedStoves
    // With nothing to open, ClampIndex returns -1 and the loop below does not run.
    const int last = ClampIndex(data->currResTables, tablelist.size(), "currResTables");
    for (int index = 0; index <= last; ++index) {
        // An empty entry is passed over silently here because ArrangeRestaraunt logs it.
        if (CustomerTable* table = tablelist[static_cast<std::size_t>(index)].get()) {
            table->sceneObject().setActive(true);
        }
        ArrangeRestaraunt(index);
    }
    UPdateNavMeshes();
}

void RestarauntManager::remapRefs(const engine::CloneMap& map) {
    map.remapAll(stovelist);
    map.remapAll(tablelist);
    map.remap(rightKitchenWall);
    map.remap(leftKitchenWall);
    map.remap(leftCabinet);
    map.remapAll(doorEndPos);
    map.remap(counter);
    map.remap(door);
    map.remap(humanoidSurfaceNavMesh);
    map.remap(restSurfaceNavMesh);
    map.remap(chefManager);
    map.remap(waiterManager);
}

void RestarauntManager::ActivateUnlockedStoves() {
    // A repeated call must not add the same stoves to the chef manager's list again. The flag is
    // set only once a record is found, so a call made without one can be repeated later.
    if (stovesActivated_) return;
    const auto& data = GlobalVariables::GameData;
    if (!data) {
        engine::Log::once(engine::LogLevel::Error, "RestarauntManager: no game record; no stove or table opened");
        return;
    }
    stovesActivated_ = true;
    if (!chefManager)
        engine::Log::error("RestarauntManager: no chef manager; the open stoves go to no chef");
    const int last = ClampIndex(data->currKitchenStoves, stovelist.size(), "currKitchenStoves");
    for (int index = 0; index <= last; ++index) {
        Stove* stove = stovelist[static_cast<std::size_t>(index)].get();
        if (!stove) {
            engine::Log::warning("RestarauntManager: stovelist[" + std::to_string(index) + "] is empty");
        } else {
            stove->sceneObject().setActive(true);
            if (ChefManager* chefs = chefManager.get()) chefs->stoveList.emplace_back(stove);
        }
        // Stands outside the stove test so that the kitchen widens even when this entry of the
        // list is empty.
        if (index == kWallStoveIndex) ArrangeKitchen(index);
    }
}

void RestarauntManager::UpgradeKitchen() {
    const auto& data = GlobalVariables::GameData;
    if (!data) {
        engine::Log::error("RestarauntManager: no game record; kitchen upgrade ignored");
        return;
    }
    // The stored index names the last open stove, so a value of 2 opens stovelist[3]. Level and
    // index advance only if that stove exists; past the end of the list the record stays as it is.
    const int next = data->currKitchenStoves + 1;
    if (next >= 0 && static_cast<std::size_t>(next) < stovelist.size()) {
        if (Stove* stove = stovelist[static_cast<std::size_t>(next)].get()) {
            ++data->currKitchenLevel;
            ++data->currKitchenStoves;
            stove->sceneObject().setActive(true);
            Poof(stove->transform());
            // Unlike the stoves opened at start, this one is not added to stoveList here; it
            // reaches listeners through the event, after the record has been updated.
            onKitchenUpgraded.raise(engine::Ref<Stove>(stove));
        } else {
            engine::Log::warning("RestarauntManager: stovelist[" + std::to_string(next) +
                                 "] is empty; kitchen upgrade opens no stove");
        }
    }
    ArrangeKitchen(data->currKitchenStoves);
    UPdateNavMeshes();
}

void RestarauntManager::UpgradeRestaraunt() {
    const auto& data = GlobalVariables::GameData;
    if (!data) {
        engine::Log::error("RestarauntManager: no game record; restaurant upgrade ignored");
        return;
    }
    // The size is converted to int before subtracting, so an empty list gives -1 rather than a
    // huge unsigned value. With 9 tables, upgrades stop once currResTables is 8.
    if (data->currResTables >= static_cast<int>(tablelist.size()) - 1) return;
    const int next = data->currResTables + 1;
    // A stored -1 is valid and means no table is open yet, so the next one is table 0. Only -2 or
    // lower ends up here.
    if (next < 0) {
        engine::Log::warning("RestarauntManager: currResTables " + std::to_string(data->currResTables) +
                             " is negative; restaurant upgrade ignored");
        return;
    }
    // The record advances even if the table's entry is empty, so the next upgrade moves on to the
    // following table instead of stopping at the gap.
    ++data->currResLevel;
    ++data->currResTables;
    if (CustomerTable* table = tablelist[static_cast<std::size_t>(next)].get()) {
        table->sceneObject().setActive(true);
        Poof(table->transform());
    }
    if (next == 4 || next == 8) {
        if (WaiterManager* waiters = waiterManager.get()) {
            waiters->BuyWaiter();
        } else {
            engine::Log::error("RestarauntManager: no waiter manager; no waiter bought");
        }
        // Assigned rather than incremented, so the count follows from the table reached: 1 at
        // table 4 and 2 at table 8. It is stored even when no waiter manager is there to buy one.
        data->waiterCount = next == 4 ? 1 : 2;
    }
    ArrangeRestaraunt(next);
    UPdateNavMeshes();
}

void RestarauntManager::UPdateNavMeshes() {
    // The delayed call captures `this`, so it is linked to this component. Each request schedules
    // a rebuild of its own.
    engine::tween::delayedCall(kRebuildDelay, [this] { RebuildSurfaces(); }).setLink(*this);
}

void RestarauntManager::RebuildSurfaces() {
    if (restSurfaceNavMesh) restSurfaceNavMesh->UpdateNavMesh();
    if (humanoidSurfaceNavMesh) humanoidSurfaceNavMesh->UpdateNavMesh();
    // Counts completed passes, including those in which a surface was not assigned.
    ++navRebuilds_;
}

void RestarauntManager::ArrangeKitchen(int index) {
    // The kitchen is wide exactly when the record has the stove at kWallStoveIndex open, so it widens once
    // per scene: an upgrade that opens no further stove, or a second call for the same record, moves
    // nothing again.
    if (index < kWallStoveIndex || kitchenWidened_) return;
    kitchenWidened_ = true;
    // Counter and walls move by an offset from where they stand now, so a second run would shift
    // them twice; the cabinet is scaled to a fixed size. Each piece is handled separately, so a
    // missing one does not hold back the others.
    if (engine::Transform* c = counter.get()) {
        // Listeners hear of the move only when it has ended; without a counter this event is not
        // raised.
        engine::tween::move(*c, c->position() + engine::Vec3{0.0f, 0.0f, kCounterShift}, kArrangeTime)
            .onComplete([] { onCounterMoved.raise(); });
    } else {
        engine::Log::warning("RestarauntManager: no counter to move");
    }
    if (engine::Transform* cabinet = leftCabinet.get()) {
        engine::tween::scale(*cabinet, 1.0f, kArrangeTime);
    } else {
        engine::Log::warning("RestarauntManager: no leftCabinet to scale");
    }
    if (engine::Transform* wall = rightKitchenWall.get()) {
        engine::tween::moveZ(*wall, wall->position().z + kRightWallShift, kArrangeTime);
    } else {
        engine::Log::warning("RestarauntManager: no rightKitchenWall to move");
    }
    if (engine::Transform* wall = leftKitchenWall.get()) {
        engine::tween::moveZ(*wall, wall->position().z + kLeftWallShift, kArrangeTime);
    } else {
        engine::Log::warning("RestarauntManager: no leftKitchenWall to move");
    }
}

void RestarauntManager::ArrangeRestaraunt(int index) {
    // Only tables 4, 6 and 8 move the door. The target is an absolute position, so arranging the
    // same table again does not carry the door further.
    if (const int slot = DoorSlot(index); slot >= 0) {
        engine::Transform* end =
            static_cast<std::size_t>(slot) < doorEndPos.size() ? doorEndPos[static_cast<std::size_t>(slot)].get() : nullptr;
        if (!door) {
            engine::Log::warning("RestarauntManager: no door to move for table " + std::to_string(index));
        } else if (!end) {
            engine::Log::warning("RestarauntManager: doorEndPos[" + std::to_string(slot) + "] is missing; door stays");
        } else {
            engine::tween::move(*door, end->position(), kArrangeTime);
        }
    }
    if (index < 0 || static_cast<std::size_t>(index) >= tablelist.size()) return;
    if (CustomerTable* table = tablelist[static_cast<std::size_t>(index)].get()) {
        // Raised for the tables opened at start as well as for bought ones, so listeners handle
        // both in the same way.
        onRestUpgraded.raise(engine::Ref<CustomerTable>(table));
    } else {
        engine::Log::warning("RestarauntManager: tablelist[" + std::to_string(index) + "] is empty");
    }
}

// Returns the last index to open, with -1 meaning none, so that callers can loop from 0 up to the
// result. For a list of 5, an index of 7 gives 4 and -3 gives -1; for an empty list the top is -1,
// so 0 gives -1 too.
int RestarauntManager::ClampIndex(int index, std::size_t count, const char* field) {
    const int top = static_cast<int>(count) - 1;
    if (index >= 0 && index <= top) return index;
    const int clamped = index < 0 ? -1 : top;
    engine::Log::warning(std::string("RestarauntManager: ") + field + " " + std::to_string(index) +
                         (count == 0 ? std::string(" but the list is empty")
                                     : " is outside 0.." + std::to_string(top)) +
                         "; using " + std::to_string(clamped));
    return clamped;
}
