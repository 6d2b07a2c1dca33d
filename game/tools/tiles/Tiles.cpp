/*
 * Shows one tile's state by switching its model objects on and off. The state is TileType,
 * CarColor and HasLocked; SetTile hides everything and then turns on what that state calls for, so
 * calling it again is harmless. Codes come in through Parse and go out through Format, read from
 * the fields and not from what is visible.
 */
#include "game/tools/tiles/Tiles.h"

#include "engine/io/Log.h"

namespace {
// An unset reference is skipped, so a tile may lack some of its parts.
void show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (engine::SceneObject* obj = o.get()) obj->setActive(on);
}
void show(const engine::Ref<engine::Transform>& t, bool on) {
    if (engine::Transform* tr = t.get()) tr->sceneObject().setActive(on);
}
}  // namespace

void Tiles::HideAll() {
    show(OutsideTileModel, false);
    show(InsideTileModel, false);
    show(ExitTileModel, false);
    show(Cars, false);
    // The single cars are hidden as well as their parent; otherwise showing Cars again would bring
    // back the car chosen earlier.
    if (engine::Transform* cars = Cars.get())
        for (engine::Transform* c : cars->children()) c->sceneObject().setActive(false);
    show(Lock, false);
    show(Obstacles, false);
    if (engine::Transform* walls = Walls.get())
        for (engine::Transform* w : walls->children()) w->sceneObject().setActive(false);
}

void Tiles::SetTile() {
    HideAll();
    switch (TileType) {
        case TileTypes::Inside: show(InsideTileModel, true); break;
        case TileTypes::Outside: show(OutsideTileModel, true); break;
        case TileTypes::Car:
            show(InsideTileModel, true);
            show(Cars, true);
            // The colour's number is the child index, so the children of Cars must stand in the
            // order of CarColors.
            if (engine::Transform* cars = Cars.get())
                if (engine::Transform* car = cars->child(static_cast<std::size_t>(CarColor)))
                    car->sceneObject().setActive(true);
            if (HasLocked) show(Lock, true);
            break;
        case TileTypes::Obstacle:
            show(InsideTileModel, true);
            show(Obstacles, true);
            break;
        case TileTypes::Exit: show(ExitTileModel, true); break;
    }
}

// The casts check nothing: callers must pass numbers within the enums, as codes that come from
// TileCodes::Parse are.
void Tiles::SetTile(const TileCode& code) {
    TileType = static_cast<TileTypes>(code.type);
    CarColor = static_cast<CarColors>(code.color);
    HasLocked = code.locked;
    SetTile();
}

bool Tiles::SetTileByCodeName(const std::string& codeName) {
    const auto code = TileCodes::Parse(codeName);
    if (!code) {
        engine::Log::warning("Tiles: " + code.error().text());
        return false;
    }
    SetTile(*code);
    return true;
}

TileCode Tiles::Code() const {
    return TileCode{static_cast<int>(TileType), static_cast<int>(CarColor), HasLocked};
}

std::string Tiles::CreateCodeName() const { return TileCodes::Format(Code()); }

// CarColor is left alone, so Code() still gives the old colour after a clear.
void Tiles::ClearTile() {
    HasLocked = false;
    TileType = TileTypes::Inside;
    HideAll();
    show(InsideTileModel, true);
}

void Tiles::remapRefs(const engine::CloneMap& map) {
    map.remap(InsideTileModel);
    map.remap(OutsideTileModel);
    map.remap(ExitTileModel);
    map.remap(Cars);
    map.remap(Walls);
    map.remap(Obstacles);
    map.remap(Lock);
}
