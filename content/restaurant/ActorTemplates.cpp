/*
 * Builds the template objects that dishes, customers, chefs and waiters are cloned from, and reads
 * the menu and walking figures they need. MenuContent::Read checks data/menu.json against the
 * known models, and LoadActorTemplates passes the result to one builder per kind of actor. The
 * menu is built before the customer, which is handed it. Finished templates are registered in the
 * world's resources under fixed paths and the result is loaded back from there, so a first call
 * and a later one end in the same steps. Inside a builder, components are wired together by
 * pointers to parts of the same template.
 */
#include "content/restaurant/ActorTemplates.h"

#include <string>

#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"
#include "content/look/EffectLooks.h"
#include "content/look/Figure.h"
#include "content/look/FigurePose.h"
#include "content/look/ModelAttach.h"
#include "content/look/ModelLibrary.h"
#include "content/restaurant/ActorAnimations.h"
#include "content/restaurant/RestaurantLayout.h"
#include "content/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLook.h"
#include "engine/ui/WorldSpaceCanvas.h"
#include "game/data/GameDataCheck.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/Food.h"
#include "game/restaurant/FoodMenu.h"
#include "game/restaurant/Waiter.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec3;

// Makes a child that belongs to the template of `parent`, placed in the parent's local space. The
// children have to be templates too, hence createTemplate rather than createObject.
SceneObject& part(engine::World& w, const std::string& name, SceneObject& parent, const Vec3& local) {
    SceneObject& o = w.createTemplate(name, &parent.transform());
    o.transform().setLocalPosition(local);
    return o;
}

// Acceleration and turning are shared by all three kinds of actor through the menu file, while the
// agent type and speed differ by caller. The radius of 0.3 equals that of the colliders the
// builders add, so keep the two in step.
engine::NavMeshAgent& agentOn(SceneObject& o, const MenuContent& f, int agentType, float speed) {
    auto& agent = o.addComponent<engine::NavMeshAgent>();
    agent.agentTypeID = agentType;
    agent.speed = speed;
    agent.acceleration = f.agentAcceleration;
    agent.angularSpeed = f.agentAngularSpeed;
    agent.radius = 0.3f;
    return agent;
}

// The status bubble over an actor's head: a white speech bubble with the dish picture and a filling bar,
// drawn as a world-space canvas that follows the actor. A customer's bar is its patience, coloured from
// green to red as it runs out; a chef's is the cooking progress.
engine::Ref<engine::Transform> bubble(engine::World& w, SceneObject& root, engine::Image*& picture, engine::Image*& bar,
                                      bool patience) {
    // `picture` and `bar` are outputs: both are set by the time this returns, and the caller
    // stores them on its actor. The returned transform is the canvas root, which shows or hides
    // the whole bubble.
    const UiKit& kit = UiKit::Get();
    // The pivot is the middle of the rectangle, so `offset` runs from the anchor to the centre of
    // the element, not to its edge.
    auto rectOn = [](SceneObject& o, engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset) -> engine::RectTransform& {
        auto& r = o.addComponent<engine::RectTransform>();
        r.anchorAt(anchor, size, offset);
        r.pivot = {0.5f, 0.5f};
        return r;
    };
    SceneObject& canvas = part(w, "Canvas", root, {0, 2.4f, 0});
    auto& canvasRect = canvas.addComponent<engine::RectTransform>();
    // With the pivot at the bottom middle, the bubble stands on the point 2.4 above the actor and
    // grows upwards. At 0.009 units per pixel, 150 by 176 pixels come to 1.35 by about 1.58 world
    // units.
    canvasRect.sizeDelta = {150, 176};
    canvasRect.pivot = {0.5f, 0};
    canvas.addComponent<engine::WorldSpaceCanvas>().unitsPerPixel = 0.009f;
    auto& back = canvas.addComponent<engine::Image>();
    back.color = kit.bubble;
    back.raycastTarget = false;
    auto& backLook = canvas.addComponent<engine::UiLook>();
    backLook.cornerRadius = 44;
    backLook.outlineWidth = 5;
    backLook.outlineColor = kit.cardOutline;
    SceneObject& pic = part(w, "FoodImage", canvas, {0, 0.25f, 0});
    // Centred 64 below the top edge and 112 high, the picture covers 8 to 120 of the canvas's 176
    // pixels. The bar's holder, 30 high and centred 26 above the bottom, covers 135 to 165, which
    // leaves 15 between them.
    rectOn(pic, {0.5f, 1}, {112, 112}, {0, -64});
    picture = &pic.addComponent<engine::Image>();
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    SceneObject& holder = part(w, "TimerHolder", canvas, {0, -0.2f, 0});
    rectOn(holder, {0.5f, 0}, {124, 30}, {0, 26});
    auto& track = holder.addComponent<engine::Image>();
    track.color = kit.plate;
    track.raycastTarget = false;
    holder.addComponent<engine::UiLook>().cornerRadius = 15;
    SceneObject& fill = part(w, "TimerBar", holder, {0, 0, 0});
    auto& fillRect = fill.addComponent<engine::RectTransform>();
    fillRect.stretch();
    // Stretched over the holder and then 8 smaller each way, the bar keeps a rim of 4 on every
    // side: 116 by 22 inside 124 by 30. The corner radii, 15 and 11, are half of those heights and
    // give round ends, so change them together with the sizes.
    fillRect.sizeDelta = {-8, -8};
    bar = &fill.addComponent<engine::Image>();
    bar->type = engine::Image::Type::Filled;
    bar->color = patience ? kit.patienceFull : kit.primary;
    bar->raycastTarget = false;
    auto& barLook = fill.addComponent<engine::UiLook>();
    barLook.cornerRadius = 11;
    if (patience) {
        barLook.tintByFill = true;
        barLook.fillFull = kit.patienceFull;
        barLook.fillHalf = kit.patienceHalf;
        barLook.fillEmpty = kit.patienceEmpty;
    }
    // Hidden in the template, so a fresh clone has no bubble until its canvas is activated.
    canvas.setActive(false);
    return &canvas.transform();
}

