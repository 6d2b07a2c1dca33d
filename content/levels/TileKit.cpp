/*
 * Builds the car park kit: meshes made in code, a tile template assembled from them, the tile
 * level data read from disk, and the object that holds the editor and generator. Meshes and the
 * material are looked up by name before they are made, so building the template again reuses them.
 * The template carries every look of a tile at once, mostly switched off, and its Tiles component
 * holds pointers to them. Level data is read at registration and handed out from memory
 * afterwards, while a hook passes level names on to the generator.
 */
#include "content/levels/TileKit.h"

#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/io/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/flow/LevelServices.h"
#include "game/tools/tiles/LevelAssetStore.h"
#include "game/tools/tiles/LevelEditor.h"
#include "game/tools/tiles/LevelGenerator.h"
#include "game/tools/tiles/ReadGoogleSheet.h"
#include "game/tools/tiles/Tiles.h"

namespace content {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vec3;

// A tile is one unit square in its own space (the template's scale makes it kTileSize metres wide);
// heights are in metres.
constexpr float kTileSize = 3.0f;
// Turns metres into tile units along x and z. The car's 1.7 m width becomes about 0.567 here, and
// the template's scale of 3 brings it back to 1.7. Heights go without it because the template
// leaves y at 1.
constexpr float kInv = 1.0f / kTileSize;

// In the same order as carNames in BuildTileTemplate, which picks both by one index: change them
// together.
const Color kCarColors[] = {{0.18f, 0.45f, 0.9f}, {0.9f, 0.2f, 0.18f}, {0.55f, 0.25f, 0.78f}, {1.0f, 0.55f, 0.1f}};

engine::MeshData carMesh(const Color& paint) {
    MeshBuilder b;
    const Color glass{0.75f, 0.88f, 0.95f};
    const Color tyre{0.12f, 0.12f, 0.14f};
    b.roundedBox(MeshBuilder::at({0, 0.45f, 0}), {1.7f * kInv, 0.5f, 3.6f * kInv}, 0.08f, paint);
    b.roundedBox(MeshBuilder::at({0, 0.85f, -0.1f * kInv}), {1.5f * kInv, 0.4f, 1.9f * kInv}, 0.08f, glass);
    b.roundedBox(MeshBuilder::at({0, 1.06f, -0.1f * kInv}), {1.45f * kInv, 0.05f, 1.7f * kInv}, 0.02f, paint);
    for (float x : {-0.8f * kInv, 0.8f * kInv})
        for (float z : {-1.15f * kInv, 1.15f * kInv})
            b.cylinder(MeshBuilder::at({x, 0.32f, z}, {0, 0, 90}, {1, kInv, 1}), 0.32f, 0.3f, tyre, 10);
    b.bakeOcclusion(0, 0.4f, 0.35f);
    return b.build();
}

// The slab's top lies at y = 0, and the markings rise 0.01 above it so the two surfaces don't
// flicker against each other. Being 0.98 wide, neighbouring slabs leave a gap of 0.02 tiles, or 6
// cm. Without markings the line colour is unused.
engine::MeshData floorMesh(const Color& base, const Color& line, bool markings) {
    MeshBuilder b;
    b.box(MeshBuilder::at({0, -0.02f, 0}), {0.98f, 0.04f, 0.98f}, base);
    if (markings) {
        for (float x : {-0.47f, 0.47f}) b.box(MeshBuilder::at({x, 0.005f, 0}), {0.03f, 0.01f, 0.8f}, line);
    }
    return b.build();
}

engine::MeshData exitMesh() {
    MeshBuilder b;
    b.box(MeshBuilder::at({0, -0.02f, 0}), {0.98f, 0.04f, 0.98f}, {0.2f, 0.62f, 0.32f});
    // An arrow on the ground pointing out of the car park (+z).
    const std::vector<engine::Vec2> arrow = {{-0.1f, -0.3f}, {0.1f, -0.3f}, {0.1f, 0.05f}, {0.22f, 0.05f},
                                             {0, 0.32f},      {-0.22f, 0.05f}, {-0.1f, 0.05f}};
    // Turning 90 degrees about x lays the outline flat and takes its y to +z, so the tip at y =
    // 0.32 ends up at z = 0.32.
    b.extrusion(MeshBuilder::at({0, 0.01f, 0}, {90, 0, 0}), arrow, 0.02f, {1, 0.95f, 0.85f});
    return b.build();
}

engine::MeshData lockMesh() {
    MeshBuilder b;
    const Color gold{1.0f, 0.8f, 0.15f};
    b.roundedBox(MeshBuilder::at({0, 1.45f, 0}), {0.45f * kInv, 0.38f, 0.2f * kInv}, 0.05f, gold);
    b.cylinder(MeshBuilder::at({-0.14f * kInv, 1.72f, 0}), 0.04f * kInv * 3, 0.22f, {0.8f, 0.8f, 0.85f}, 8);
    b.cylinder(MeshBuilder::at({0.14f * kInv, 1.72f, 0}), 0.04f * kInv * 3, 0.22f, {0.8f, 0.8f, 0.85f}, 8);
    b.box(MeshBuilder::at({0, 1.84f, 0}), {0.36f * kInv, 0.06f, 0.06f * kInv}, {0.8f, 0.8f, 0.85f});
    return b.build();
}

engine::MeshData crateMesh() {
    MeshBuilder b;
    const Color cone{1.0f, 0.45f, 0.1f};
    const Color white{0.97f, 0.97f, 0.97f};
    b.roundedBox(MeshBuilder::at({-0.12f, 0.45f, 0}), {1.0f * kInv, 0.9f, 1.0f * kInv}, 0.04f, {0.72f, 0.5f, 0.28f});
    for (float z : {-0.25f, 0.25f}) {
        b.cone(MeshBuilder::at({0.25f, 0.35f, z}), 0.22f * kInv * 3 * kInv, 0.7f, cone, 10);
        // The band has to be wider than the cone where it sits. At its lower edge, 0.34 m up, the
        // cone's radius is 0.22 * 0.36 / 0.7, about 0.113 m, against the band's 0.12.
        b.cylinder(MeshBuilder::at({0.25f, 0.38f, z}), 0.12f * kInv, 0.08f, white, 10);
    }
    b.bakeOcclusion(0, 0.3f, 0.3f);
    return b.build();
}

engine::MeshData wallMesh() {
    MeshBuilder b;
    // Modelled on the +z side only, with its outer face at 0.48 + 0.02 = 0.5, exactly the tile's
    // edge. The other sides are turned copies.
    b.box(MeshBuilder::at({0, 0.3f, 0.48f}), {1.0f, 0.6f, 0.04f}, {0.85f, 0.82f, 0.78f});
    return b.build();
}

// One material for the whole kit: colours come from the vertices.
engine::MaterialHandle kitMaterial(engine::RenderAssets& assets) {
    if (auto m = assets.findMaterial("tiles/kit")) return m;
    return assets.addMaterial(engine::MaterialDesc{}, "tiles/kit");
}

// The maker runs only when the name is not found, so each shape needs its own name. A plain
// function pointer takes no captures, which is why the cars, whose paint depends on the index,
// repeat this lookup themselves.
engine::MeshHandle kitMesh(engine::RenderAssets& assets, const std::string& name, engine::MeshData (*make)()) {
    if (auto m = assets.findMesh(name)) return m;
    return assets.addMesh(make(), name);
}

engine::SceneObject& child(engine::World& world, engine::SceneObject& parent, const char* name,
                           engine::MeshHandle mesh = {}) {
    engine::SceneObject& o = world.createTemplate(name, &parent.transform());
    o.setActive(false);
    if (mesh) {
        auto& r = o.addComponent<engine::MeshRenderer>();
        r.mesh = mesh;
        r.material = kitMaterial(world.subsystem<engine::RenderAssets>());
    }
    return o;
}

}  // namespace

