/*
 * Turns the running game into named 64-bit hashes, using one hasher that is emptied into a part
 * after each piece. Parts() reads the record, the flow and the active actors without changing
 * them, and Combine() folds the list into one number. The order of the add calls is part of the
 * result, so moving one changes the hashes even when the game state is the same.
 */
#include "game/replay/GameStateHash.h"

#include <string>
#include <type_traits>

#include "engine/core/SceneObject.h"
#include "engine/core/StateHasher.h"
#include "engine/core/World.h"
#include "game/data/GameData.h"
#include "game/data/GlobalVariables.h"
#include "game/flow/gamestates/GameStateController.h"
#include "game/flow/gamestates/GameStateDataScriptable.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/CookedOrder.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/Food.h"
#include "game/restaurant/Order.h"
#include "game/restaurant/Waiter.h"

namespace {

// Feeds every field of a record into the hasher, nested records and lists included, names and all: a
// field renamed or moved changes the hash as surely as a value does.
struct RecordFeeder {
    engine::StateHasher& h;

    template <class T>
    void operator()(const char* name, const T& field) {
        h.add(name);
        feed(field);
    }
    template <class T>
    void feed(const T& value) {
        // The order of these tests matters: a string also has size() and begin(), so it must be
        // caught before the list branch, which would feed it character by character.
        if constexpr (requires { value.visitFields(*this); }) {
            value.visitFields(*this);
        } else if constexpr (std::is_same_v<T, std::string>) {
            h.add(std::string_view(value));
        } else if constexpr (requires { value.size(); value.begin(); }) {
            // The length goes in before the items, so that neighbouring lists stay distinct:
            // {1},{2,3} and {1,2},{3} hold the same items in a row but feed different lengths.
            h.add(static_cast<std::uint64_t>(value.size()));
            for (const auto& item : value) feed(item);
        } else {
            h.add(value);
        }
    }
};

// A held order by what it is: the dish and where the customer it is for stands (none: no customer).
void addOrder(engine::StateHasher& h, const Food* dish, const Customer* customer) {
    // Each optional value is preceded by whether it is there, so a missing dish cannot read like a
    // dish with some index.
    h.add(dish != nullptr);
    if (dish) h.add(dish->index);
    h.add(customer != nullptr);
    if (customer) h.add(customer->transform().position());
}

}  // namespace

std::uint64_t GameStateHash::OfRecord(const GameData& data) {
    engine::StateHasher h;
    RecordFeeder feeder{h};
    data.visitFields(feeder);
    return h.digest();
}

std::vector<StatePart> GameStateHash::Parts(engine::World& world) {
    std::vector<StatePart> parts;
    engine::StateHasher h;
    {
        const ::GameData* data = GlobalVariables::GameData.get();
        h.add(data != nullptr);
        if (data) h.add(OfRecord(*data));
        parts.push_back({"record", h.take()});
    }
    {
        h.add(world.activeScene().buildIndex());
        h.add(world.time().timeScale);
        h.add(world.time().time);
        auto* controller = VornGames::GameStatesFactory::GameStateController::Instance.get();
        const bool hasState = controller && controller->GameStateData;
        // The flow part is pushed even without a controller or its data, so the record and the
        // flow keep places 0 and 1 in the list.
        h.add(hasState);
        if (hasState) h.add(static_cast<int>(controller->GameStateData->CurrentGameState));
        parts.push_back({"flow", h.take()});
    }
    // Numbers restart at 1 for each kind and give the place in this pass, not an identity: when
    // customer 1 is no longer active, the former customer 2 is hashed as customer 1.
    int n = 0;
    world.forEachActive<Customer>([&](Customer& c) {
        h.add(c.transform().position());
        h.add(static_cast<int>(c.currentCustomerState));
        const Order* order = c.orderPlaced.get();
        h.add(order != nullptr);
        if (order) addOrder(h, order->orderedFood.get(), order->customer.get());
        parts.push_back({"customer " + std::to_string(++n), h.take()});
    });
    n = 0;
    world.forEachActive<Chef>([&](Chef& c) {
        h.add(c.transform().position());
        h.add(static_cast<int>(c.currentChefState));
        h.add(c.chefLevel);
        const Order* order = c.orderToCook.get();
        h.add(order != nullptr);
        if (order) addOrder(h, order->orderedFood.get(), order->customer.get());
        parts.push_back({"chef " + std::to_string(++n), h.take()});
    });
    n = 0;
    world.forEachActive<Waiter>([&](Waiter& w) {
        h.add(w.transform().position());
        h.add(static_cast<int>(w.currentWaiterState));
        const CookedOrder* dish = w.cookedOrder.get();
        h.add(dish != nullptr);
        if (dish) addOrder(h, dish->cookedFood.get(), dish->customer.get());
        parts.push_back({"waiter " + std::to_string(++n), h.take()});
    });
    return parts;
}

std::uint64_t GameStateHash::Combine(const std::vector<StatePart>& parts) {
    engine::StateHasher h;
    for (const StatePart& p : parts) {
        // The name is hashed with the value, so two parts that swap their hashes still change the
        // total.
        h.add(std::string_view(p.name));
        h.add(p.hash);
    }
    return h.digest();
}
