#include "content/look/ChefWaitingSpot.h"

#include <algorithm>

#include "content/look/FigurePose.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/core/Transform.h"
#include "engine/ui/WorldLabel.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/ChefManager.h"

namespace content {

engine::SceneObject* ChefWaitingSpot::FigureOf(const Chef& chef) {
    for (engine::Transform* c : chef.transform().children())
        if (c->sceneObject().getComponent<FigurePose>()) return &c->sceneObject();
    return nullptr;
}

void ChefWaitingSpot::remapRefs(const engine::CloneMap& map) {
    map.remap(chefs);
    map.remap(badge);
}

engine::SceneObject* ChefWaitingSpot::EnsureFigure(Chef& chef) {
    Figure& known = figures_[&chef];
    if (!known.object && !known.dropped) known.object = FigureOf(chef);
    if (engine::SceneObject* figure = known.object.get()) return figure;
    const ChefManager* manager = chefs.get();
    const Chef* prefab = manager ? manager->chefPrefab.get() : nullptr;
    const engine::SceneObject* original = prefab ? FigureOf(*prefab) : nullptr;
    if (!original) return nullptr;
    engine::SceneObject& copy = sceneObject().scene().world().instantiate(*original, &chef.transform());
    copy.transform().setLocalPosition({0, 0, 0});
    copy.transform().setLocalRotation(engine::math::identity());
    // The copy's looks are the chef's own level models, not the template's.
    if (auto* pose = copy.getComponent<FigurePose>())
        for (std::size_t i = 0; i < pose->variants.size() && i < chef.chefs.size(); ++i)
            if (engine::SceneObject* model = chef.chefs[i].get()) pose->variants[i].animator = model->getComponent<engine::Animator>();
    known.object = &copy;
    known.dropped = false;
    return &copy;
}

void ChefWaitingSpot::Release(Chef& chef) {
    engine::SceneObject* figure = EnsureFigure(chef);
    if (!figure) return;
    figure->transform().setLocalPosition({0, 0, 0});
    figure->transform().setLocalRotation(engine::math::identity());
    if (!figure->activeSelf()) figure->setActive(true);
}

void ChefWaitingSpot::Drop(Chef& chef) {
    Figure& known = figures_[&chef];
    if (known.dropped) return;
    if (!known.object) known.object = FigureOf(chef);
    // Switched off at once, so this very frame draws it no more (the destruction itself comes at the
    // frame's end).
    if (engine::SceneObject* figure = known.object.get()) {
        figure->setActive(false);
        sceneObject().scene().world().destroy(*figure);
    }
    known.object.reset();
    known.dropped = true;
}

void ChefWaitingSpot::lateUpdate() {
    // Who waits now, in roster order: a walk over plain pointers, cheap even for thousands of chefs.
    // Only when that list changes is anything moved, dropped or made.
    now_.clear();
    if (const ChefManager* manager = chefs.get())
        for (const engine::Ref<Chef>& ref : manager->chefsList) {
            Chef* chef = ref.get();
            // Merged-away chefs are hidden; a merging one is flying to the merge point.
            if (chef && chef->sceneObject().activeInHierarchy() && !chef->assignedStove &&
                chef->currentChefState != Chef::ChefState::Merging)
                now_.push_back(chef);
        }
    if (now_ != placed_ || !laidOut_) Arrange();
}

void ChefWaitingSpot::Arrange() {
    laidOut_ = true;
    waiting_ = static_cast<int>(now_.size());
    drawn_ = 0;
    const engine::Quat facing = engine::math::fromEuler({0, facingYaw, 0});
    for (std::size_t i = 0; i < now_.size(); ++i) {
        Chef& chef = *now_[i];
        if (i >= static_cast<std::size_t>(kVisible)) {
            // Not drawn: the figure goes (no renderer of it listed, posed or sent to the GPU, no objects
            // kept for it), made again if the chef comes to be seen.
            Drop(chef);
            continue;
        }
        engine::SceneObject* figure = EnsureFigure(chef);
        if (!figure) continue;
        ++drawn_;
        if (!figure->activeSelf()) figure->setActive(true);
        const engine::Vec3 spot = first + step * static_cast<float>(i);
        engine::Transform& t = figure->transform();
        t.setPosition({spot.x, chef.transform().position().y + spot.y, spot.z});
        t.setRotation(facing);
    }
    // Chefs that stopped waiting (a stove came free, a merge took them) get their figures back on them.
    if (!placed_.empty()) {
        const std::unordered_set<const Chef*> still(now_.begin(), now_.end());
        const ChefManager* manager = chefs.get();
        for (Chef* chef : placed_) {
            if (still.count(chef)) continue;
            // Only a chef still on the roster (the roster owns them and keeps them to the scene's end).
            const bool onRoster = manager && std::any_of(manager->chefsList.begin(), manager->chefsList.end(),
                                                         [&](const engine::Ref<Chef>& c) { return c.get() == chef; });
            if (onRoster) Release(*chef);
        }
    }
    placed_ = now_;
    ShowMatAndBadge();
}

void ChefWaitingSpot::ShowMatAndBadge() {
    if (engine::WorldLabel* label = badge.get()) {
        const int hidden = waiting_ - drawn_;
        engine::SceneObject& o = label->sceneObject();
        if (o.activeSelf() != (hidden > 0)) o.setActive(hidden > 0);
        if (hidden > 0) {
            const std::string text = "+" + std::to_string(hidden);
            if (label->text != text) label->text = text;
        }
    }
}

}  // namespace content
