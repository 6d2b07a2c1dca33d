// Everything the player sees is drawn: each authored template and restaurant object carries a mesh
// renderer with a real mesh for every visible part.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include <set>
#include "content/GameContent.h"
#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"
#include "content/levels/LevelTemplates.h"
#include "content/look/Figure.h"
#include "content/look/FigurePose.h"
#include "content/look/LookData.h"
#include "content/look/ModelLibrary.h"
#include "content/restaurant/ActorTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "game/data/GlobalVariables.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/Food.h"
#include "game/restaurant/FoodMenu.h"
#include "game/restaurant/Waiter.h"

namespace {

// Depth-first search that tests the root before its descendants, so when a name occurs twice the
// first in child order wins. Returns nullptr when no object in the subtree has the name.
engine::SceneObject* findBelow(engine::SceneObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* c : root.transform().children())
        if (engine::SceneObject* found = findBelow(c->sceneObject(), name)) return found;
    return nullptr;
}

// The object's own renderer or one on a child: it must draw a mesh with triangles.
void expectDrawn(engine::World& world, engine::SceneObject& object, const std::string& label) {
    std::vector<engine::MeshRenderer*> renderers;
    if (auto* own = object.getComponent<engine::MeshRenderer>()) renderers.push_back(own);
    // Only direct children are visited; a renderer two levels down does not count as the object's
    // own drawing.
    for (engine::Transform* c : object.transform().children())
        if (auto* r = c->sceneObject().getComponent<engine::MeshRenderer>()) renderers.push_back(r);
    // A fatal assertion in a void helper leaves only this helper: the failure is recorded and the
    // calling test carries on with its next statement.
    ASSERT_FALSE(renderers.empty()) << label << " has no model";
    const auto& assets = world.subsystem<engine::RenderAssets>();
    for (engine::MeshRenderer* r : renderers) {
        const engine::MeshData* mesh = assets.mesh(r->mesh);
        // Fatal because the triangle check dereferences the mesh.
        ASSERT_NE(mesh, nullptr) << label << ": a renderer without a mesh";
        EXPECT_GT(mesh->triangleCount(), 0u) << label << ": an empty mesh";
        EXPECT_NE(assets.material(r->material), nullptr) << label << ": a renderer without a material";
    }
}

// Looks up each limb by name anywhere below the owner and puts it through expectDrawn, so a part
// may sit at any depth but its renderer must be on it or on a direct child. The first missing part
// ends the check for that figure.
void expectFigure(engine::World& world, engine::SceneObject& owner, const std::string& label, bool hat) {
    std::vector<std::string> parts = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"};
    if (hat) parts.push_back("Hat");
    for (const std::string& part : parts) {
        engine::SceneObject* p = findBelow(owner, part);
        ASSERT_NE(p, nullptr) << label << " has no " << part;
        expectDrawn(world, *p, label + " " + part);
    }
}

