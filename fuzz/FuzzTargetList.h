#pragma once
// Every fuzz target by name (the name of its file under fuzz/targets/, of its corpus and regression
// folders and of its executable bin/fuzz-NAME).
#include "fuzz/FuzzTarget.h"

namespace fuzz {

struct NamedTarget {
    const char* name;
    Entry entry;
};

inline constexpr NamedTarget kTargets[] = {
    {"SaveRecord", &SaveRecord},
    {"Preferences", &Preferences},
    {"HeadlessScript", &HeadlessScript},
    {"TileCode", &TileCode},
    {"LevelCode", &LevelCode},
    {"SheetAnswer", &SheetAnswer},
    {"RemoteConfigAnswer", &RemoteConfigAnswer},
    {"ServiceSettings", &ServiceSettings},
    {"LevelAsset", &LevelAsset},
    {"EconomyFile", &EconomyFile},
    {"RestaurantFile", &RestaurantFile},
    {"LevelsFile", &LevelsFile},
    {"CamerasFile", &CamerasFile},
    {"MenuFile", &MenuFile},
    {"ModelsFile", &ModelsFile},
    {"LooksFile", &LooksFile},
    {"EffectsFile", &EffectsFile},
    {"UiThemeFile", &UiThemeFile},
    {"ScreenshotsFile", &ScreenshotsFile},
    {"SoundCuesFile", &SoundCuesFile},
    {"SoundMusicFile", &SoundMusicFile},
};

}  // namespace fuzz