// Makes one template per dish, in the order of the menu file. The menu refers to the Food
// components on those templates, so they must live as long as the menu is used.
std::shared_ptr<FoodMenu> buildMenu(engine::World& w, const MenuContent& f) {
    auto menu = std::make_shared<FoodMenu>();
    for (const MenuContent::Dish& dish : f.dishes) {
        SceneObject& t = w.createTemplate(dish.name);
        Food& food = t.addComponent<Food>();
        food.index = dish.index;
        food.chefLevelRequired = dish.chefLevelRequired;
        food.orderSprite = dish.sprite;
        // The dish's name doubles as the model's name, which MenuContent::Read has already
        // checked.
        AttachModel(w, t, dish.name);
        menu->foodMenuList.emplace_back(&food);
    }
    return menu;
}

// Root, agent and animator come first because the Customer component, the bubble and the figure
// are wired to them.
Customer& buildCustomer(engine::World& w, const MenuContent& f, const std::shared_ptr<FoodMenu>& menu) {
    SceneObject& root = w.createTemplate("Customer");
    auto& agent = agentOn(root, f, kDiningAgents, f.customerSpeed);
    // A height of 1.8 centred at 0.9 puts the bottom of the capsule at the actor's feet.
    root.addComponent<engine::CapsuleCollider>(0.3f, 1.8f, engine::CapsuleAxis::Y, Vec3{0, 0.9f, 0});
    auto& anim = root.addComponent<engine::Animator>(CustomerAnimations());
    Customer& c = root.addComponent<Customer>();
    c.moveSpeed = agent.speed;
    c.eatTime = f.customerEatSeconds;
    c.agent = &agent;
    c.anim = &anim;
    c.foodMenu = menu;
    engine::Image* picture = nullptr;
    engine::Image* bar = nullptr;
    c.canvas = bubble(w, root, picture, bar, true);
    picture->sceneObject().setActive(false);
    // The bar's parent is the holder with the track, so track and bar are hidden together. Picture
    // and timer are switched off apart from the canvas: activating the canvas alone shows an empty
    // bubble.
    bar->sceneObject().transform().parent()->sceneObject().setActive(false);
    c.foodImage = picture;
    c.foodTimerImage = bar;
    FigurePose& pose = BuildFigure(w, root, FigureWithBody("CustomerBody"), &anim);
    pose.customer = &c;
    // The tint needs the renderers sorted by what they show: the body is the shirt, the legs are
    // the trousers, head and arms are skin. A new figure part must be added to one of these lists
    // to be tinted.
    auto& tint = pose.sceneObject().addComponent<FigureTint>();
    auto rendererOf = [](engine::Transform* t) { return t->sceneObject().getComponent<engine::MeshRenderer>(); };
    tint.shirt = {rendererOf(pose.body.get())};
    tint.trousers = {rendererOf(pose.legL.get()), rendererOf(pose.legR.get())};
    tint.skin = {rendererOf(pose.head.get()), rendererOf(pose.armL.get()), rendererOf(pose.armR.get())};
    // The name picks the effect's look as well as naming the object. Both effects are inactive and
    // do not play on enable, so activating the object is not enough: the effect must also be
    // played.
    for (const char* n : {"AngryPuff", "AngrySteam"}) {
        SceneObject& ps = part(w, n, root, {0, 2.0f, 0});
        auto& fx = ps.addComponent<engine::ParticleEffect>();
        fx.playOnEnable = false;
        fx.duration = 1.2f;
        DressEffect(w, ps, n);
        ps.setActive(false);
        c.angryPs.emplace_back(&fx);
    }
    return c;
}

