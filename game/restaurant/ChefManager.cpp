/*
 * Matches chefs, free stoves and queued orders with one another. A chef that gets a stove is
 * offered an order in the same call, so a purchase, a kitchen upgrade or a stove freed by a merge
 * can each lead straight to cooking. The saved per-level counts become a roster at start, and the
 * roster is counted back into the record after the rebuild and after a merge. A merge runs in two
 * halves, MergeChef2 and later MergerTween, joined by mergableChefList, mergeRunning_ and
 * mergeFromLevel_; a save between the halves is adjusted to the finished result.
 */
#include "game/restaurant/ChefManager.h"
#include "game/services/SoundController.h"

#include <algorithm>
#include <string>

#include "engine/io/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "game/data/GlobalVariables.h"
#include "game/data/SaveLoadController.h"
#include "game/flow/MyUiManager.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/FoodMenu.h"
#include "game/restaurant/FoodTable.h"
#include "game/restaurant/Order.h"
#include "game/restaurant/OrderManager.h"
#include "game/restaurant/RestarauntManager.h"
#include "game/restaurant/Stove.h"
#include "game/util/ObjectPooling.h"

namespace {

constexpr std::size_t kLevels = ChefManager::kMaxChefLevel;
// A saved count beyond this is a damaged record, not a roster.
constexpr int kMaxSavedChefsPerLevel = 5000;
// The merged chef waits 0.3 s and then glides for 0.6 s, so it asks for work, and the merge button
// is checked again, about 0.9 s after the three chefs became one.
constexpr float kMergeLandDelay = 0.3f;
constexpr float kMergeLandTime = 0.6f;
constexpr float kMergeLandSpread = 0.1f;

// Places a pooled effect one unit above pos. Without a pool, or when the pool has no object to
// give, the effect is simply skipped.
void PutEffectAbove(const char* pool, const engine::Vec3& pos) {
    ObjectPooling* pools = ObjectPooling::instance.get();
    if (!pools) return;
    if (engine::SceneObject* fx = pools->GetPooledObject(pool))
        fx->transform().setPosition(pos + engine::Vec3{0.0f, 1.0f, 0.0f});
}

template <class T>
void EraseRef(std::vector<engine::Ref<T>>& list, const T* item) {
    // Compares by address and removes the first match, keeping the order of the rest. That order
    // matters for the roster, because earlier chefs are served first with stoves and orders.
    const auto it = std::find_if(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.get() == item; });
    if (it != list.end()) list.erase(it);
}

// A chef without a stove has nowhere to go: its agent and trigger colliders are switched off until it gets
// one, so a roster of thousands of idle chefs costs next to nothing per frame (no contact tests between
// chefs standing on the same spot, no agents to move, no animation to advance).
void StandBy(Chef& chef, bool idle) {
    chef.ActivateAgent(!idle);
    for (engine::Collider* c : chef.sceneObject().getComponents<engine::Collider>()) c->setEnabled(!idle);
    if (engine::Animator* a = chef.anim.get()) a->setEnabled(!idle);
}

// The per-level list of the record, brought to five entries if a damaged record has fewer or more.
std::vector<int32_t>& ChefCounts(GameData& data) {
    // Entries that exist are kept: a record with 4, 2, 1 becomes 4, 2, 1, 0, 0. The returned
    // reference points into the record itself, so writing through it changes the record.
    if (data.chefsListGlobal.size() != kLevels) {
        engine::Log::warning("ChefManager: chefsListGlobal has " + std::to_string(data.chefsListGlobal.size()) +
                             " entries instead of 5; resized");
        data.chefsListGlobal.resize(kLevels, 0);
    }
    return data.chefsListGlobal;
}

}  // namespace

// Each listener is registered with this manager as its owner, which is the key onDisable uses to
// remove them. A listener added here needs its removeOwner there, or it would keep calling through
// the captured pointer.
void ChefManager::onEnable() {
    SaveLoadController::RecordAboutToBeSaved.add([this](GameData& written) { CompleteMergeForSave(written); }, this);
    RestarauntManager::onKitchenUpgraded.add(
        [this](engine::Ref<Stove> stove) { RestarauntManager_onKitchenUpgraded(std::move(stove)); }, this);
    FoodTable::SpaceFreedOnCounter.add([this] { FoodTable_SpaceFreedOnCounter(); }, this);
}

