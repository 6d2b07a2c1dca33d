/*
 * Runs the counter by moving positions between three lists: free, reserved and occupied.
 * GetAvailablePos reserves a spot, PutOnTable turns the reservation into an occupied entry plus a
 * listed dish record, TakeFromTable takes the record off the list, and PickFood frees the spot.
 * The occupied list refers to records only weakly, so a spot whose record has been dropped can be
 * recovered when the free list runs out. Mismatched calls are logged and handled without putting
 * two dishes on one position.
 */
#include "game/restaurant/FoodTable.h"
#include "game/services/SoundController.h"

#include <algorithm>
#include <string>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/ChefManager.h"
#include "game/restaurant/CookedOrder.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/Order.h"

namespace {

// Accepts null so that log lines can name a position without testing it first.
std::string PosName(const engine::Transform* pos) {
    return pos ? "'" + pos->sceneObject().name() + "'" : std::string("(none)");
}

// Compares object identity. A null `pos` would match an empty reference in the list, which is why
// the public queries test for null before calling this.
bool Holds(const std::vector<engine::Ref<engine::Transform>>& list, const engine::Transform* pos) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == pos; });
}

// Removes the first match and keeps the order of the rest. A position that is not in the list is
// no error; PutOnTable relies on that when it clears a spot from lists it may not be in.
bool Erase(std::vector<engine::Ref<engine::Transform>>& list, const engine::Transform* pos) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == pos; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// A customer that still exists and has not left (customers that left are deactivated, never destroyed).
bool StillWaiting(const engine::Ref<Customer>& customer) {
    const Customer* c = customer.get();
    return c && c->sceneObject().activeInHierarchy();
}

}  // namespace

void FoodTable::awake() { PreparePositions(); }

void FoodTable::PreparePositions() {
    // An empty foodPosList leaves the flag unset, so positions filled in after awake are still
    // picked up by the next GetAvailablePos. Once set, the flag stops a refill from listing spots
    // as free while they are in use.
    if (positionsPrepared_ || foodPosList.empty()) return;
    positionsPrepared_ = true;
    foodAvailablePosList.clear();
    for (const auto& pos : foodPosList) {
        if (!pos) {
            engine::Log::warning("FoodTable '" + sceneObject().name() + "': a counter position is missing; skipped");
            continue;
        }
        if (Holds(foodAvailablePosList, pos.get())) {
            engine::Log::warning("FoodTable '" + sceneObject().name() + "': counter position " + PosName(pos.get()) +
                                 " is listed twice; used once");
            continue;
        }
        foodAvailablePosList.push_back(pos);
    }
}

void FoodTable::remapRefs(const engine::CloneMap& map) {
    map.remapAll(foodPosList);
    map.remapAll(foodAvailablePosList);
    map.remap(chefManager);
}

bool FoodTable::IsCounterPos(const engine::Transform* pos) const { return pos && Holds(foodPosList, pos); }

bool FoodTable::IsPosAvailable(const engine::Transform* pos) const {
    return pos && Holds(foodAvailablePosList, pos);
}

bool FoodTable::IsPosReserved(const engine::Transform* pos) const { return pos && Holds(reservedPos_, pos); }

bool FoodTable::IsPosOccupied(const engine::Transform* pos) const {
    return pos && std::any_of(occupiedPos_.begin(), occupiedPos_.end(),
                              [&](const auto& entry) { return entry.first.get() == pos; });
}

void FoodTable::ReclaimAbandonedPositions() {
    for (auto it = occupiedPos_.begin(); it != occupiedPos_.end();) {
        // An expired record means its last holder let it go. Dishes in cookedOrderList are kept
        // alive by that list, so this only concerns dishes already taken off it.
        if (!it->second.expired()) {
            ++it;
            continue;
        }
        // The position is read before the erase because erasing invalidates `it`.
        engine::Transform* pos = it->first.get();
        it = occupiedPos_.erase(it);
        if (!pos) continue;
        engine::Log::warning("FoodTable '" + sceneObject().name() + "': the dish on counter position " +
                             PosName(pos) + " was let go without being picked up; the position is free again");
        if (!Holds(foodAvailablePosList, pos)) foodAvailablePosList.push_back(pos);
    }
}

