#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace component_cast_test {
namespace {

class Shape : public Behaviour<Shape> {};
class Box : public Behaviour<Box, Shape> {};
// Derives in plain C++: its type info is Shape's, only its dynamic class tells it apart.
class Crate : public Box {};
class Label : public Behaviour<Label> {};
struct Clickable {
    virtual ~Clickable() = default;
};
class Button : public Behaviour<Button>, public Clickable {};
// The Component part sits behind another base, so the cast moves the pointer.
struct Tally {
    virtual ~Tally() = default;
    int counted = 7;
};
class Counter : public Tally, public Behaviour<Counter> {
public:
    int own = 11;
};

// Classes that are no Shape, more of them than the cast remembers.
template <int N>
class Filler : public Behaviour<Filler<N>> {};

template <int... N>
void addFillers(SceneObject& o, std::integer_sequence<int, N...>) {
    (o.addComponent<Filler<N>>(), ...);
}

}  // namespace

// The answers stay those of dynamic_cast however often the same classes are asked about and in whatever
// order, the remembered "not a T" never hides a class that is one.
TEST(ComponentCast, FindsExactlyWhatDynamicCastFinds) {
    World world;
    SceneObject& o = world.createObject("o");
    addFillers(o, std::make_integer_sequence<int, 24>());
    o.addComponent<Label>();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(o.getComponent<Shape>(), nullptr);
        EXPECT_EQ(o.getComponent<Box>(), nullptr);
        EXPECT_NE(o.getComponent<Label>(), nullptr);
        EXPECT_EQ(o.getComponent<Clickable>(), nullptr);
    }
    Crate& crate = o.addComponent<Crate>();
    Box& box = o.addComponent<Box>();
    Button& button = o.addComponent<Button>();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(o.getComponent<Shape>(), &crate);  // the first that is one, a subclass of a subclass
        EXPECT_EQ(o.getComponent<Box>(), &crate);
        EXPECT_EQ(o.getComponent<Crate>(), &crate);
        EXPECT_EQ(o.getComponents<Shape>(), (std::vector<Shape*>{&crate, &box}));
        EXPECT_EQ(o.getComponent<Clickable>(), static_cast<Clickable*>(&button));
        EXPECT_EQ(o.getComponent<Component>(), o.components().front().get());
    }
    // A Box is remembered as no Crate; a Crate, whose type info is Box's, must still be found.
    SceneObject& pile = world.createObject("pile");
    pile.addComponent<Box>();
    Crate& second = pile.addComponent<Crate>();
    for (int round = 0; round < 3; ++round) EXPECT_EQ(pile.getComponent<Crate>(), &second);
    // Found again through the remembered distance, each object's own parts.
    std::vector<Counter*> counters;
    for (int i = 0; i < 3; ++i) {
        SceneObject& holder = world.createObject("holder");
        holder.addComponent<Label>();
        counters.push_back(&holder.addComponent<Counter>());
        counters.back()->own = i;
    }
    for (int round = 0; round < 2; ++round)
        for (Counter* counter : counters) {
            SceneObject& holder = counter->sceneObject();
            EXPECT_EQ(holder.getComponent<Counter>(), counter);
            ASSERT_NE(holder.getComponent<Tally>(), nullptr);
            EXPECT_EQ(holder.getComponent<Tally>(), static_cast<Tally*>(counter));
            EXPECT_EQ(holder.getComponent<Tally>()->counted, 7);
        }
    world.destroy(crate);
    world.step(0.01f);
    EXPECT_EQ(o.getComponent<Shape>(), &box);
    EXPECT_EQ(o.getComponent<Crate>(), nullptr);
    EXPECT_EQ(o.getComponents<Filler<3>>().size(), 1u);
}

}  // namespace component_cast_test