void ChefManager::onDisable() {
    SaveLoadController::RecordAboutToBeSaved.removeOwner(this);
    RestarauntManager::onKitchenUpgraded.removeOwner(this);
    FoodTable::SpaceFreedOnCounter.removeOwner(this);
}

void ChefManager::remapRefs(const engine::CloneMap& map) {
    map.remapAll(chefsList);
    map.remapAll(mergableChefList);
    map.remapAll(stoveList);
    map.remap(foodTable);
    map.remap(chefMergeEndPos);
    map.remap(chefSpawnPos);
    map.remap(orderManager);
    map.remap(chefPrefab);
}

void ChefManager::start() {
    // The expansion normally handed its stoves over in its awake(); make sure of it before the rebuild.
    for (RestarauntManager* expansion : sceneObject().scene().world().findObjectsOfType<RestarauntManager>())
        if (expansion->chefManager.get() == this && !expansion->stovesActivated()) expansion->ActivateUnlockedStoves();
    RebuildSavedChefs();
}

void ChefManager::RebuildSavedChefs() {
    // Set before the record is checked, so update() begins handing out stoves even when no record
    // is loaded.
    rebuilt_ = true;
    const std::shared_ptr<GameData> data = GlobalVariables::GameData;
    if (!data) {
        engine::Log::error("ChefManager: no game record loaded; no chefs rebuilt");
        return;
    }
    // The flag reads the other way round from its name: false means the first start has not been
    // handled yet. Setting it to true makes the free level-1 chef a one-time gift per record.
    if (!data->isFirstStart) {
        data->isFirstStart = true;
        BuyChef(kMinChefLevel);
    }
    const std::vector<int32_t> saved = ChefCounts(*data);
    for (int level = kMinChefLevel; level <= kMaxChefLevel; ++level) {
        int count = saved[static_cast<std::size_t>(level - 1)];
        // A damaged count is brought into range rather than rejected: -3 rebuilds none, 9000
        // rebuilds 5000.
        if (count < 0 || count > kMaxSavedChefsPerLevel) {
            engine::Log::warning("ChefManager: saved count " + std::to_string(count) + " of level " +
                                 std::to_string(level) + " chefs is out of range; " +
                                 (count < 0 ? "none" : std::to_string(kMaxSavedChefsPerLevel)) + " rebuilt");
            count = std::clamp(count, 0, kMaxSavedChefsPerLevel);
        }
        for (int i = 0; i < count; ++i) BuyChef(level);
    }
    // Recounts once the whole roster stands, which brings the gift chef and any clamped counts
    // into the record. A recount inside the loop would overwrite the saved numbers with those of a
    // half-built roster.
    SaveChefData();
}

void ChefManager::update() {
    // The rebuilt_ gate leaves stoves untouched until the rebuild has begun. The check in front of
    // AssignAvailableStove avoids copying the roster on frames with nothing to hand out.
    if (rebuilt_ && StoveWaitsForChef()) AssignAvailableStove();
}

// Works as a latch. While enableMergeButton is set, each fixed step looks for three mergeable
// chefs and keeps the button hidden; once they exist the button is shown and the checks stop. The
// landing of a merged chef sets the flag again.
void ChefManager::fixedUpdate() {
    if (!enableMergeButton) return;
    if (!CanMergeAny(kMinChefLevel)) {
        SetButtonVisible(true, false);
    } else {
        SetButtonVisible(true, true);
        enableMergeButton = false;
    }
}

// ---- roster ----

