#pragma once
// Owns the kitchen staff: the roster of chefs, the stoves no chef owns, handing queued orders to idle
// chefs, retrying chefs that hold a finished dish when counter space frees up, merging three chefs of one
// level into one of the next level, and the visibility of the add-chef and merge buttons. The chefs per
// level are written into the game record after every purchase and merge.
//
// Start-up order: this manager rebuilds the saved chefs in its start() (after the save controller's first
// frame has loaded the record), and first asks every expansion wired to it that has not handed its stoves
// over yet to do so (RestarauntManager::ActivateUnlockedStoves runs once), so the rebuilt chefs find the
// stoves whatever the creation order. Should stoves still reach stoveList later by a direct append, every frame hands any
// stove lying in stoveList to the earliest stoveless chef, so no chef is left without a stove that exists.
#include <memory>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

class Chef;
class GameData;
class FoodMenu;
class FoodTable;
class Order;
class OrderManager;
class Stove;

class ChefManager : public engine::Behaviour<ChefManager> {
public:
    static constexpr int kMinChefLevel = 1;
    static constexpr int kMaxChefLevel = 5;
    // Stoveless level-1 chefs from which the add-chef button hides.
    static constexpr int kMaxIdleStarterChefs = 3;
    // Depth of the merge point in front of the main camera, at the centre of its screen.
    static constexpr float kMergeDepth = 10.0f;

    // The roster, in creation order.
    std::vector<engine::Ref<Chef>> chefsList;
    // The chefs of the merge in progress, in roster order.
    std::vector<engine::Ref<Chef>> mergableChefList;
    // Stoves no chef owns, in the order they became free.
    std::vector<engine::Ref<Stove>> stoveList;
    engine::Ref<FoodTable> foodTable;
    engine::Ref<engine::Transform> chefMergeEndPos;
    engine::Ref<engine::Transform> chefSpawnPos;
    engine::Ref<OrderManager> orderManager;
    std::shared_ptr<FoodMenu> foodMenu;
    // The chef template.
    engine::Ref<Chef> chefPrefab;
    bool enableMergeButton = true;

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void remapRefs(const engine::CloneMap& map) override;

    // Creates a chef of that level (1 to 5); returns it, or null when there is no template.
    Chef* BuyChef(int level);
    // Writes the chefs per level into the game record.
    void SaveChefData();
    // Brings a record about to be saved to the roster as it will be once a running merge has landed.
    void CompleteMergeForSave(GameData& written) const;
    // Recounts the roster chefs of one level into the game record.
    void FindCOunt(int level);
    // Gives the chef the first queued order it may take, or lets it wait.
    void AskForNextOrder(Chef& chef);
    // Lets every idle chef with a stove ask for an order.
    void AssignOrderToChef();
    // Hands the first free stove to this chef, if any.
    void AskForAvailableStove(Chef& chef);
    // Gives free stoves to the roster chefs without one, in roster order.
    void AssignAvailableStove();
    void ReturnOrder(std::shared_ptr<Order> order);
    // Starts a merge of the first three chefs of the lowest mergeable level.
    void MergeChef2();
    // Shows the add-chef button while fewer than kMaxIdleStarterChefs level-1 chefs wait without a stove,
    // and hides it otherwise.
    void CheckFreeChef();
    // Whether the add-chef and the merge button are offered: what this manager last decided for each
    // (true before its first decision), whether or not the HUD is there to show it. The upgrade actions
    // refuse what these refuse, so a script cannot buy what a player cannot.
    bool ChefPurchaseOpen() const { return chefButtonShown_; }
    bool MergeOpen() const { return mergeButtonShown_; }
    // The chefs (roster order, not merging) of the lowest level from `level` up to 4 that has three or
    // more; empty when none has.
    std::vector<engine::Ref<Chef>> CanMergeList(int level);
    // Whether CanMergeList(level) would find three.
    bool CanMergeAny(int level) const;
    // Completes a merge; run by the first chef of the merge once its tweens ended. `pos` is unused.
    engine::Routine MergerTween(engine::Vec3 pos);

    void RestarauntManager_onKitchenUpgraded(engine::Ref<Stove> stove);
    void FoodTable_SpaceFreedOnCounter();

    // Whether the start-up rebuild of the saved chefs ran.
    bool chefsRebuilt() const { return rebuilt_; }
    // From the start of a merge until its completion step ran.
    bool mergeRunning() const { return mergeRunning_; }

private:
    void RebuildSavedChefs();
    // Chefs waiting for a stove while one lies free (stoves that arrived outside a hand-out).
    bool StoveWaitsForChef() const;
    engine::Vec3 MergePoint() const;
    void SetButtonVisible(bool merger, bool visible);
    bool OrderAllowed(const Order& order) const;

    bool rebuilt_ = false;
    bool chefButtonShown_ = true;
    bool mergeButtonShown_ = true;
    // From the start of a merge until its completion step ran; a second merge waits for it.
    bool mergeRunning_ = false;
    int mergeFromLevel_ = 0;  // the level of the chefs in the running merge
};
