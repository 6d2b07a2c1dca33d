/*
 * Gives the restaurant's floors, walls, counter and furniture their visible models, and builds the
 * fixed decor with its ground and lights. Furniture is attached by model name, while floors, walls
 * and the counter are drawn by callbacks under a key made from their sizes, so equal pieces share
 * one mesh. The callbacks capture sizes and look colours up by name in the palette they are
 * handed, which lets a theme change redraw them. Most shapes have their origin on the floor line,
 * and the child object is then moved to put it there.
 */
#include "content/look/RestaurantLook.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <string>

#include "content/look/ModelAttach.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Lights.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

using engine::Vec3;

// Six decimals per axis, as in "14.000000x2.000000x0.500000"; sizes that differ by less than that
// can share a key, and so a mesh.
std::string sizeKey(const Vec3& s) {
    return std::to_string(s.x) + "x" + std::to_string(s.y) + "x" + std::to_string(s.z);
}

// A missing name shows as bright magenta in the scene instead of stopping the build, unlike a part
// of an authored model, which fails.
engine::Color colorOf(const Palette& p, const std::string& name) {
    auto it = p.find(name);
    return it == p.end() ? engine::Color(1, 0, 1, 1) : it->second;
}

engine::Color shade(const engine::Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Checked tiles over a floor, with a thin grout line between them for the eye; rows of tiles whose centre
// lies before `tiledFromZ` (local) are the outside pavement instead.
void tiles(engine::MeshBuilder& b, const Palette& p, const Vec3& size, float tile, const char* a, const char* c,
           float tiledFromZ) {
    // The count is rounded and the tile stretched to fit, so no cut tile is left at an edge: 9.4
    // with tiles of 2 gives 5 tiles of 1.88. At least one is laid on a very small floor.
    const int nx = std::max(1, static_cast<int>(std::round(size.x / tile)));
    const int nz = std::max(1, static_cast<int>(std::round(size.z / tile)));
    const float tx = size.x / static_cast<float>(nx), tz = size.z / static_cast<float>(nz);
    const float gap = std::min(tx, tz) * 0.04f;
    // This slab is the grout. Its top lies at -0.01 and the tile tops at 0, so it shows in the
    // gaps just below the surface.
    b.box(engine::MeshBuilder::at({0, -0.06f, 0}), {size.x, 0.1f, size.z}, shade(colorOf(p, c), 0.82f));
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
            const Vec3 at(-size.x / 2 + tx * (static_cast<float>(i) + 0.5f), -0.025f,
                          -size.z / 2 + tz * (static_cast<float>(k) + 0.5f));
            // Judged by the tile's centre, so a tile is wholly inside or wholly outside. Outside
            // tiles keep their full size and close up into one plain surface.
            const bool outside = at.z < tiledFromZ;
            const engine::Color colour = outside ? colorOf(p, "outside") : colorOf(p, (i + k) % 2 ? a : c);
            b.box(engine::MeshBuilder::at(at), {outside ? tx : tx - gap, 0.05f, outside ? tz : tz - gap}, colour);
        }
}

}  // namespace

void DressFloor(engine::World& world, engine::SceneObject& floor, const Vec3& size, bool kitchen, float indoorsFromZ) {
    // The floor's top is where the agents walk: the model's top sits there.
    const float top = size.y * 0.5f;
    // Turns the world z into the floor's own z: a floor at 4 with indoors from -2 gives -6. The
    // floor must therefore be in place, unturned and unscaled, before it is dressed. The value is
    // also part of the key, since floors of equal size can be split at different places.
    const float from = indoorsFromZ - floor.transform().position().z;
    engine::MeshRenderer& r = AttachShape(world, floor,
                                          std::string(kitchen ? "kitchenFloor:" : "diningFloor:") + sizeKey(size) +
                                              std::to_string(from),
                                          [size, kitchen, from](engine::MeshBuilder& b, const Palette& p) {
                                              if (kitchen)
                                                  tiles(b, p, size, 1.0f, "kitchenFloor", "kitchenFloorAlt", from);
                                              else
                                                  tiles(b, p, size, 2.0f, "floor", "floorAlt", from);
                                          });
    r.sceneObject().transform().setLocalPosition({0, top, 0});
    r.castShadows = false;
}

