/*
 * Assembles a figure from library models and records each part's transform and rest position in a
 * FigurePose, which needs both to move the parts from their joints. FigureTint works separately:
 * on waking it draws colours for its groups of renderers, which must already point at the figure's
 * own parts.
 */
#include "content/look/Figure.h"

#include "content/look/FigurePose.h"
#include "content/look/LookData.h"
#include "content/look/ModelAttach.h"
#include "engine/anim/Animator.h"
#include "engine/core/CloneMap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fx/CosmeticRandom.h"
#include "engine/render/MeshRenderer.h"

namespace content {

FigurePose& BuildFigure(engine::World& world, engine::SceneObject& owner, const FigureStyle& style,
                        engine::Animator* animator) {
    auto& lib = world.subsystem<ModelLibrary>();
    engine::SceneObject& model = MakeChild(world, owner, "Model");
    auto& pose = model.addComponent<FigurePose>();
    // Figures are drawn a little larger than the agents that carry them, so they read at phone size.
    pose.baseScale = style.scale * lib.figureScale();
    // The pose keeps the same value as baseScale, so the two agree from the start.
    model.transform().setLocalScale(engine::Vec3(pose.baseScale));
    pose.animator = animator;
    // Attaches one model at a joint and returns its transform; the first name is the object's, the
    // second the model's.
    auto part = [&](const std::string& name, const std::string& mesh, engine::SceneObject& parent,
                    const engine::Vec3& at) -> engine::Transform& {
        engine::MeshRenderer& r = AttachModel(world, parent, mesh, at, 0, name);
        return r.sceneObject().transform();
    };
    const engine::Vec3 hip = lib.joint("hip"), shoulder = lib.joint("shoulder");
    pose.bodyRest = lib.joint("body");
    pose.headRest = lib.joint("neck");
    // The library gives joints for the right side only, and the left mirrors them: a hip at x 0.1
    // puts the left leg at -0.1.
    pose.legLRest = {-hip.x, hip.y, hip.z};
    pose.legRRest = hip;
    pose.armLRest = {-shoulder.x, shoulder.y, shoulder.z};
    pose.armRRest = shoulder;
    pose.body = &part("Body", style.body, model, pose.bodyRest);
    engine::Transform& head = part("Head", style.head, model, pose.headRest);
    pose.head = &head;
    // The hat hangs from the head, not the model root, so it follows the head's movements; its
    // joint is measured from the head.
    if (!style.hat.empty()) part("Hat", style.hat, head.sceneObject(), lib.joint("hatOnHead"));
    pose.armL = &part("ArmL", style.arm, model, pose.armLRest);
    pose.armR = &part("ArmR", style.arm, model, pose.armRRest);
    pose.legL = &part("LegL", style.leg, model, pose.legLRest);
    pose.legR = &part("LegR", style.leg, model, pose.legRRest);
    return pose;
}

void FigureTint::awake() {
    const LookData& look = LoadLookData();
    engine::Random& rng = sceneObject().scene().world().subsystem<engine::CosmeticRandom>().random();
    // Draws one index per group, so both sleeves match the shirt when they share its list. A group
    // with parts needs at least one colour to choose from, and renderers that are gone are
    // skipped.
    auto pick = [&](const std::vector<engine::Color>& colors, std::vector<engine::Ref<engine::MeshRenderer>>& parts,
                    int& index) {
        index = rng.range(0, static_cast<int>(colors.size()));
        for (auto& r : parts)
            if (engine::MeshRenderer* m = r.get()) m->tint = colors[static_cast<std::size_t>(index)];
    };
    // The order of these calls fixes which random draw goes to which group; swapping them changes
    // the colours a given seed produces.
    pick(look.customerShirts, shirt, shirtIndex);
    pick(look.customerTrousers, trousers, trousersIndex);
    pick(look.customerSkins, skin, skinIndex);
}

// A cloned figure starts with references to the template's renderers. They are redirected to the
// clone's own parts here, or waking would tint the wrong figure.
void FigureTint::remapRefs(const engine::CloneMap& map) {
    map.remapAll(shirt);
    map.remapAll(trousers);
    map.remapAll(skin);
}

}  // namespace content