engine::SceneObject& BuildTileTemplate(engine::World& world) {
    engine::RenderAssets& assets = world.subsystem<engine::RenderAssets>();
    engine::SceneObject& tile = world.createTemplate("Tile");
    tile.transform().setLocalScale({kTileSize, 1, kTileSize});
    Tiles& t = tile.addComponent<Tiles>();
    t.InsideTileModel = &child(world, tile, "InsideTileModel", kitMesh(assets, "tiles/inside", [] {
        return floorMesh({0.36f, 0.37f, 0.4f}, {0.95f, 0.95f, 0.9f}, true);
    }));
    t.OutsideTileModel = &child(world, tile, "OutsideTileModel", kitMesh(assets, "tiles/outside", [] {
        return floorMesh({0.45f, 0.72f, 0.32f}, {}, false);
    }));
    t.ExitTileModel = &child(world, tile, "ExitTileModel", kitMesh(assets, "tiles/exit", exitMesh));
    engine::SceneObject& cars = child(world, tile, "Cars");
    const char* carNames[] = {"BlueCar", "RedCar", "PurpleCar", "OrangeCar"};
    for (int i = 0; i < 4; ++i) {
        const std::string meshName = std::string("tiles/") + carNames[i];
        engine::MeshHandle mesh = assets.findMesh(meshName);
        if (!mesh) mesh = assets.addMesh(carMesh(kCarColors[i]), meshName);
        child(world, cars, carNames[i], mesh);
    }
    t.Cars = &cars.transform();
    engine::SceneObject& walls = child(world, tile, "Walls");
    // The group is on while each wall in it stays off, so switching on a single wall is enough to
    // show it. Cars and Obstacles start with the group off as well.
    walls.setActive(true);
    const engine::MeshHandle wall = kitMesh(assets, "tiles/wall", wallMesh);
    const char* wallNames[] = {"WallNorth", "WallEast", "WallSouth", "WallWest"};
    // Turns about y carry the wall from +z to +x, -z and -x for i = 0 to 3, so the order of the
    // names matters.
    for (int i = 0; i < 4; ++i)
        child(world, walls, wallNames[i], wall).transform().setLocalEulerAngles({0, 90.0f * static_cast<float>(i), 0});
    t.Walls = &walls.transform();
    engine::SceneObject& obstacles = child(world, tile, "Obstacles");
    child(world, obstacles, "Crate", kitMesh(assets, "tiles/crate", crateMesh));
    t.Obstacles = &obstacles.transform();
    t.Lock = &child(world, tile, "Lock", kitMesh(assets, "tiles/lock", lockMesh));
    t.InsideTileModel->setActive(true);
    return tile;
}

