#pragma once
// The counter between kitchen and dining room. Chefs reserve a free position, set the dish down there; a
// waiter takes the dish's record off the list (the claim) and frees the position when it picks the dish up.
// Position cycle: free -> reserved (GetAvailablePos) -> occupied (PutOnTable) -> claimed (TakeFromTable)
// -> free (PickFood). Each step checks the position's current condition, so a position is never held by
// two dishes and a dish is never handed out twice.
#include <memory>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class ChefManager;
class CookedOrder;
class Order;

class FoodTable : public engine::Behaviour<FoodTable> {
public:
    // A dish was added to cookedOrderList (listeners: the order queue, then the waiter manager).
    static inline engine::Event<std::shared_ptr<CookedOrder>> FoodSetOnChefTableEvent;
    // A position went back to foodAvailablePosList (listener: the chef manager).
    static inline engine::Event<> SpaceFreedOnCounter;

    // Every counter position, in authored order.
    std::vector<engine::Ref<engine::Transform>> foodPosList;
    // The free positions: handed out from the front, returned at the back. Filled from foodPosList when
    // the counter is created.
    std::vector<engine::Ref<engine::Transform>> foodAvailablePosList;
    // Dishes on the counter that no waiter has claimed yet, in the order they were set down.
    std::vector<std::shared_ptr<CookedOrder>> cookedOrderList;
    // Whose roster is searched for a chef cooking the same dish for a waiting customer.
    engine::Ref<ChefManager> chefManager;

    void awake() override;
    void remapRefs(const engine::CloneMap& map) override;

    // Reserves the first free position, or returns none (changing nothing) when all are taken.
    engine::Ref<engine::Transform> GetAvailablePos();
    // Sets the order's dish down on a reserved position, records it and raises FoodSetOnChefTableEvent.
    // A position that already holds another dish (or none at all) is replaced by the first free one; the
    // same dish set down twice is recorded once. Returns whether the dish now stands on the counter (false
    // only when no position could take it; the caller keeps the dish then).
    bool PutOnTable(const std::shared_ptr<Order>& order, engine::Ref<engine::Transform> dropPos);
    // The next dish a waiter should deliver, removed from cookedOrderList; none when no dish has (or can be
    // given) a customer.
    std::shared_ptr<CookedOrder> TakeFromTable();
    // The waiter reached the dish: its position is free again and SpaceFreedOnCounter is raised.
    void PickFood(const std::shared_ptr<CookedOrder>& co);

    // True while `pos` is listed as free.
    bool IsPosAvailable(const engine::Transform* pos) const;
    // True while `pos` is handed to a chef that has not set its dish down yet.
    bool IsPosReserved(const engine::Transform* pos) const;
    // True while a dish stands on `pos` (listed or claimed but not yet picked up).
    bool IsPosOccupied(const engine::Transform* pos) const;

private:
    // Fills the free list from foodPosList once, the first time the counter is used after creation.
    void PreparePositions();
    bool IsCounterPos(const engine::Transform* pos) const;
    // Frees positions whose dish record nobody holds any more (let go without a pick-up).
    void ReclaimAbandonedPositions();

    bool positionsPrepared_ = false;
    // Positions handed out by GetAvailablePos and not yet set down on.
    std::vector<engine::Ref<engine::Transform>> reservedPos_;
    // Positions with a dish standing on them (occupied or claimed) and the record of that dish.
    std::vector<std::pair<engine::Ref<engine::Transform>, std::weak_ptr<CookedOrder>>> occupiedPos_;
};