Chef& buildChef(engine::World& w, const MenuContent& f) {
    SceneObject& root = w.createTemplate("Chef");
    Chef& chef = root.addComponent<Chef>();
    auto& agent = agentOn(root, f, kKitchenAgents, 2.0f);  // the level's speed is set when the chef is made
    chef.agent = &agent;
    root.addComponent<engine::SphereCollider>(0.3f, Vec3{0, 0.5f, 0});
    chef.carryPos = &part(w, "CarryPos", root, {0, 1.0f, 0.4f}).transform();
    engine::Image* picture = nullptr;
    engine::Image* bar = nullptr;
    chef.canvas = bubble(w, root, picture, bar, false);
    chef.foodImage = picture;
    chef.foodTimerImage = bar;
    // Cooking progress starts from nothing, unlike a customer's patience bar.
    bar->setFillAmount(0);
    // Every level has its own look; only the model of the chef's level is shown.
    const auto animations = ChefAnimations();
    // One figure under the chef dresses as the level model the chef shows (see FigurePose variants).
    FigureStyle style = FigureWithBody("ChefBody1");
    style.hat = "ChefHat1";
    // No animator is given here because every level model has its own; the pose gets them through
    // `variants` below.
    FigurePose& pose = BuildFigure(w, root, style, nullptr);
    auto& library = w.subsystem<ModelLibrary>();
    pose.bodyRenderer = pose.body->sceneObject().getComponent<engine::MeshRenderer>();
    // The hat is found by name among the head's direct children, so it must keep the name "Hat"
    // and its place for the level's hat mesh to reach it.
    for (engine::Transform* c : pose.head->children())
        if (c->sceneObject().name() == "Hat") pose.hatRenderer = c->sceneObject().getComponent<engine::MeshRenderer>();
    // The level models carry the scale and the animator, while the meshes go to the pose. Scale
    // grows by 0.05 a level, from 0.95 at level 1 to 1.15 at level 5. The list is in level order,
    // so level 1 is entry 0, and ChefBody1 to 5 and ChefHat1 to 5 must be in the model library.
    for (int level = 1; level <= 5; ++level) {
        SceneObject& model = part(w, "ChefModelLv" + std::to_string(level), root, {0, 0, 0});
        model.transform().setLocalScale(Vec3(0.9f + 0.05f * static_cast<float>(level)));
        auto& modelAnim = model.addComponent<engine::Animator>(animations);
        const std::string n = std::to_string(level);
        pose.variants.push_back({&modelAnim, library.mesh(w, "ChefBody" + n), library.mesh(w, "ChefHat" + n)});
        model.setActive(false);
        chef.chefs.emplace_back(&model);
    }
    return chef;
}

