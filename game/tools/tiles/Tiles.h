#pragma once
// One cell of a tile level: shows the model of its kind (floor, ground, a car of one of four colours with
// an optional lock, an obstacle, an exit). The models are children authored on the tile template.
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/tools/tiles/TileCode.h"

class Tiles : public engine::Behaviour<Tiles> {
public:
    enum class TileTypes { Inside = 0, Outside = 1, Car = 2, Obstacle = 3, Exit = 4 };
    enum class CarColors { Blue = 0, Red = 1, Purple = 2, Orange = 3 };

    TileTypes TileType = TileTypes::Inside;
    CarColors CarColor = CarColors::Blue;
    bool HasLocked = false;
    engine::Ref<engine::SceneObject> InsideTileModel;
    engine::Ref<engine::SceneObject> OutsideTileModel;
    engine::Ref<engine::SceneObject> ExitTileModel;
    engine::Ref<engine::Transform> Cars;
    engine::Ref<engine::Transform> Walls;
    engine::Ref<engine::Transform> Obstacles;
    engine::Ref<engine::SceneObject> Lock;

    // Hides every model, then shows those of the tile's kind.
    void SetTile();
    // Takes a code "type,colour,locked". A malformed code leaves the tile as it was and returns false.
    bool SetTileByCodeName(const std::string& codeName);
    void SetTile(const TileCode& code);
    std::string CreateCodeName() const;
    TileCode Code() const;
    // Makes the tile a plain inside tile.
    void ClearTile();

    void remapRefs(const engine::CloneMap& map) override;

private:
    void HideAll();
};
