#pragma once
// The colours and lights of the world as authored in data/looks.json: the shared palette, and per level
// theme the colours it changes, its sun, ambient light, sky and fog; the colours customers pick from.
#include <map>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace content {

struct LevelLookData {
    std::map<std::string, engine::Color> colors;  // over the shared palette
    engine::Color sunColor{1, 1, 1, 1};
    float sunIntensity = 1.0f;
    engine::Vec3 sunAngles{50, 0, 0};
    engine::Color ambientColor{0.6f, 0.6f, 0.6f, 1};
    float ambientIntensity = 1.0f;
    engine::Color sky{0.6f, 0.8f, 0.9f, 1};
    bool fog = false;
    engine::Color fogColor{0.6f, 0.8f, 0.9f, 1};
    float fogStart = 30.0f;
    float fogEnd = 80.0f;
};

struct LookData {
    std::map<std::string, engine::Color> palette;
    std::map<std::string, LevelLookData> looks;  // by theme
    std::vector<engine::Color> customerShirts, customerTrousers, customerSkins;

    // The palette as a theme colours it (the shared one for an unknown theme).
    std::map<std::string, engine::Color> paletteFor(const std::string& theme) const;
};

// "#rrggbb" or "#rrggbbaa"; false for anything else.
bool ParseHexColor(const std::string& text, engine::Color& out);

class ContentFile;
class LoadedContent;

// data/looks.json as read and checked (a ContentError naming the file and key on a bad value).
LookData ReadLookData(const ContentFile& file);
const LookData& LookDataOf(LoadedContent& content);
// The current world's.
const LookData& LoadLookData();

}  // namespace content
