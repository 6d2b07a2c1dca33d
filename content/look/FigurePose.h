#pragma once
// Poses a figure made of rigid parts (body, head, arms, legs) from the state its animator is in and the
// time spent there: walking swings arms and legs, idling breathes, cooking stirs, carrying holds the arms
// out, sitting bends the legs, eating lifts a hand to the mouth, an angry customer stomps and a paid,
// happy one hops. Purely cosmetic: it reads the animator and the customer, and moves only its own parts,
// so it poses them only when a frame is drawn (a draw preparer), never in frames nobody sees.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/DrawPreparer.h"
#include "engine/render/RenderHandles.h"

#include <vector>

namespace engine {
class Animator;
class MeshRenderer;
}
class Customer;

namespace content {

enum class FigurePoseKind { Idle, Walk, Cook, Carry, Put, Sit, Eat, Angry, Happy };

// The pose of an animator state (unknown states stand idle).
FigurePoseKind PoseForState(std::string_view state);

// Joint angles in degrees (pitch: positive swings a limb backwards) and the body's lift in metres.
struct FigurePoseValues {
    float bodyLift = 0, bodyPitch = 0, bodyYaw = 0;
    float headPitch = 0, headRoll = 0;
    float armLPitch = 0, armRPitch = 0, armLRoll = 0, armRRoll = 0;
    float legLPitch = 0, legRPitch = 0;
};

// `seconds` is the time in the state, `cycle` its normalized time (walk cycles follow the walk speed).
FigurePoseValues ComputePose(FigurePoseKind kind, float seconds, float cycle);

class FigurePose : public engine::Behaviour<FigurePose>, public engine::DrawPreparer {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<Customer> customer;  // a customer's mood overrides its walk: angry or happy
    engine::Ref<engine::Transform> body, head, armL, armR, legL, legR;
    // Where the parts rest (their joints), set when the figure is built.
    engine::Vec3 bodyRest{0}, headRest{0}, armLRest{0}, armRRest{0}, legLRest{0}, legRRest{0};

    // A figure that can look several ways (a chef's levels): one variant per object the game shows or
    // hides. The first active variant drives the pose with its animator and dresses the figure with its
    // body and hat, at its object's scale. One set of parts serves all, so a chef is seven objects, not
    // seven per level.
    struct Variant {
        engine::Ref<engine::Animator> animator;
        engine::MeshHandle body, hat;
    };
    std::vector<Variant> variants;
    float baseScale = 1.0f;  // the figure's own scale, times the variant's
    engine::Ref<engine::MeshRenderer> bodyRenderer, hatRenderer;

    FigurePoseKind currentPose() const;
    // The variant shown now (-1: none, or no variants).
    int currentVariant() const;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void prepareDraw() override;
    void remapRefs(const engine::CloneMap& map) override;
};

}  // namespace content