void DressKitchenFloor(engine::World& world, engine::SceneObject& floor, const Vec3& size, const Vec3& matCentre,
                       engine::Vec2 matSize) {
    const float top = size.y * 0.5f;
    // The mat is drawn relative to the floor, so moving the floor afterwards carries the mat along
    // with it.
    const Vec3 mat = matCentre - floor.transform().position();
    std::ostringstream key;
    // The classic locale keeps the key's text the same whatever the global locale is; another one
    // could write decimal commas that blend with the separators.
    key.imbue(std::locale::classic());
    key << "kitchenFloor:" << sizeKey(size) << ":mat" << mat.x << "," << mat.z << "," << matSize.x << "x" << matSize.y;
    engine::MeshRenderer& r = AttachShape(world, floor, key.str(), [size, mat, matSize](engine::MeshBuilder& b, const Palette& p) {
        // No tile centre lies before so low a z, so the whole floor is laid as kitchen tiles.
        tiles(b, p, size, 1.0f, "kitchenFloor", "kitchenFloorAlt", -1e9f);
        // The mat, a hair above the tiles, in the table cloths' colour.
        b.roundedBox(engine::MeshBuilder::at({mat.x, 0.015f, mat.z}), {matSize.x, 0.03f, matSize.y}, 0.12f,
                     colorOf(p, "cloth"));
    });
    r.sceneObject().transform().setLocalPosition({0, top, 0});
    r.castShadows = false;
}

void DressWall(engine::World& world, engine::SceneObject& wall, const Vec3& size, float drawnHeight) {
    // Only the drawn height is cut, and the key uses the cut size, so walls that look the same
    // share a mesh even if their full heights differ.
    const Vec3 drawn(size.x, std::min(size.y, drawnHeight), size.z);
    engine::MeshRenderer& r = AttachShape(world, wall, "wall:" + sizeKey(drawn), [drawn](engine::MeshBuilder& b, const Palette& p) {
        const float h = drawn.y;
        b.box(engine::MeshBuilder::at({0, h / 2, 0}), {drawn.x, h, drawn.z}, colorOf(p, "wall"));
        // The cap runs from 0.01 below the wall's top to 0.11 above it; the small overlap leaves
        // no slit between them.
        b.roundedBox(engine::MeshBuilder::at({0, h + 0.05f, 0}), {drawn.x + 0.08f, 0.12f, drawn.z + 0.12f}, 0.04f,
                     colorOf(p, "wallTrim"));
        // The skirting stands out by 0.03 on each long side, so its faces do not lie in the wall's
        // own and flicker.
        b.box(engine::MeshBuilder::at({0, 0.08f, 0}), {drawn.x + 0.04f, 0.16f, drawn.z + 0.06f}, colorOf(p, "wallTrim"));
        b.bakeOcclusion(0, 0.6f, 0.3f);
    });
    // The wall object stands at its centre; the model grows from the floor.
    r.sceneObject().transform().setLocalPosition({0, -size.y / 2, 0});
}

void DressCounter(engine::World& world, engine::SceneObject& counter, const Vec3& size) {
    engine::MeshRenderer& r = AttachShape(world, counter, "counter:" + sizeKey(size), [size](engine::MeshBuilder& b, const Palette& p) {
        const float h = size.y;
        // The origin is the counter's centre. The body ends at h / 2 - 0.08, just where the 0.08
        // thick top begins.
        b.roundedBox(engine::MeshBuilder::at({0, -0.04f, 0}), {size.x - 0.06f, h - 0.08f, size.z - 0.06f}, 0.05f,
                     colorOf(p, "counterFront"));
        b.roundedBox(engine::MeshBuilder::at({0, h / 2 - 0.04f, 0}), {size.x + 0.1f, 0.08f, size.z + 0.12f}, 0.03f,
                     colorOf(p, "counterTop"));
        // Panels along the dining side.
        const int panels = std::max(1, static_cast<int>(size.x / 1.2f));
        const float w = size.x / static_cast<float>(panels);
        for (int i = 0; i < panels; ++i)
            b.roundedBox(engine::MeshBuilder::at({-size.x / 2 + w * (static_cast<float>(i) + 0.5f), -0.08f, -size.z / 2}),
                         {w - 0.5f, h - 0.55f, 0.04f}, 0.02f, colorOf(p, "counterTop"));
        // The first argument is the lowest point of the model, which is -h / 2 here and 0 for
        // walls, whose origin is at the foot.
        b.bakeOcclusion(-h / 2, 0.4f, 0.3f);
    });
    (void)r;
}