Chef* ChefManager::BuyChef(int level) {
    if (level < kMinChefLevel || level > kMaxChefLevel) {
        const int used = std::clamp(level, kMinChefLevel, kMaxChefLevel);
        engine::Log::warning("ChefManager: chef level " + std::to_string(level) + " is outside 1..5; level " +
                             std::to_string(used) + " used");
        level = used;
    }
    const Chef* prefab = chefPrefab.get();
    if (!prefab) {
        engine::Log::error("ChefManager: no chef template (chefPrefab); no chef created");
        return nullptr;
    }
    // The manager's own position is the fallback when no spawn point is wired.
    engine::Vec3 spawn = transform().position();
    if (chefSpawnPos)
        spawn = chefSpawnPos->position();
    else
        engine::Log::once(engine::LogLevel::Warning, "ChefManager: no chefSpawnPos; chefs appear at the manager");
    // Shifts the spawn point by 0 to 0.1 units along x and z, so chefs created in a row do not all
    // start on exactly the same point.
    const float r1 = engine::Random::Range(0.0f, 1.0f);
    const float r2 = engine::Random::Range(0.0f, 1.0f);
    spawn += engine::Vec3{0.1f * r1, 0.0f, 0.1f * r2};

    engine::SceneObject& object =
        sceneObject().scene().world().instantiate(prefab->sceneObject(), spawn, engine::math::identity());
    Chef* chef = object.getComponent<Chef>();
    // These fields must be filled before AskForAvailableStove below, because that call can go on
    // to give the chef an order, and the cook time depends on its level.
    chef->chefManager = this;
    chef->chefLevel = level;
    chef->foodTable = foodTable;
    chef->ActivateChefModel(level - 1);
    // Joins the roster before CheckFreeChef, which counts roster entries only.
    chefsList.emplace_back(chef);
    PutEffectAbove("Poof", chef->transform().position());
    AskForAvailableStove(*chef);
    // Comes after ActivateChefModel, which chooses the animator that StandBy switches off.
    // AskForAvailableStove reverses the standby when a stove turns up later.
    if (!chef->assignedStove) StandBy(*chef, true);
    // Runs after the stove request, so a new level-1 chef that got a stove is not counted as idle.
    CheckFreeChef();
    return chef;
}

void ChefManager::FindCOunt(int level) {
    if (level < kMinChefLevel || level > kMaxChefLevel) {
        engine::Log::warning("ChefManager: no chef count for level " + std::to_string(level));
        return;
    }
    const std::shared_ptr<GameData> data = GlobalVariables::GameData;
    if (!data) return;
    const auto count = std::count_if(chefsList.begin(), chefsList.end(), [level](const engine::Ref<Chef>& c) {
        return c && c->chefLevel == level;
    });
    // Levels start at 1 and the list at 0, so the count for level 3 goes into entry 2.
    ChefCounts(*data)[static_cast<std::size_t>(level - 1)] = static_cast<int32_t>(count);
}

void ChefManager::SaveChefData() {
    for (int level = kMinChefLevel; level <= kMaxChefLevel; ++level) FindCOunt(level);
}

// A merge is paid (price and merge level written) when it starts, while its chefs walk together for
// 0.6 s before the roster is recounted: a save in between stores the roster as it will be afterwards.
void ChefManager::CompleteMergeForSave(GameData& written) const {
    if (!mergeRunning_ || mergeFromLevel_ < kMinChefLevel) return;
    // Changes the record passed in, not the roster, so the running merge is undisturbed by the
    // save.
    std::vector<int32_t>& counts = written.chefsListGlobal;
    counts.assign(kLevels, 0);
    // The roster already lacks two of the three merging chefs; the third still has its old level.
    for (const engine::Ref<Chef>& c : chefsList)
        if (c && c->chefLevel >= kMinChefLevel && c->chefLevel <= kMaxChefLevel)
            ++counts[static_cast<std::size_t>(c->chefLevel - 1)];
    const int merged = std::min(mergeFromLevel_ + 1, kMaxChefLevel);
    // Example: five level-2 chefs with a merge running. MergeChef2 took two off the roster, so
    // three are counted; taking off the third merging chef leaves 2, and level 3 gains one. The
    // check keeps the count from going below zero.
    if (counts[static_cast<std::size_t>(mergeFromLevel_ - 1)] > 0) --counts[static_cast<std::size_t>(mergeFromLevel_ - 1)];
    ++counts[static_cast<std::size_t>(merged - 1)];
    if (merged >= written.maxChefLevel) written.maxChefLevel = merged;
}

// ---- stoves ----

void ChefManager::AskForAvailableStove(Chef& chef) {
    if (chef.assignedStove) return;
    // Drops references to stoves that no longer exist, so the front entry taken below is a live
    // one.
    std::erase_if(stoveList, [](const engine::Ref<Stove>& s) { return !s; });
    if (stoveList.empty()) return;
    // The stove moves from the free list to the chef. Keeping both steps together ensures that no
    // second chef is handed the same stove.
    chef.assignedStove = stoveList.front();
    stoveList.erase(stoveList.begin());
    // The chef is woken before it is offered an order, since taking one sends it walking and its
    // agent and colliders must be on by then.
    StandBy(chef, false);
    AskForNextOrder(chef);
}

