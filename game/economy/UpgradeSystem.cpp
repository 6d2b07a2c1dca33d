/*
 * Carries out upgrades by handing them to the chef and restaurant managers, and answers whether
 * one is possible now. Do and CanDo pick the method by kind. Apart from the income upgrade, which
 * is done right here, success is judged by what the manager's call left behind: a chef returned, a
 * merge running, or a count in the shared game record that rose.
 */
#include "game/economy/UpgradeSystem.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/io/Log.h"
#include "game/data/GlobalVariables.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/ChefManager.h"
#include "game/restaurant/RestarauntManager.h"
#include "game/restaurant/Stove.h"

void UpgradeSystem::start() {
    // Without a record the authored income stays.
    if (const auto& data = GlobalVariables::GameData) income = data->income;
}

bool UpgradeSystem::Do(UpgradeKind kind) {
    switch (kind) {
    case UpgradeKind::Chef: return AddChef();
    case UpgradeKind::Merge: return MergeChef();
    case UpgradeKind::Kitchen: return UpgradeKitchen();
    case UpgradeKind::Restaurant: return UpgradeRestaurant();
    case UpgradeKind::Income: return UpgradeIncome();
    }
    return false;
}

bool UpgradeSystem::CanDo(UpgradeKind kind) const {
    switch (kind) {
    case UpgradeKind::Chef: return CanAddChef();
    case UpgradeKind::Merge: return CanMergeChef();
    case UpgradeKind::Kitchen: return CanUpgradeKitchen();
    case UpgradeKind::Restaurant: return CanUpgradeRestaurant();
    case UpgradeKind::Income: return CanUpgradeIncome();
    }
    return false;
}

bool UpgradeSystem::CanAddChef() const {
    const ChefManager* m = chefManager.get();
    return m && m->chefPrefab && m->ChefPurchaseOpen();
}

bool UpgradeSystem::CanMergeChef() const {
    ChefManager* m = chefManager.get();
    if (!m) return false;
    // A merge runs from its start until the merged chef has landed; the chefs in it are Merging.
    const bool running = m->mergeRunning() || std::any_of(m->chefsList.begin(), m->chefsList.end(), [](const engine::Ref<Chef>& c) {
        return c && c->currentChefState == Chef::ChefState::Merging;
    });
    return !running && m->MergeOpen() && m->CanMergeAny(ChefManager::kMinChefLevel);
}

bool UpgradeSystem::CanUpgradeKitchen() const {
    const RestarauntManager* r = restarauntManager.get();
    const auto& data = GlobalVariables::GameData;
    if (!r || !data) return false;
    // currKitchenStoves is the index of the last open stove, so -1 stands for none and makes stove
    // 0 the next. With 4 stoves and a value of 3, next is 4, past the end, and the answer is no.
    // The slot must also hold a stove.
    const int next = data->currKitchenStoves + 1;
    return next >= 0 && static_cast<std::size_t>(next) < r->stovelist.size() &&
           r->stovelist[static_cast<std::size_t>(next)];
}

bool UpgradeSystem::CanUpgradeRestaurant() const {
    const RestarauntManager* r = restarauntManager.get();
    const auto& data = GlobalVariables::GameData;
    if (!r || !data) return false;
    // The size is made signed before 1 is taken off, so an empty list gives -1 instead of wrapping
    // to a huge number, and -1 < -1 refuses. With 11 tables, 9 is the last value that still allows
    // another.
    return data->currResTables >= -1 && data->currResTables < static_cast<int>(r->tablelist.size()) - 1;
}

bool UpgradeSystem::AddChef() {
    ChefManager* m = chefManager.get();
    if (!m) {
        engine::Log::error("UpgradeSystem: no chef manager; no chef added");
        return false;
    }
    const bool bought = m->BuyChef(1) != nullptr;
    // Runs whether or not a chef was bought.
    m->SaveChefData();
    return bought;
}

bool UpgradeSystem::MergeChef() {
    ChefManager* m = chefManager.get();
    if (!m) {
        engine::Log::error("UpgradeSystem: no chef manager; no merge");
        return false;
    }
    // Refusing while a merge is under way is what lets mergeRunning below speak for the merge
    // started here.
    if (!CanMergeChef()) return false;
    m->MergeChef2();
    return m->mergeRunning();
}

bool UpgradeSystem::UpgradeKitchen() {
    RestarauntManager* r = restarauntManager.get();
    const auto& data = GlobalVariables::GameData;
    if (!r) {
        engine::Log::error("UpgradeSystem: no restaurant manager; no kitchen upgrade");
        return false;
    }
    // Read before the call, so the return can tell a stove that opened (3 to 4, true) from a call
    // that changed nothing (3 to 3, false). Without a record the result is false.
    const int before = data ? data->currKitchenStoves : 0;
    r->UpgradeKitchen();
    return data && data->currKitchenStoves > before;
}

bool UpgradeSystem::UpgradeRestaurant() {
    RestarauntManager* r = restarauntManager.get();
    const auto& data = GlobalVariables::GameData;
    if (!r) {
        engine::Log::error("UpgradeSystem: no restaurant manager; no restaurant upgrade");
        return false;
    }
    const int before = data ? data->currResTables : 0;
    r->UpgradeRestaraunt();
    return data && data->currResTables > before;
}

bool UpgradeSystem::UpgradeIncome() {
    // The step is added, not multiplied: 1.0 becomes 1.1, then 1.2. The running value rises and
    // the upgrade counts as done even when there is no record to write it to.
    income += 0.1f;
    if (const auto& data = GlobalVariables::GameData) {
        data->income = income;
        data->currIncomeLevel += 1;
    }
    return true;
}

void UpgradeSystem::remapRefs(const engine::CloneMap& map) {
    map.remap(chefManager);
    map.remap(restarauntManager);
}