void DressCounterSpot(engine::World& world, engine::SceneObject& spot) { AttachModel(world, spot, "CounterMat"); }

void DressStove(engine::World& world, engine::SceneObject& stove) {
    // ScaleIn goes on the model child, so the stove object itself keeps its scale while the model
    // grows.
    AttachModel(world, stove, "Stove").sceneObject().addComponent<ScaleIn>();
}

void DressTable(engine::World& world, engine::SceneObject& table) {
    AttachModel(world, table, "Table").sceneObject().addComponent<ScaleIn>();
}

void DressChair(engine::World& world, engine::SceneObject& chair, const Vec3& towardTable) {
    // The chair model's back is at -x: turn it so the back faces away from the table.
    const float yaw = std::atan2(-towardTable.z, towardTable.x) * engine::math::kRadToDeg;
    AttachModel(world, chair, "Chair", Vec3(0), yaw).sceneObject().addComponent<ScaleIn>();
}

void DressCabinet(engine::World& world, engine::SceneObject& cabinet) { AttachModel(world, cabinet, "Cabinet"); }

void DressDoor(engine::World& world, engine::SceneObject& door) { AttachModel(world, door, "Door"); }

void BuildRestaurantDecor(engine::World& world) {
    engine::SceneObject& decor = world.createObject("Decor");
    auto wall = [&](const std::string& name, const Vec3& centre, const Vec3& size) {
        engine::SceneObject& o = world.createObject(name, &decor.transform());
        o.transform().setPosition(centre);
        DressWall(world, o, size, size.y);
    };
    // Each centre's y is half the wall's height, so all of them stand on y = 0.
    wall("KitchenBackWall", {0, 1.25f, 13.65f}, {14.6f, 2.5f, 0.3f});
    // Both side walls have the same size and so share one mesh.
    wall("LeftSideWall", {-16.15f, 1, -3.5f}, {0.3f, 2, 17.3f});
    wall("RightSideWall", {12.15f, 1, -3.5f}, {0.3f, 2, 17.3f});
    // The two back walls end at x = -6.9 and 6.9, leaving the middle open toward the kitchen, and
    // their outer ends are flush with the side walls.
    wall("LeftBackWall", {-11.6f, 1, 5.0f}, {9.4f, 2, 0.3f});
    wall("RightBackWall", {9.6f, 1, 5.0f}, {5.4f, 2, 0.3f});

    // The ground beyond the restaurant, in the look's outside colour, so the view never ends in sky.
    engine::SceneObject& ground = world.createObject("Ground", &decor.transform());
    // Puts the ground's top at -0.12, a little under the slab of a floor whose top is at 0, which
    // reaches down to -0.11, so the two do not flicker.
    ground.transform().setPosition({0, -0.12f, 0});
    AttachShape(world, ground, "ground", [](engine::MeshBuilder& b, const Palette& p) {
        b.box(engine::MeshBuilder::at({0, -0.05f, 0}), {160, 0.1f, 160}, colorOf(p, "outside"));
    }).castShadows = false;

    // The lights are not children of Decor, and apart from the sun's angles they start with their
    // components' own defaults.
    engine::SceneObject& sun = world.createObject("Directional Light");
    sun.transform().setEulerAngles({55, -30, 0});
    sun.addComponent<engine::DirectionalLight>();
    world.createObject("Ambient Light").addComponent<engine::AmbientLight>();
}

}  // namespace content