void ChefManager::AssignAvailableStove() {
    // Loops over a copy because each hand-out runs on into chef and order code, and a change to
    // chefsList there would invalidate the iterators. Once the stoves run out, the remaining calls
    // return at once.
    const std::vector<engine::Ref<Chef>> roster = chefsList;
    for (const auto& ref : roster) {
        Chef* chef = ref.get();
        if (chef && !chef->assignedStove) AskForAvailableStove(*chef);
    }
}

bool ChefManager::StoveWaitsForChef() const {
    // References to vanished stoves do not count as free, otherwise update() would start a
    // hand-out with nothing to give.
    const bool stoveFree = std::any_of(stoveList.begin(), stoveList.end(), [](const auto& s) { return bool(s); });
    if (!stoveFree) return false;
    return std::any_of(chefsList.begin(), chefsList.end(), [](const auto& c) { return c && !c->assignedStove; });
}

// ---- orders ----

bool ChefManager::OrderAllowed(const Order& order) const {
    const Food* dish = order.orderedFood.get();
    if (!dish) return false;
    const std::shared_ptr<GameData> data = GlobalVariables::GameData;
    // Up to one chef in currChefAmount, or without a record, the starter dish is the only one
    // accepted. This goes with Customer::ChooseDish, which picks the first menu entry until a
    // second chef is bought. Orders refused here stay in the queue.
    if (data && data->currChefAmount > 1) return true;
    if (!foodMenu) {
        engine::Log::once(engine::LogLevel::Warning, "ChefManager: no food menu; no starter dish is known");
        return false;
    }
    return dish == foodMenu->StarterFood();
}

void ChefManager::AskForNextOrder(Chef& chef) {
    // A chef that cannot cook (no stove, busy, merging) is not offered anything, so no order leaves the
    // queue without a chef that took it.
    if (!chef.CanTakeOrder()) return;
    OrderManager* queue = orderManager.get();
    if (!queue) {
        engine::Log::once(engine::LogLevel::Warning, "ChefManager: no order manager; chefs get no orders");
        chef.ChangeChefState(Chef::ChefState::Waiting);
        return;
    }
    // Searches from the oldest entry of the list. Orders that are not allowed yet are stepped over
    // and keep their place.
    for (std::size_t i = 0; i < queue->orderList.size(); ++i) {
        const std::shared_ptr<Order> order = queue->orderList[i];
        if (!order || !OrderAllowed(*order)) continue;
        // A refusal ends the search, because it depends on the chef's condition and the next order
        // would be refused as well.
        if (!chef.GoCookFood(order)) break;
        // Looks the order up again instead of erasing at i, so the right entry goes even if
        // GoCookFood caused the queue to change. The local shared_ptr keeps the order alive
        // meanwhile.
        const auto it = std::find(queue->orderList.begin(), queue->orderList.end(), order);
        if (it != queue->orderList.end()) queue->orderList.erase(it);
        return;
    }
    chef.ChangeChefState(Chef::ChefState::Waiting);
}

void ChefManager::AssignOrderToChef() {
    // Asks in roster order, so with one order queued and several idle chefs the earliest chef able
    // to take it gets it.
    const std::vector<engine::Ref<Chef>> roster = chefsList;
    for (const auto& ref : roster) {
        Chef* chef = ref.get();
        if (chef && chef->currentChefState == Chef::ChefState::Waiting && chef->assignedStove)
            AskForNextOrder(*chef);
    }
}

void ChefManager::ReturnOrder(std::shared_ptr<Order> order) {
    if (!order) return;
    if (OrderManager* queue = orderManager.get())
        queue->AddReturnedOrder(std::move(order));
    else
        engine::Log::warning("ChefManager: no order manager to take back an order; the order is lost");
}

// ---- buttons ----

void ChefManager::SetButtonVisible(bool merger, bool visible) {
    (merger ? mergeButtonShown_ : chefButtonShown_) = visible;
    MyUiManager* ui = MyUiManager::instance.get();
    if (!ui) {
        engine::Log::once(engine::LogLevel::Warning, "ChefManager: no HUD registry; chef buttons are left as they are");
        return;
    }
    engine::Button* button = merger ? ui->mergerButton.get() : ui->addButton.get();
    if (!button) {
        engine::Log::once(engine::LogLevel::Warning, merger ? "ChefManager: the HUD registry has no mergerButton"
                                                            : "ChefManager: the HUD registry has no addButton");
        return;
    }
    // Touches the object only on a real change; fixedUpdate may request the same state every step.
    if (button->sceneObject().activeSelf() != visible) button->sceneObject().setActive(visible);
}

