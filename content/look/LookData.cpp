/*
 * Reads and checks data/looks.json: the base palette, the customers' colour lists and, per level
 * theme, colour overrides with sun, ambient, sky and optional fog. ReadLookData goes through the
 * helpers above it, which pass the full path of a value along so that an error names the exact
 * field. LookDataOf hands out the parsed data held by a LoadedContent, and paletteFor merges a
 * theme's overrides into the palette on request. ParseHexColor is the shared colour parser, used
 * by the effect looks as well.
 */
#include "content/look/LookData.h"

#include <cctype>
#include <cstdlib>

#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"

namespace content {

namespace {

engine::Color color(const ContentFile& f, const std::string& path, const nlohmann::json& node) {
    engine::Color c;
    if (!node.is_string() || !ParseHexColor(node.get<std::string>(), c)) f.fail(path, "must be a colour \"#rrggbb\"");
    return c;
}

std::map<std::string, engine::Color> colorMap(const ContentFile& f, const std::string& path) {
    const nlohmann::json& node = f.at(path);
    if (!node.is_object()) f.fail(path, "must map names to colours");
    std::map<std::string, engine::Color> out;
    for (const auto& [name, value] : node.items()) out[name] = color(f, path + "." + name, value);
    return out;
}

// An empty list is refused, so code that picks an entry by index has at least one. Errors name the
// entry, such as "customerSkins[2]".
std::vector<engine::Color> colorList(const ContentFile& f, const std::string& path) {
    const nlohmann::json& node = f.at(path);
    if (!node.is_array() || node.empty()) f.fail(path, "must list at least one colour");
    std::vector<engine::Color> out;
    for (std::size_t i = 0; i < node.size(); ++i) out.push_back(color(f, path + "[" + std::to_string(i) + "]", node[i]));
    return out;
}

}  // namespace

// Takes "#rrggbb" or "#rrggbbaa" and writes `out` only on success. "#ff8000" gives 1, 128 / 255 =
// 0.502 and 0, with alpha left at 1. The length test ensures that each pair below has two
// characters and that k stays under 4.
bool ParseHexColor(const std::string& text, engine::Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        const std::string pair = text.substr(i, 2);
        // Two hex digits exactly: strtol alone would also take a sign or a blank ("#ff-fffff").
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) || !std::isxdigit(static_cast<unsigned char>(pair[1])))
            return false;
        const long v = std::strtol(pair.c_str(), nullptr, 16);
        channels[k] = static_cast<float>(v) / 255.0f;
    }
    out = engine::Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// Returns a merged copy: the theme's colours replace palette entries of the same name and the rest
// keep their base value. An unknown theme is no error and yields the plain palette.
std::map<std::string, engine::Color> LookData::paletteFor(const std::string& theme) const {
    std::map<std::string, engine::Color> out = palette;
    auto it = looks.find(theme);
    if (it != looks.end())
        for (const auto& [name, c] : it->second.colors) out[name] = c;
    return out;
}

LookData ReadLookData(const ContentFile& f) {
    LookData d;
    // The palette must be read before the themes, whose colour names are checked against it below.
    d.palette = colorMap(f, "palette");
    d.customerShirts = colorList(f, "customerShirts");
    d.customerTrousers = colorList(f, "customerTrousers");
    d.customerSkins = colorList(f, "customerSkins");
    const nlohmann::json& looks = f.at("looks");
    if (!looks.is_object() || looks.empty()) f.fail("looks", "must map level themes to their looks");
    for (const auto& [theme, node] : looks.items()) {
        const std::string p = "looks." + theme;
        LevelLookData l;
        if (node.contains("colors")) {
            l.colors = colorMap(f, p + ".colors");
            // An override may only recolour an existing palette entry, so a misspelt name fails
            // here instead of silently having no effect.
            for (const auto& [name, c] : l.colors)
                if (!d.palette.count(name)) f.fail(p + ".colors." + name, "is not a colour of the palette");
        }
        l.sunColor = color(f, p + ".sun.color", f.at(p + ".sun.color"));
        l.sunIntensity = f.number(p + ".sun.intensity");
        l.sunAngles = f.vec3(p + ".sun.angles");
        l.ambientColor = color(f, p + ".ambient.color", f.at(p + ".ambient.color"));
        l.ambientIntensity = f.number(p + ".ambient.intensity");
        l.sky = color(f, p + ".sky", f.at(p + ".sky"));
        // Fog is optional as a whole, but once the key is there its colour, start and end are all
        // read. The end must lie strictly beyond the start: 20 and 20 is refused.
        if (node.contains("fog")) {
            l.fog = true;
            l.fogColor = color(f, p + ".fog.color", f.at(p + ".fog.color"));
            l.fogStart = f.number(p + ".fog.start");
            l.fogEnd = f.number(p + ".fog.end");
            if (l.fogEnd <= l.fogStart) f.fail(p + ".fog.end", "must be beyond fog.start");
        }
        if (l.sunIntensity < 0) f.fail(p + ".sun.intensity", "must be 0 or more");
        if (l.ambientIntensity < 0) f.fail(p + ".ambient.intensity", "must be 0 or more");
        // Stored only after the checks, under the name that paletteFor looks up.
        d.looks[theme] = l;
    }
    return d;
}

const LookData& LookDataOf(LoadedContent& content) {
    return content.once<LookData>([](LoadedContent& c) { return ReadLookData(c.file("data/looks.json")); });
}

// Uses whichever content is current at the time of the call; code that holds a particular
// LoadedContent should call LookDataOf with it.
const LookData& LoadLookData() { return LookDataOf(LoadedContent::Current()); }

}  // namespace content
