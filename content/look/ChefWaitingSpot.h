#pragma once
// Where the chefs that have no stove are seen to wait: the mat at the back of the kitchen (part of the
// kitchen floor's look, RestaurantLook) on which the first
// kVisible of them (in roster order) stand side by side facing the room, and a count badge ("+12") for
// the rest, whose figures are taken off them altogether (no renderer listed, posed or drawn, and the
// figure's objects gone) and made again from the chef template's figure once they are to be seen. Purely
// a look: the chefs stay where the game keeps them (their root and everything the simulation reads),
// only their figures are moved onto the mat, dropped or made again, and a chef that gets a stove walks
// off with its figure back on it, so dumps and state hashes are untouched. A roster of thousands thus
// draws like a roster of a few.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

class Chef;
class ChefManager;

namespace engine {
class WorldLabel;
}

namespace content {

class ChefWaitingSpot : public engine::Behaviour<ChefWaitingSpot> {
public:
    static constexpr int kVisible = 8;
    // The row, from where chefs are made: behind the back row of stoves, clear of them, from the right
    // wall towards the middle; and the mat the row stands on (drawn with the kitchen floor).
    static constexpr engine::Vec3 kFirstFromSpawn{1.3f, 0, 2.6f};
    static constexpr engine::Vec3 kStep{-0.65f, 0, 0};
    static constexpr float kMatDepth = 0.9f;
    static engine::Vec3 FirstFor(const engine::Vec3& chefSpawn) { return chefSpawn + kFirstFromSpawn; }
    static float MatLength() { return -kStep.x * (kVisible - 1) + 0.8f; }
    static engine::Vec3 MatCentreFor(const engine::Vec3& chefSpawn) {
        return FirstFor(chefSpawn) + kStep * (0.5f * (kVisible - 1));
    }

    engine::Ref<ChefManager> chefs;
    engine::Vec3 first{0};        // where the first waiting chef stands (world)
    engine::Vec3 step = kStep;    // from one to the next
    float facingYaw = 180;        // degrees about up: towards the dining room and the camera
    engine::Ref<engine::WorldLabel> badge;  // "+N" for those not drawn

    // Chefs waiting now, and of them the ones drawn on the mat (the tests, the window's figures).
    int waiting() const { return waiting_; }
    int drawn() const { return drawn_; }

    void lateUpdate() override;
    void remapRefs(const engine::CloneMap& map) override;

    // The figure of a chef (its posed model, the object every renderer of the chef hangs from).
    static engine::SceneObject* FigureOf(const Chef& chef);
    // The chef's figure, made again from the template's when it was dropped.
    engine::SceneObject* EnsureFigure(Chef& chef);

private:
    void Arrange();
    void ShowMatAndBadge();
    void Release(Chef& chef);
    void Drop(Chef& chef);

    std::vector<Chef*> now_;     // waiting this frame, in roster order
    std::vector<Chef*> placed_;  // as arranged last
    bool laidOut_ = false;
    int waiting_ = 0;
    int drawn_ = 0;
    struct Figure {
        engine::Ref<engine::SceneObject> object;  // found once per chef
        bool dropped = false;                     // taken off (not drawn) until it is to be seen
    };
    std::unordered_map<const Chef*, Figure> figures_;
};

}  // namespace content