void ChefManager::CheckFreeChef() {
    const auto idle = std::count_if(chefsList.begin(), chefsList.end(), [](const engine::Ref<Chef>& c) {
        return c && c->chefLevel == kMinChefLevel && !c->assignedStove;
    });
    SetButtonVisible(false, idle < kMaxIdleStarterChefs);
}

// ---- merging ----

bool ChefManager::CanMergeAny(int level) const {
    // CanMergeList without the list: asked every fixed step while the merge button waits.
    for (int l = std::max(level, kMinChefLevel); l < kMaxChefLevel; ++l) {
        // Starts afresh for each level, as chefs of different levels never add up. The top level
        // is left out because there is no level above it to merge into.
        int found = 0;
        for (const auto& c : chefsList)
            if (c && c->chefLevel == l && c->currentChefState != Chef::ChefState::Merging && ++found >= 3) return true;
    }
    return false;
}

std::vector<engine::Ref<Chef>> ChefManager::CanMergeList(int level) {
    // Must use the same conditions as CanMergeAny, or the button would offer a merge that finds
    // nobody. With two level-1 and four level-2 chefs it returns all four of level 2.
    for (int l = std::max(level, kMinChefLevel); l < kMaxChefLevel; ++l) {
        std::vector<engine::Ref<Chef>> found;
        for (const auto& c : chefsList)
            if (c && c->chefLevel == l && c->currentChefState != Chef::ChefState::Merging) found.push_back(c);
        if (found.size() >= 3) return found;
    }
    return {};
}

engine::Vec3 ChefManager::MergePoint() const {
    engine::World& world = sceneObject().scene().world();
    if (const engine::Camera* camera = engine::Camera::main(world)) {
        // The centre of the screen in whole pixels, kMergeDepth in front of the camera.
        const engine::Vec2 size = camera->screenSize();
        // Integer division drops the half pixel: a height of 1921 gives 960.
        const int halfWidth = static_cast<int>(size.x) / 2;
        const int halfHeight = static_cast<int>(size.y) / 2;
        return camera->screenToWorldPoint(
            engine::Vec3{static_cast<float>(halfWidth), static_cast<float>(halfHeight), kMergeDepth});
    }
    if (const engine::SceneObject* tagged = world.findWithTag(engine::Camera::kMainCameraTag)) {
        engine::Log::once(engine::LogLevel::Warning,
                          "ChefManager: the main camera object has no camera; chefs merge straight in front of it");
        return tagged->transform().position() + tagged->transform().forward() * kMergeDepth;
    }
    engine::Log::once(engine::LogLevel::Warning,
                      "ChefManager: no main camera (tag \"MainCamera\"); chefs merge at chefMergeEndPos");
    return chefMergeEndPos ? chefMergeEndPos->position() : transform().position();
}

void ChefManager::MergeChef2() {
    if (mergeRunning_) {
        engine::Log::warning("ChefManager: a merge is already running; the new merge is ignored");
        return;
    }
    mergableChefList.clear();
    mergableChefList = CanMergeList(kMinChefLevel);
    if (mergableChefList.empty()) return;
    // Set together with the level before any chef moves, so a save from here on is corrected by
    // CompleteMergeForSave and a second call is turned away.
    mergeRunning_ = true;
    mergeFromLevel_ = mergableChefList.front()->chefLevel;
    const engine::Vec3 point = MergePoint();
    // The list may hold more than three chefs. The first three are used, the same ones MergerTween
    // later picks from mergableChefList by index.
    const std::vector<engine::Ref<Chef>> merging(mergableChefList.begin(), mergableChefList.begin() + 3);
    SoundController::Play(*this, "mergeFly");
    for (int index = 2; index >= 0; --index) {
        Chef* chef = merging[static_cast<std::size_t>(index)].get();
        // The agent is switched off before the tween starts, so that the two do not both move the
        // chef.
        chef->ActivateAgent(false);
        chef->TweenToMergePos(point, index);
        SetButtonVisible(true, false);
        // The chef at index 0 stays in the roster because it becomes the merged chef. The other
        // two leave now and so are passed over for stoves, orders and counts while they fly.
        if (index != 0) EraseRef(chefsList, chef);
    }
}

