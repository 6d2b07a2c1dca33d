/*
 * Each drawn frame, prepareDraw picks the shown variant, turns the animator's state name and the
 * customer's mood into a pose kind, computes joint angles from that kind and two clocks, and
 * writes them to the part transforms as offsets from their rest positions. The state mapping and
 * the angle maths are free functions without state, so the same inputs give the same pose. What
 * prepareDraw writes back to the component is the animator ref, which follows the active variant
 * and which currentPose then reads. Enabling enrols the figure for drawing; disabling or
 * destroying it takes it out again.
 */
#include "content/look/FigurePose.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/restaurant/Customer.h"

namespace content {

namespace {

constexpr float kTau = 2.0f * engine::math::kPi;

// Starts from the rest position, not the current one, so offsets do not add up from frame to
// frame. An empty part is skipped, so a figure may lack some of them.
void place(engine::Transform* t, const engine::Vec3& rest, const engine::Vec3& offset, const engine::Vec3& euler) {
    if (!t) return;
    t->setLocalPosition(rest + offset);
    t->setLocalRotation(engine::math::fromEuler(euler));
}

}  // namespace

FigurePoseKind PoseForState(std::string_view state) {
    if (state == "Walk") return FigurePoseKind::Walk;
    // Matches any name that begins with Cook. A shorter name is safe here: substr from 0 returns
    // what there is and does not throw.
    if (state.substr(0, 4) == "Cook") return FigurePoseKind::Cook;
    if (state == "Carry" || state == "Pick") return FigurePoseKind::Carry;
    if (state == "Drop") return FigurePoseKind::Put;
    if (state == "Sit" || state == "Seated") return FigurePoseKind::Sit;
    if (state == "Eat") return FigurePoseKind::Eat;
    return FigurePoseKind::Idle;  // Idle, Stand and anything new
}

// Fields that a case leaves alone stay 0, so each result is a whole pose and nothing lingers from
// the kind before it.
FigurePoseValues ComputePose(FigurePoseKind kind, float seconds, float cycle) {
    FigurePoseValues p;
    // One cycle is one turn of the sine: at cycle 0.25 the walking left leg is at 35 degrees and
    // the right at -35, and at 0.75 they have swapped. Cycles past 1 simply repeat.
    const float phase = cycle * kTau;
    const float s = std::sin(phase);
    switch (kind) {
    case FigurePoseKind::Idle:
        p.bodyLift = 0.015f * std::sin(seconds * 2.6f);
        p.headPitch = 2.0f * std::sin(seconds * 1.3f);
        // The left roll runs from -6 to -2 degrees and the right arm mirrors it, in time with the
        // body's lift.
        p.armLRoll = -4.0f - 2.0f * std::sin(seconds * 2.6f);
        p.armRRoll = -p.armLRoll;
        break;
    case FigurePoseKind::Walk:
        p.legLPitch = 35.0f * s;
        p.legRPitch = -35.0f * s;
        // Each arm swings against the leg on its own side, hence the opposite signs.
        p.armLPitch = -30.0f * s;
        p.armRPitch = 30.0f * s;
        // The absolute cosine lifts the body twice per cycle: highest as the legs pass each other,
        // lowest at full stride.
        p.bodyLift = 0.04f * std::abs(std::cos(phase));
        p.bodyYaw = 5.0f * s;
        break;
    case FigurePoseKind::Cook:
        // Both hands at the pan, stirring in small circles; the head follows the pan.
        p.armLPitch = -70.0f + 10.0f * std::sin(seconds * 8.0f);
        p.armRPitch = -75.0f + 12.0f * std::cos(seconds * 8.0f);
        p.armRRoll = 10.0f * std::sin(seconds * 8.0f);
        p.headPitch = 12.0f;
        p.bodyPitch = 6.0f;
        p.bodyLift = 0.01f * std::sin(seconds * 8.0f);
        break;
    case FigurePoseKind::Carry:
        // Arms held out in front under the dish; the legs keep walking.
        p.armLPitch = p.armRPitch = -80.0f;
        p.armLRoll = 6.0f;
        p.armRRoll = -6.0f;
        p.legLPitch = 30.0f * s;
        p.legRPitch = -30.0f * s;
        p.bodyLift = 0.03f * std::abs(std::cos(phase));
        break;
    case FigurePoseKind::Put: {
        // Clamped because putting down happens once: the arms go from -80 to -50 degrees and stay
        // there if the state runs on, while the body bows to 12 degrees halfway and is upright
        // again at the end.
        const float t = engine::math::clamp01(cycle);
        p.armLPitch = p.armRPitch = -80.0f + 30.0f * t;
        p.bodyPitch = 12.0f * std::sin(t * engine::math::kPi);
        break;
    }
    case FigurePoseKind::Sit:
        p.legLPitch = p.legRPitch = -85.0f;
        p.armLPitch = p.armRPitch = -30.0f;
        p.headPitch = 3.0f * std::sin(seconds * 1.5f);
        break;
    case FigurePoseKind::Eat:
        p.legLPitch = p.legRPitch = -85.0f;
        p.armLPitch = -35.0f;
        // The right hand goes from the plate to the mouth and back, twice a second.
        p.armRPitch = -60.0f - 70.0f * (0.5f + 0.5f * std::sin(seconds * 2.0f * kTau));
        p.armRRoll = -15.0f;
        p.headPitch = 8.0f + 6.0f * std::sin(seconds * 2.0f * kTau);
        break;
    case FigurePoseKind::Angry:
        // Stomping: short hard steps, fists raised, head shaking.
        p.legLPitch = 20.0f * s;
        p.legRPitch = -20.0f * s;
        // Unlike the walk, the lift peaks when the legs are furthest apart.
        p.bodyLift = 0.08f * std::abs(s);
        p.armLPitch = p.armRPitch = -150.0f + 15.0f * s;
        p.armLRoll = 20.0f;
        p.armRRoll = -20.0f;
        p.headRoll = 10.0f * std::sin(seconds * 14.0f);
        p.headPitch = 10.0f;
        break;
    case FigurePoseKind::Happy:
        // Hopping along with both arms up.
        p.legLPitch = 30.0f * s;
        p.legRPitch = -30.0f * s;
        p.bodyLift = 0.18f * std::abs(std::sin(seconds * 6.0f));
        p.armLPitch = p.armRPitch = -160.0f;
        p.armLRoll = 25.0f + 10.0f * std::sin(seconds * 12.0f);
        p.armRRoll = -p.armLRoll;
        p.headPitch = -10.0f;
        break;
    }
    return p;
}

FigurePoseKind FigurePose::currentPose() const {
    const engine::Animator* a = animator.get();
    const FigurePoseKind fromState = a ? PoseForState(a->currentStateName()) : FigurePoseKind::Idle;
    // Sitting and eating win over the mood, so a customer marked as leaving is not posed on its
    // feet while its animator still has it seated. With no animator the base pose is Idle, but the
    // mood still applies.
    if (const Customer* c = customer.get(); c && c->IsLeaving() && fromState != FigurePoseKind::Sit &&
                                             fromState != FigurePoseKind::Eat) {
        if (c->currentCustomerState == Customer::CustomerState::AngryLeave) return FigurePoseKind::Angry;
        if (c->currentCustomerState == Customer::CustomerState::EatLeave) return FigurePoseKind::Happy;
    }
    return fromState;
}

// The lowest index wins when several variants are active, and a variant whose animator ref is
// empty is passed over.
int FigurePose::currentVariant() const {
    for (std::size_t i = 0; i < variants.size(); ++i)
        if (const engine::Animator* a = variants[i].animator.get(); a && a->sceneObject().activeInHierarchy())
            return static_cast<int>(i);
    return -1;
}

void FigurePose::onEnable() { enrollForDraw(sceneObject().scene().world()); }
void FigurePose::onDisable() { leaveDraw(); }
void FigurePose::onDestroy() { leaveDraw(); }

void FigurePose::prepareDraw() {
    if (!variants.empty()) {
        const int v = currentVariant();
        // Set before the early return, so a figure with no active variant shrinks to nothing while
        // its own object stays enabled. The scale is worked out afresh from baseScale each time,
        // so it does not compound.
        transform().setLocalScale(v < 0 ? engine::Vec3(0) : baseScale * variants[static_cast<std::size_t>(v)].animator->transform().localScale());
        if (v < 0) return;
        const Variant& shown = variants[static_cast<std::size_t>(v)];
        // Must come before currentPose and the clock reads below, which go through this ref and
        // would otherwise follow the variant shown before.
        animator = shown.animator;
        if (engine::MeshRenderer* r = bodyRenderer.get()) r->mesh = shown.body;
        if (engine::MeshRenderer* r = hatRenderer.get()) r->mesh = shown.hat;
    }
    const engine::Animator* a = animator.get();
    const FigurePoseKind kind = currentPose();
    float seconds = a ? a->stateTime() : 0.0f;
    float cycle = a ? a->normalizedTime() : 0.0f;
    if (kind == FigurePoseKind::Angry || kind == FigurePoseKind::Happy) {
        // The mood outlasts the state it started in: let it run on the object's own clock.
        seconds = a ? a->stateTime() : 0.0f;
        // A mood's step cycle lasts half a second whatever the length of the animator state: 0.25
        // seconds in gives cycle 0.5.
        cycle = seconds / 0.5f;
    }
    const FigurePoseValues p = ComputePose(kind, seconds, cycle);
    place(body.get(), bodyRest, {0, p.bodyLift, 0}, {p.bodyPitch, p.bodyYaw, 0});
    // Head and arms take the body's lift so that they bob with it, and the head turns with its
    // yaw. The legs get no lift and only swing about their rest joints.
    place(head.get(), headRest, {0, p.bodyLift, 0}, {p.headPitch, p.bodyYaw, p.headRoll});
    place(armL.get(), armLRest, {0, p.bodyLift, 0}, {p.armLPitch, 0, p.armLRoll});
    place(armR.get(), armRRest, {0, p.bodyLift, 0}, {p.armRPitch, 0, p.armRRoll});
    place(legL.get(), legLRest, {0, 0, 0}, {p.legLPitch, 0, 0});
    place(legR.get(), legRRest, {0, 0, 0}, {p.legRPitch, 0, 0});
}

// Lets a copied figure refer to its own parts instead of the source's. An object ref added to the
// class needs a line here too; mesh handles are not object refs and stay as they are.
void FigurePose::remapRefs(const engine::CloneMap& map) {
    map.remap(animator);
    map.remap(customer);
    for (auto* r : {&body, &head, &armL, &armR, &legL, &legR}) map.remap(*r);
    for (Variant& v : variants) map.remap(v.animator);
    map.remap(bodyRenderer);
    map.remap(hatRenderer);
}

}  // namespace content