engine::Ref<engine::Transform> FoodTable::GetAvailablePos() {
    PreparePositions();
    // The first pass works through the free list. If that yields nothing, abandoned positions are
    // reclaimed and the second pass tries once more, so reclaiming happens only when the counter
    // looks full.
    for (int pass = 0; pass < 2; ++pass) {
        while (!foodAvailablePosList.empty()) {
            engine::Ref<engine::Transform> pos = foodAvailablePosList.front();
            // Taken off the list before the checks, so a bad entry is dropped for good and the
            // loop is certain to end.
            foodAvailablePosList.erase(foodAvailablePosList.begin());
            if (!pos) {
                engine::Log::warning("FoodTable '" + sceneObject().name() +
                                     "': a free counter position no longer exists; dropped");
                continue;
            }
            if (IsPosReserved(pos.get()) || IsPosOccupied(pos.get())) {
                // Listed free while in use: handing it out would put two dishes on one spot.
                engine::Log::warning("FoodTable '" + sceneObject().name() + "': counter position " +
                                     PosName(pos.get()) + " was listed free while in use; skipped");
                continue;
            }
            reservedPos_.push_back(pos);
            return pos;
        }
        if (pass == 0) ReclaimAbandonedPositions();
    }
    // A full counter is an ordinary result and stays silent; only a counter without any positions
    // is reported.
    if (foodPosList.empty())
        engine::Log::once(engine::LogLevel::Warning,
                          "FoodTable '" + sceneObject().name() + "': no counter positions are authored");
    return nullptr;
}

bool FoodTable::PutOnTable(const std::shared_ptr<Order>& order, engine::Ref<engine::Transform> dropPos) {
    if (!order) {
        engine::Log::warning("FoodTable '" + sceneObject().name() + "': asked to set down no order; ignored");
        return false;
    }
    engine::SceneObject* dish = order->foodInstance.get();
    // The same dish set down again (a repeated arrival at the counter) stays where it is, recorded once.
    if (dish) {
        for (const auto& [pos, weak] : occupiedPos_) {
            const auto co = weak.lock();
            // The dish object is compared, not the order, because each successful set-down creates
            // a new record.
            if (co && co->foodInstance.get() == dish) {
                engine::Log::warning("FoodTable '" + sceneObject().name() + "': dish '" + dish->name() +
                                     "' is already on counter position " + PosName(pos.get()) +
                                     "; not set down twice");
                // The dish keeps its first spot, so the reservation made for the repeated arrival
                // is given up. If the dish stands on A and arrives again with B reserved, B
                // returns to the free list, unless it is already listed, occupied or not one of
                // this counter's positions.
                Erase(reservedPos_, dropPos.get());
                if (dropPos && dropPos.get() != pos.get() && IsCounterPos(dropPos.get()) &&
                    !Holds(foodAvailablePosList, dropPos.get()) && !IsPosOccupied(dropPos.get()))
                    foodAvailablePosList.push_back(dropPos);
                return true;
            }
        }
    }
    if (!dropPos || IsPosOccupied(dropPos.get())) {
        // No spot, or a spot another dish already stands on: one position never holds two dishes, so the
        // dish goes to the first free position instead.
        engine::Log::warning("FoodTable '" + sceneObject().name() + "': counter position " + PosName(dropPos.get()) +
                             (dropPos ? " already holds a dish" : " is missing") + "; using a free one");
        if (dropPos) Erase(reservedPos_, dropPos.get());
        // The replacement comes back reserved, so from here on it is treated like a spot the chef
        // had reserved itself.
        dropPos = GetAvailablePos();
        if (!dropPos) {
            engine::Log::warning("FoodTable '" + sceneObject().name() +
                                 "': no free counter position; the dish was not set down");
            return false;
        }
    }
    Erase(reservedPos_, dropPos.get());
    // Set down on a position that was still listed free: it is taken now and can no longer be handed out.
    Erase(foodAvailablePosList, dropPos.get());

    if (dish) {
        dish->transform().setParent(dropPos.get(), true);
        // A zero local position puts the dish at the origin of its new parent, wherever the chef
        // was holding it.
        dish->transform().setLocalPosition(engine::Vec3(0.0f));
    } else {
        engine::Log::warning("FoodTable '" + sceneObject().name() + "': the order set down on " +
                             PosName(dropPos.get()) + " has no dish object");
    }

    // The record must be in both lists before the event is raised: a listener may give it a
    // customer, claim it or pick it up during the raise, and PickFood looks for the occupied
    // entry.
    auto cooked = std::make_shared<CookedOrder>(*order, dropPos);
    cookedOrderList.push_back(cooked);
    SoundController::Play(*this, "dish");
    occupiedPos_.emplace_back(dropPos, cooked);
    FoodSetOnChefTableEvent.raise(cooked);
    return true;
}