engine::Routine ChefManager::MergerTween(engine::Vec3) {
    CheckFreeChef();
    // A copy, because the loop erases from mergableChefList while it still needs the original
    // indexes.
    const std::vector<engine::Ref<Chef>> merging = mergableChefList;
    for (int index = 2; index >= 0; --index) {
        if (static_cast<std::size_t>(index) >= merging.size()) continue;
        Chef* chef = merging[static_cast<std::size_t>(index)].get();
        if (!chef) continue;
        // Hiding the chef that runs this routine stops it at its next wait, after this step.
        chef->sceneObject().setActive(false);
        if (index == 0) continue;
        if (chef->assignedStove) {
            // The stove goes back to the free list and is handed out again at once. Its former
            // owner has left the roster and cannot get it back, while the chef at index 0 is still
            // listed and can receive it if it has none.
            stoveList.push_back(chef->assignedStove);
            chef->assignedStove = nullptr;
            AssignAvailableStove();
        }
        EraseRef(mergableChefList, chef);
    }

    Chef* merged = merging.empty() ? nullptr : merging.front().get();
    if (merged) {
        merged->sceneObject().setActive(true);
        // Three level-2 chefs give one level-3 chef, shown with the model at index 2.
        merged->chefLevel = std::min(merged->chefLevel + 1, kMaxChefLevel);
        merged->ActivateChefModel(merged->chefLevel - 1);
        // Here the highest level reached never drops. Customer::ChooseDish compares it with each
        // dish's required level, so raising it widens the choice of dishes that can be ordered.
        if (const std::shared_ptr<GameData> data = GlobalVariables::GameData;
            data && merged->chefLevel >= data->maxChefLevel)
            data->maxChefLevel = merged->chefLevel;
        PutEffectAbove("StarPoof", merged->transform().position());
        SoundController::Play(*this, "mergePop");

        const engine::Vec3 end = chefMergeEndPos ? chefMergeEndPos->position() : merged->transform().position();
        const float u1 = engine::Random::Range(-kMergeLandSpread, kMergeLandSpread);
        const float u2 = engine::Random::Range(-kMergeLandSpread, kMergeLandSpread);
        // The landing callback runs long after this step, so it holds references it can test
        // rather than raw pointers; if either object is gone by then, it does nothing.
        const engine::Ref<ChefManager> self(this);
        const engine::Ref<Chef> chefRef(merged);
        engine::tween::move(merged->transform(), engine::Vec3{end.x + u1, 0.0f, end.z + u2}, kMergeLandTime)
            .setDelay(kMergeLandDelay)
            .setLink(*merged)
            .onComplete([self, chefRef] {
                ChefManager* manager = self.get();
                Chef* chef = chefRef.get();
                if (!manager || !chef) return;
                manager->enableMergeButton = true;
                // The state must leave Merging before the next line, because AskForNextOrder turns
                // away a chef that cannot take an order.
                chef->ChangeChefState(Chef::ChefState::Waiting);
                manager->AskForNextOrder(*chef);
            });
        EraseRef(mergableChefList, merged);
    }
    // Counts after the level has risen, so the record receives the final roster: five level-2
    // chefs have become two, plus one of level 3.
    SaveChefData();
    // There is no wait between the level rise and this line. If a save fell in between,
    // CompleteMergeForSave would take off a level-2 chef and add a level-3 chef that the roster
    // already reflects.
    mergeRunning_ = false;
    // The only co_await in the body, and therefore what makes this function a coroutine. All the
    // work is done by now, so it does not matter if the routine is never resumed.
    co_await engine::nextFrame();
}

// ---- listeners ----

void ChefManager::RestarauntManager_onKitchenUpgraded(engine::Ref<Stove> stove) {
    if (!stove) return;
    // When every chef already has a stove, the new one stays in the list until a later chef asks
    // for it.
    stoveList.push_back(std::move(stove));
    AssignAvailableStove();
}

void ChefManager::FoodTable_SpaceFreedOnCounter() {
    const std::vector<engine::Ref<Chef>> roster = chefsList;
    for (const auto& ref : roster) {
        Chef* chef = ref.get();
        // All chefs holding a dish try again, in roster order. DeliverToCounter itself decides
        // whether a position is free, so those that find none go on holding their dish.
        if (chef && chef->currentChefState == Chef::ChefState::CookedWaiting) chef->DeliverToCounter();
    }
}