TEST(TemplateModelsTest, EveryActorTemplateDrawsEveryPart) {
    engine::World world;
    const content::ActorTemplates t = content::LoadActorTemplates(world);
    expectFigure(world, t.customer->sceneObject(), "Customer", false);
    expectFigure(world, t.waiter->sceneObject(), "Waiter", false);
    engine::SceneObject* tray = findBelow(t.waiter->sceneObject(), "Tray");
    ASSERT_NE(tray, nullptr) << "Waiter has no tray";
    expectDrawn(world, *tray, "Waiter tray");
    // Pins the number of level models, which the variant list below must match.
    ASSERT_EQ(t.chef->chefs.size(), 5u);
    expectFigure(world, t.chef->sceneObject(), "Chef", true);
    // The chef's figure dresses as each of its level models.
    auto* pose = t.chef->sceneObject().getComponentInChildren<content::FigurePose>(true);
    ASSERT_NE(pose, nullptr);
    // Equal sizes are what make it valid to index chefs with a variant's index in the loop.
    ASSERT_EQ(pose->variants.size(), t.chef->chefs.size());
    const auto& assets = world.subsystem<engine::RenderAssets>();
    for (std::size_t level = 0; level < pose->variants.size(); ++level) {
        const auto& v = pose->variants[level];
        // Levels count from 1 while the lists count from 0, so index 0 is reported as chef level
        // 1.
        EXPECT_EQ(v.animator.get(), t.chef->chefs[level]->getComponent<engine::Animator>()) << "chef level " << level + 1;
        // A variant stores mesh handles, not renderers, so expectDrawn cannot take it and the
        // meshes are looked up directly.
        for (engine::MeshHandle h : {v.body, v.hat}) {
            ASSERT_NE(assets.mesh(h), nullptr) << "chef level " << level + 1;
            EXPECT_GT(assets.mesh(h)->triangleCount(), 0u) << "chef level " << level + 1;
        }
    }
    // An empty menu would let the loop below pass without checking a single dish.
    ASSERT_FALSE(t.menu->foodMenuList.empty());
    for (const auto& food : t.menu->foodMenuList) expectDrawn(world, food->sceneObject(), "Dish " + food->name());
}

// Compares each dish's mesh handle with those of the dishes before it, so three dishes make 0 + 1
// + 2 = 3 comparisons. Handles are compared, not geometry.
TEST(TemplateModelsTest, EachDishHasAShapeOfItsOwn) {
    engine::World world;
    const content::ActorTemplates t = content::LoadActorTemplates(world);
    std::vector<engine::MeshHandle> meshes;
    for (const auto& food : t.menu->foodMenuList) {
        auto* r = findBelow(food->sceneObject(), "Model")->getComponent<engine::MeshRenderer>();
        for (engine::MeshHandle other : meshes) EXPECT_NE(r->mesh, other) << food->name() << " shares a model";
        // Added after the comparison, otherwise every dish would clash with itself.
        meshes.push_back(r->mesh);
    }
}

TEST(TemplateModelsTest, AHigherChefLevelWearsATallerHat) {
    engine::World world;
    const content::ActorTemplates t = content::LoadActorTemplates(world);
    const auto& assets = world.subsystem<engine::RenderAssets>();
    auto* pose = t.chef->sceneObject().getComponentInChildren<content::FigurePose>(true);
    ASSERT_NE(pose, nullptr);
    // Starting from zero makes the first hat prove itself too: it must be taller than 0.05. After
    // that each hat must beat the last by more than 0.05, so a 0.20 hat needs a successor above
    // 0.25.
    float previous = 0;
    for (std::size_t level = 0; level < pose->variants.size(); ++level) {
        const engine::MeshData* mesh = assets.mesh(pose->variants[level].hat);
        ASSERT_NE(mesh, nullptr);
        // Measured from the mesh's own bounds, so where the hat sits on the head plays no part.
        const float height = mesh->boundsMax.y - mesh->boundsMin.y;
        EXPECT_GT(height, previous + 0.05f) << "chef level " << level + 1;
        previous = height;
    }
}

TEST(TemplateModelsTest, EveryLevelPropIsDrawn) {
    engine::World world;
    // Has to come before the loadTemplate calls below, which look the levels up by path.
    content::RegisterLevelTemplates(world);
    for (const std::string& name :
         content::LevelsContent::Of(content::LoadedContent::Of(world)).settings.levelResourcePaths) {
        engine::SceneObject* level = world.resources().loadTemplate(content::kLevelPathPrefix + name);
        ASSERT_NE(level, nullptr);
        // The props are taken from the level's first child, so this relies on the surroundings
        // staying first in child order.
        engine::SceneObject& surroundings = level->transform().children().front()->sceneObject();
        for (engine::Transform* prop : surroundings.transform().children())
            expectDrawn(world, prop->sceneObject(), "Level " + name + " prop " + prop->sceneObject().name());
    }
}

