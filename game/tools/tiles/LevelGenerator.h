#pragma once
// Play side of tile levels: loads a level data asset by level name ("LevelScriptable/Level-" + name) and
// builds its grid.
#include <memory>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/tools/tiles/LevelData.h"

class LevelGenerator : public engine::Behaviour<LevelGenerator> {
public:
    static inline engine::Ref<LevelGenerator> Instance;

    engine::Ref<engine::SceneObject> SampleTile;
    std::shared_ptr<::LevelData> LevelData;
    engine::Ref<engine::SceneObject> CreatedLevel;

    void awake() override;
    void onDestroy() override;
    void remapRefs(const engine::CloneMap& map) override;

    void SetLevelData(const std::string& levelIndex);
    // Builds the loaded level; nothing without one. A malformed level is logged and the old grid stays.
    void GenerateLevel();
    // Writes the built grid over the loaded level's asset (in the writable assets folder).
    bool OverrideLevel();

private:
    std::string loadedName_;
};