void RegisterTileLevels(engine::World& world) {
    // Read once, with the rest of the content: a bad asset is reported now and its level has no grid.
    const std::filesystem::path root(LoadedContent::Of(world).root());
    const LevelAssetStore store(root.string());
    // Editors write only where the user named a folder (--assets): never on their own into the content
    // the game reads, the source tree's included.
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty walk instead of
    // an exception, and no tile levels are registered.
    for (const auto& entry : std::filesystem::directory_iterator(root / LevelAssetStore::kFolder, ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        const engine::ParseResult<LevelData> data = store.Read(name);
        if (!data) engine::Log::warning("Tile level not loaded: " + data.error().text());
        // A failed read is still registered, with a null asset, so the bad file is not read again
        // on request. For a good one, each request gets the same shared data.
        std::shared_ptr<LevelData> kept = data ? std::make_shared<LevelData>(*data) : nullptr;
        world.resources().registerAsset<LevelData>(std::string(LevelAssetStore::kFolder) + "/" + name,
                                                   [kept] { return kept; });
    }
}

engine::SceneObject& BuildTileLevelObject(engine::World& world) {
    engine::SceneObject* tileTemplate = world.resources().loadTemplate("Templates/Tile");
    engine::SceneObject& object = world.createObject("LevelEditor");
    // A car park beside the restaurant, clear of every level's props that has a tile level.
    object.transform().setLocalPosition({-20.0f, 0.02f, -8.0f});
    object.addComponent<LevelEditor>().SampleTile = tileTemplate;
    object.addComponent<LevelGenerator>().SampleTile = tileTemplate;
    object.addComponent<ReadGoogleSheet>();
    // Looks the generator up at each call instead of capturing it, so the hook holds no pointer
    // that could dangle and does nothing when there is no generator. Building another such object
    // replaces the hook.
    LevelServices::LevelEditorHook = [](const std::string& levelName) {
        if (LevelGenerator* generator = LevelGenerator::Instance.get()) generator->SetLevelData(levelName);
    };
    return object;
}

}  // namespace content
