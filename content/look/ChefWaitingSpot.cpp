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
    map.remap(mat);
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

void ChefWaitingSpot::Release(Placed& placed) {
    Chef* chef = placed.chef.get();
    engine::SceneObject* figure = chef ? EnsureFigure(*chef) : placed.figure.get();
    if (!figure) return;
    figure->transform().setLocalPosition({0, 0, 0});
    figure->transform().setLocalRotation(engine::math::identity());
    if (!figure->activeSelf()) figure->setActive(true);
}

void ChefWaitingSpot::lateUpdate() {
    const ChefManager* manager = chefs.get();
    std::vector<Placed> now;
    waiting_ = 0;
    drawn_ = 0;
    const engine::Quat facing = engine::math::fromEuler({0, facingYaw, 0});
    if (manager) {
        for (const engine::Ref<Chef>& ref : manager->chefsList) {
            Chef* chef = ref.get();
            // Merged-away chefs are hidden; a merging one is flying to the merge point.
            if (!chef || !chef->sceneObject().activeInHierarchy() || chef->assignedStove ||
                chef->currentChefState == Chef::ChefState::Merging)
                continue;
            ++waiting_;
            if (waiting_ > kVisible) {
                // Not drawn: the figure goes (no renderer of it listed, posed or sent to the GPU, no
                // objects kept for it), made again if the chef comes to be seen.
                Figure& known = figures_[chef];
                if (!known.dropped) {
                    if (!known.object) known.object = FigureOf(*chef);
                    if (engine::SceneObject* figure = known.object.get()) sceneObject().scene().world().destroy(*figure);
                    known.object.reset();
                    known.dropped = true;
                }
                now.push_back({chef, nullptr});
                continue;
            }
            engine::SceneObject* figure = EnsureFigure(*chef);
            if (!figure) continue;
            now.push_back({chef, figure});
            {
                ++drawn_;
                if (!figure->activeSelf()) figure->setActive(true);
                const engine::Vec3 spot = first + step * static_cast<float>(waiting_ - 1);
                const engine::Vec3 at{spot.x, chef->transform().position().y + spot.y, spot.z};
                engine::Transform& t = figure->transform();
                if (t.position() != at) t.setPosition(at);
                if (t.rotation() != facing) t.setRotation(facing);
            }
        }
    }
    // Chefs that stopped waiting (a stove came free, a merge took them) get their figures back. The
    // roster's order is the placing order, so both lists are walked side by side.
    std::size_t j = 0;
    for (Placed& p : placed_) {
        const std::size_t from = j;
        while (j < now.size() && now[j].chef.get() != p.chef.get()) ++j;
        if (j == now.size()) {
            Release(p);
            j = from;
        }
    }
    placed_ = std::move(now);

    if (engine::SceneObject* m = mat.get(); m && m->activeSelf() != (waiting_ > 0)) m->setActive(waiting_ > 0);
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