Waiter& buildWaiter(engine::World& w, const MenuContent& f) {
    SceneObject& root = w.createTemplate("Waiter");
    auto& agent = agentOn(root, f, kDiningAgents, f.waiterSpeed);
    root.addComponent<engine::SphereCollider>(0.3f, Vec3{0, 0.5f, 0});
    auto& anim = root.addComponent<engine::Animator>(WaiterAnimations());
    Waiter& waiter = root.addComponent<Waiter>();
    waiter.agent = &agent;
    waiter.anim = &anim;
    // The carry point is also the parent of the tray, so moving it moves dish and tray together.
    SceneObject& carry = part(w, "CarryPos", root, {0, 1.1f, 0.45f});
    waiter.carryPos = &carry.transform();
    BuildFigure(w, root, FigureWithBody("WaiterBody"), &anim);
    // The tray is always in hand, just under where a dish is carried.
    AttachModel(w, carry, "Tray", {0, -0.03f, 0}, 0, "Tray");
    return waiter;
}

}  // namespace

// Checks each dish while reading it, so that the builders can use names and ranges without testing
// them again.
MenuContent MenuContent::Read(const ContentFile& f, const ModelsContent& models) {
    MenuContent out;
    const nlohmann::json& dishes = f.at("dishes");
    if (!dishes.is_array() || dishes.empty()) f.fail("dishes", "must list at least one dish");
    for (std::size_t i = 0; i < dishes.size(); ++i) {
        const ContentFile d = f.element("dishes", i);
        Dish dish;
        dish.name = d.text("name");
        // index picks an entry of the five per-dish economy lists; a required level past the highest
        // chef level could never be cooked (0: any chef).
        dish.index = d.integer("index", 1, GameDataCheck::kLevels);
        dish.chefLevelRequired = d.integer("chefLevelRequired", 0, GameDataCheck::kLevels);
        dish.sprite = d.text("sprite");
        // Each dish is drawn by the model of its name; a name without one is this file's fault.
        if (!models.file.at("models").contains(dish.name))
            d.fail("name", "\"" + dish.name + "\" is not a model of data/models.json");
        out.dishes.push_back(std::move(dish));
    }
    out.customerSpeed = f.positive("actors.customerSpeed");
    out.customerEatSeconds = f.number("actors.customerEatSeconds", 0.5f, 120);
    out.agentAcceleration = f.positive("actors.agentAcceleration");
    out.agentAngularSpeed = f.positive("actors.agentAngularSpeed");
    out.waiterSpeed = f.positive("actors.waiterSpeed");
    return out;
}

const MenuContent& MenuContent::Of(LoadedContent& content) {
    // ModelsContent::Of is called as an argument, so the models are loaded before Read compares
    // the dish names with them.
    return content.once<MenuContent>(
        [](LoadedContent& c) { return Read(c.file("data/menu.json"), ModelsContent::Of(c)); });
}

ActorTemplates LoadActorTemplates(engine::World& world) {
    engine::Resources& res = world.resources();
    // The customer's path stands for the whole set: the four entries are registered together, and
    // one must not be registered elsewhere on its own.
    if (!res.has("Actors/Customer")) {
        const MenuContent& f = MenuContent::Of(LoadedContent::Of(world));
        auto menu = buildMenu(world, f);
        res.registerAsset<FoodMenu>("Data/FoodMenu", [menu] { return menu; });
        Customer& customer = buildCustomer(world, f, menu);
        Chef& chef = buildChef(world, f);
        Waiter& waiter = buildWaiter(world, f);
        // The lambda captures the component on the template, not the local reference, so it stays
        // valid after this function returns for as long as the template lives.
        res.registerTemplate("Actors/Customer", [&customer](engine::World&) -> SceneObject& { return customer.sceneObject(); });
        res.registerTemplate("Actors/Chef", [&chef](engine::World&) -> SceneObject& { return chef.sceneObject(); });
        res.registerTemplate("Actors/Waiter", [&waiter](engine::World&) -> SceneObject& { return waiter.sceneObject(); });
    }
    ActorTemplates t;
    t.menu = res.loadAsset<FoodMenu>("Data/FoodMenu");
    t.customer = res.loadTemplate("Actors/Customer")->getComponent<Customer>();
    t.chef = res.loadTemplate("Actors/Chef")->getComponent<Chef>();
    t.waiter = res.loadTemplate("Actors/Waiter")->getComponent<Waiter>();
    return t;
}

}  // namespace content