// Two worlds built with the same default configuration serve as subject and control: only one of
// them dresses customers, and their main generators are compared at the end.
TEST(TemplateModelsTest, CustomersTakeTheirColoursFromTheCosmeticStreamOnly) {
    engine::World plain;
    engine::World dressed;
    const content::ActorTemplates t = content::LoadActorTemplates(dressed);
    const content::LookData& look = content::LoadLookData();
    std::vector<int> shirts;
    for (int i = 0; i < 12; ++i) {
        engine::SceneObject& c = dressed.instantiate(t.customer->sceneObject());
        auto* tint = c.getComponentInChildren<content::FigureTint>();
        ASSERT_NE(tint, nullptr);
        // Checked before the cast below, where a negative index would turn into a huge unsigned
        // one.
        ASSERT_GE(tint->shirtIndex, 0);
        auto* body = findBelow(c, "Body")->getComponent<engine::MeshRenderer>();
        EXPECT_EQ(body->tint, look.customerShirts[static_cast<std::size_t>(tint->shirtIndex)]);
        shirts.push_back(tint->shirtIndex);
    }
    // The set drops repeats, so at least three different shirts must turn up among the twelve
    // customers.
    EXPECT_GT(std::set<int>(shirts.begin(), shirts.end()).size(), 2u) << "customers look alike";
    // Dressing twelve customers left the world's generator where an untouched world has it.
    EXPECT_EQ(dressed.random().next(), plain.random().next());
}

// The restaurant scene itself, fully expanded.
class OpenedRestaurant : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        // This record is global and outlives a test, so it is cleared both before and after each
        // one.
        GlobalVariables::GameData.reset();
        // The process id keeps test processes running side by side out of each other's directory.
        dataDir = std::filesystem::temp_directory_path() / ("look-test-" + std::to_string(::getpid()));
        // Clears leftovers of an earlier run with the same id, before the world is given the
        // directory.
        std::filesystem::remove_all(dataDir);
        engine::WorldConfig config;
        config.dataDir = dataDir.string();
        world = std::make_unique<engine::World>(config);
        content::ContentOptions options;
        options.fullRecord = true;
        // Content must be registered before the boot scene is loaded from it.
        content::RegisterGameContent(*world, options);
        world->loadSceneNow(content::kBootScene);
        // 240 frames of 1/60 s give the scene four simulated seconds to build itself up.
        for (int i = 0; i < 240; ++i) world->step(1.0f / 60);
    }
    void TearDown() override {
        // The world goes first, while the global record and the data directory it was set up with
        // still exist.
        world.reset();
        GlobalVariables::GameData.reset();
        // With an error code, a failed removal is ignored instead of throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    std::filesystem::path dataDir;
    std::unique_ptr<engine::World> world;
};

TEST_F(OpenedRestaurant, EveryPieceOfTheRoomIsDrawn) {
    int seen = 0;
    world->forEachLiveObject([&](engine::SceneObject& o) {
        const std::string& n = o.name();
        // rfind with position 0 can match only at the start, which makes it a prefix test:
        // "Table2" counts, "SideTable" does not. Names compared with == must match in full.
        const bool piece = n == "DiningFloor" || n == "KitchenFloor" || n == "Counter" || n.rfind("FoodPos", 0) == 0 ||
                           n.rfind("Stove", 0) == 0 || n.rfind("Table", 0) == 0 || n.rfind("Chair", 0) == 0 ||
                           n.rfind("FrontWall", 0) == 0 || n == "LeftKitchenWall" || n == "RightKitchenWall" ||
                           n == "LeftCabinet" || n == "Door";
        // Dish spots on stoves and chairs are places, not things: only the counter's are drawn.
        if (!piece || (n == "FoodPos" )) return;
        ++seen;
        expectDrawn(*world, o, n);
    });
    // Guards against a walk that finds little or nothing and so passes without checking: at least
    // 41 pieces must have been examined.
    EXPECT_GT(seen, 40);
}

}  // namespace