std::shared_ptr<CookedOrder> FoodTable::TakeFromTable() {
    // Searches in set-down order but passes over dishes without a customer, so a newer dish that
    // has one can go out first.
    for (std::size_t i = 0; i < cookedOrderList.size(); ++i) {
        std::shared_ptr<CookedOrder> co = cookedOrderList[i];
        if (!co) continue;
        // A dish whose customer left is not skipped: it becomes spare and goes straight on to the
        // search for a new customer below.
        if (co->customer && !StillWaiting(co->customer)) {
            engine::Log::warning("FoodTable '" + sceneObject().name() +
                                 "': the customer of a dish on the counter has left; the dish is spare now");
            co->customer = nullptr;
        }
        if (co->customer) {
            // Only the list entry goes; the position stays in occupiedPos_ until PickFood. From
            // here the caller's pointer may be all that keeps the record alive.
            cookedOrderList.erase(cookedOrderList.begin() + static_cast<std::ptrdiff_t>(i));
            return co;
        }
        // A spare dish: the first chef cooking the same dish for a waiting customer hands that customer over;
        // the chef's own dish will then arrive without a customer.
        if (ChefManager* manager = chefManager.get()) {
            for (const auto& chefRef : manager->chefsList) {
                Chef* chef = chefRef.get();
                if (!chef || !chef->orderToCook) continue;
                Order& cooking = *chef->orderToCook;
                // Two empty references would compare equal, so the order must also name a dish.
                if (cooking.orderedFood.get() != co->cookedFood.get() || !cooking.orderedFood) continue;
                if (!StillWaiting(cooking.customer)) continue;
                // The customer moves from one record to the other, so only one dish is delivered.
                // If a spare soup stands here while a chef cooks soup for customer A, A gets this
                // soup and the chef's becomes the spare.
                co->customer = cooking.customer;
                cooking.customer = nullptr;
                cookedOrderList.erase(cookedOrderList.begin() + static_cast<std::ptrdiff_t>(i));
                return co;
            }
        }
    }
    return nullptr;
}

void FoodTable::PickFood(const std::shared_ptr<CookedOrder>& co) {
    if (!co) {
        engine::Log::warning("FoodTable '" + sceneObject().name() + "': asked to pick up no dish; ignored");
        return;
    }
    // Picking up is a claim too: a dish still listed can no longer be given to another waiter.
    std::erase(cookedOrderList, co);

    engine::Transform* pos = co->posAtTable.get();
    // The extra test on `pos` keeps a record without a position from matching an entry whose
    // position no longer exists.
    auto entry = std::find_if(occupiedPos_.begin(), occupiedPos_.end(),
                              [&](const auto& e) { return e.first.get() == pos && pos; });
    // The spot has since been given to another dish; freeing it now would let a chef set a second
    // dish on top.
    if (entry != occupiedPos_.end() && entry->second.lock() != co) {
        engine::Log::warning("FoodTable '" + sceneObject().name() + "': counter position " + PosName(pos) +
                             " holds another dish; it stays taken");
        return;
    }
    // Without an occupied entry the spot is freed only if it belongs to this counter and is
    // neither free nor reserved, since otherwise it would be listed twice or taken from a chef.
    if (entry == occupiedPos_.end()) {
        if (!pos || !IsCounterPos(pos) || IsPosAvailable(pos) || IsPosReserved(pos)) {
            // A second pick-up of the same dish (or a spot that is not the counter's) frees nothing.
            engine::Log::warning("FoodTable '" + sceneObject().name() + "': the dish on " + PosName(pos) +
                                 " was already picked up; nothing freed");
            return;
        }
    } else {
        occupiedPos_.erase(entry);
    }
    // The position is listed before the event is raised, so a listener can reserve it at once.
    foodAvailablePosList.push_back(co->posAtTable);
    SpaceFreedOnCounter.raise();
}
