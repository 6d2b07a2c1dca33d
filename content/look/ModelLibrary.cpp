/*
 * Turns the part lists of data/models.json into meshes and keeps them in step with the theme, the
 * colour-blind switch and the quality level. The load-time check, first use and every rebuild of
 * an authored model all end in the static Build, which adds the parts in order and then bakes
 * occlusion. Near, far and code-drawn meshes sit in three maps, and a change refills the data
 * behind a handle, so handles given out earlier stay good. setTheme also registers the library as
 * a frame contributor; contribute then sets the sky and rebuilds when the quality level asks for
 * another detail.
 */
#include "content/look/ModelLibrary.h"

#include <algorithm>
#include <cmath>

#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"
#include "content/look/LookData.h"
#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderFrame.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;

// Ten points 36 degrees apart, starting straight up, with tips at radius 1 and notches at 0.45.
// Point 0 is (0, 1) and point 1, at 126 degrees, is about (-0.26, 0.36). The radius is fixed, so a
// star gets its drawn size from the part's scale.
std::vector<Vec2> starOutline() {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = engine::math::kPi * 0.5f + static_cast<float>(i) * engine::math::kPi / 5.0f;
        const float r = i % 2 == 0 ? 1.0f : 0.45f;
        pts.emplace_back(std::cos(a) * r, std::sin(a) * r);
    }
    return pts;
}

std::vector<Vec2> outline(const ContentFile& part, const std::string& path) {
    const nlohmann::json& node = part.at("outline");
    if (node.is_string() && node.get<std::string>() == "star") return starOutline();
    if (!node.is_array() || node.size() < 3) part.fail("outline", "must be \"star\" or a list of at least three [x, y]");
    std::vector<Vec2> pts;
    for (std::size_t i = 0; i < node.size(); ++i) {
        const nlohmann::json& p = node[i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            part.fail("outline[" + std::to_string(i) + "]", "must be [x, y]");
        // The index goes into the path so that an error names the exact number: the y of the third
        // point is outline[2][1].
        const std::string at = "outline[" + std::to_string(i) + "]";
        pts.emplace_back(part.toFloat(p[0], at + "[0]"), part.toFloat(p[1], at + "[1]"));
    }
    (void)path;
    return pts;
}

// The fallback stands in for an absent key alone; a key that is present goes through the checked
// reader, so a bad value is reported and not replaced by the default.
Vec3 optionalVec3(const ContentFile& part, const char* key, const Vec3& fallback) {
    return part.root().contains(key) ? part.vec3(key) : fallback;
}

int optionalInt(const ContentFile& part, const char* key, int fallback) {
    return part.root().contains(key) ? part.integer(key) : fallback;
}

// Round shapes with fewer steps on lower tiers: the authored count times the detail, never below what
// still reads as round.
int detailed(int authored, float detail, int least) {
    if (detail >= 1.0f) return authored;
    // Taking the smaller of authored and least keeps a coarse part from gaining steps: 4 authored
    // with a least of 6 stays 4. With 12 authored and a least of 5, a detail of 0.25 rounds to 3
    // and is lifted to 5.
    return std::max(std::min(authored, least), static_cast<int>(std::lround(static_cast<float>(authored) * detail)));
}

// Checks one part and adds its geometry to the builder, once per repeat. The numbers a shape needs
// are read inside the loop, and since count is at least 1 they are checked for every part.
void addPart(const ContentFile& part, const Palette& palette, float detail, engine::MeshBuilder& out) {
    const std::string shape = part.text("shape");
    const std::string colorName = part.text("color");
    auto found = palette.find(colorName);
    // fail has to leave by throwing, because the next line reads through the iterator.
    if (found == palette.end()) part.fail("color", "\"" + colorName + "\" is not a colour of data/looks.json");
    const engine::Color color = found->second;
    const Vec3 at = optionalVec3(part, "at", Vec3(0));
    const Vec3 rot = optionalVec3(part, "rot", Vec3(0));
    const Vec3 scale = optionalVec3(part, "scale", Vec3(1));
    int count = 1;
    Vec3 step(0);
    if (part.root().contains("repeat")) {
        count = part.integer("repeat.count");
        // Copy i stands at `at` plus i steps, so the first one is not moved: x = 1 with a step of
        // 0.5 and a count of 3 gives 1, 1.5 and 2.
        step = part.vec3("repeat.step");
        if (count < 1 || count > 64) part.fail("repeat.count", "must be 1 to 64");
    }
    const int segments = optionalInt(part, "segments", 12);
    const int rings = optionalInt(part, "rings", 8);
    // The limits hold for the authored numbers, before detail lowers them, and also for shapes
    // that use neither, such as a box.
    if (segments < 3 || segments > 64) part.fail("segments", "must be 3 to 64");
    if (rings < 2 || rings > 64) part.fail("rings", "must be 2 to 64");
    // Far meshes (a quarter of the steps) may go a step lower still: they are a few pixels across.
    const int roundSegments = detailed(segments, detail, detail >= 0.5f ? 6 : 5);
    const int roundRings = detailed(rings, detail, detail >= 0.5f ? 4 : 3);
    // Two steps per corner stay two at 0.75, since 1.5 rounds up, and become one at 0.5 and below.
    const int cornerSegments = detailed(2, detail, 1);
    auto positive = [&](const char* key) {
        const float v = part.number(key);
        // Written as a negated test so that a NaN is refused as well.
        if (!(v > 0)) part.fail(key, "must be above 0");
        return v;
    };
    for (int i = 0; i < count; ++i) {
        const engine::Mat4 t = engine::MeshBuilder::at(at + step * static_cast<float>(i), rot, scale);
        if (shape == "box") {
            out.box(t, part.vec3("size"), color);
        } else if (shape == "roundedBox") {
            out.roundedBox(t, part.vec3("size"), positive("radius"), color, cornerSegments);
        } else if (shape == "cylinder") {
            out.cylinder(t, positive("radius"), positive("height"), color, roundSegments);
        } else if (shape == "sphere") {
            out.sphere(t, positive("radius"), color, roundRings, roundSegments);
        } else if (shape == "capsule") {
            out.capsule(t, positive("radius"), positive("height"), color, roundRings, roundSegments);
        } else if (shape == "cone") {
            out.cone(t, positive("radius"), positive("height"), color, roundSegments);
        } else if (shape == "plane") {
            const nlohmann::json& s = part.at("size");
            if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number()) part.fail("size", "must be [x, z]");
            out.plane(t, Vec2(part.toFloat(s[0], "size[0]"), part.toFloat(s[1], "size[1]")), color);
        } else if (shape == "extrusion") {
            out.extrusion(t, outline(part, "outline"), positive("depth"), color);
        } else {
            part.fail("shape", "\"" + shape + "\" is not one of box, roundedBox, cylinder, sphere, capsule, cone, plane, extrusion");
        }
    }
}

}  // namespace

ModelsContent ModelsContent::Read(const ContentFile& f, const Palette& palette) {
    const nlohmann::json& models = f.at("models");
    if (!models.is_object()) f.fail("models", "must map model names to their parts");
    for (const auto& [name, node] : models.items()) {
        // The scratch mesh is thrown away; building it is how each part's shape, colour and sizes
        // get checked. A part that passes here with the shared palette needs no further check when
        // it is built for drawing.
        engine::MeshBuilder scratch;
        ModelLibrary::Build(f, name, palette, scratch);
        if (node.is_object() && node.contains("size")) {
            const std::string path = "models." + name + ".size";
            const Vec3 s = f.vec3(path);
            if (!(s.x > 0 && s.y > 0 && s.z > 0)) f.fail(path, "must be above 0 on every axis");
        }
    }
    const float scale = f.number("figure.scale");
    if (!(scale > 0.1f && scale < 10.0f)) f.fail("figure.scale", "must be between 0.1 and 10");
    const nlohmann::json& figure = f.at("figure");
    // Each remaining key of figure is taken as a joint and must read as a vector, which is what
    // joint() relies on. A new key of another kind has to be skipped here too.
    for (const auto& [joint, node] : figure.items())
        if (joint != "scale" && joint != "comment") (void)f.vec3("figure." + joint);
    return ModelsContent{f};
}

const ModelsContent& ModelsContent::Of(LoadedContent& content) {
    return content.once<ModelsContent>(
        [](LoadedContent& c) { return Read(c.file("data/models.json"), LookDataOf(c).palette); });
}

ModelLibrary::ModelLibrary(engine::World& world) : content_(&LoadedContent::Of(world)) {}

const ContentFile& ModelLibrary::models() const { return ModelsContent::Of(*content_).file; }

bool ModelLibrary::hasModel(const std::string& model) const { return models().at("models").contains(model); }

void ModelLibrary::build(const std::string& model, const Palette& palette, engine::MeshBuilder& out, float detail) const {
    Build(models(), model, palette, out, detail);
}

void ModelLibrary::Build(const ContentFile& f, const std::string& model, const Palette& palette, engine::MeshBuilder& out,
                         float detail) {
    // Tested by name first, so a wrong model name is reported as missing before any of its parts
    // are read.
    if (!f.at("models").contains(model)) f.fail("models." + model, "is missing");
    const std::string path = "models." + model;
    const ContentFile m = f.part(path);
    const nlohmann::json& parts = m.at("parts");
    if (!parts.is_array() || parts.empty()) m.fail("parts", "must list at least one part");
    for (std::size_t i = 0; i < parts.size(); ++i) addPart(m.element("parts", i), palette, detail, out);
    // Comes after the last part, because the bake works on what the builder holds by then.
    if (m.root().contains("occlusion")) {
        const Vec3 o = m.vec3("occlusion");
        out.bakeOcclusion(o.x, o.y, o.z);
    }
}

engine::Vec3 ModelLibrary::joint(const std::string& name) const { return models().vec3("figure." + name); }

float ModelLibrary::figureScale() const {
    const float s = models().number("figure.scale");
    if (!(s > 0.1f && s < 10.0f)) models().fail("figure.scale", "must be between 0.1 and 10");
    return s;
}

engine::Vec3 ModelLibrary::drawnSize(const std::string& model) const {
    const std::string path = "models." + model + ".size";
    // An unknown model gives 1 on every axis here, just like one without a size, whereas mesh()
    // fails for it.
    if (!hasModel(model) || !models().at("models." + model).contains("size")) return Vec3(1);
    const Vec3 s = models().vec3(path);
    if (!(s.x > 0 && s.y > 0 && s.z > 0)) models().fail(path, "must be above 0 on every axis");
    return s;
}

// Filled on first use with the shared palette, so meshes can be built before a theme is set;
// setTheme colours those again later.
const Palette& ModelLibrary::palette() const {
    if (!paletteSet_) {
        auto& self = const_cast<ModelLibrary&>(*this);
        self.palette_ = LookDataOf(*content_).palette;
        self.paletteSet_ = true;
    }
    return palette_;
}

void ModelLibrary::contribute(engine::World& world, engine::RenderFrame& frame) {
    frame.clearColor = sky_;
    // Frames are built only where something draws them, so a headless run never rebuilds a mesh.
    const float detail = DetailFor(world.subsystem<engine::QualitySettings>().qualityLevel());
    // The exact comparison works because DetailFor returns fixed constants. A different detail set
    // by hand through setDetail lasts until the next call of this method.
    if (detail != detail_) setDetail(world, detail);
}

// Levels 0 and 1 share the lowest detail, and a number outside 0 to 2, negative ones included,
// gets the authored steps.
float ModelLibrary::DetailFor(int qualityLevel) {
    switch (qualityLevel) {
    case 0:
    case 1: return 0.5f;
    case 2: return 0.75f;
    default: return 1.0f;
    }
}

void ModelLibrary::setDetail(engine::World& world, float detail) {
    // Stored before the loop because updateFarMesh reads it. Code-drawn shapes are left alone:
    // their callback takes no detail.
    detail_ = detail;
    auto& assets = world.subsystem<engine::RenderAssets>();
    for (const auto& [model, handle] : meshes_) {
        engine::MeshBuilder b;
        build(model, palette(), b, detail_);
        assets.updateMesh(handle, b.build());
        updateFarMesh(world, model, handle);
    }
}

void ModelLibrary::updateFarMesh(engine::World& world, const std::string& model, engine::MeshHandle near) {
    // The authored detail has no far mesh: the high level draws every mesh as authored, near or far.
    auto& assets = world.subsystem<engine::RenderAssets>();
    if (detail_ >= 1.0f) {
        // The empty handle unlinks the far mesh, but its entry stays in farMeshes_ and is refilled
        // if the detail drops again.
        assets.setFarMesh(near, {});
        return;
    }
    engine::MeshBuilder b;
    // Half the near detail: 0.75 gives 0.375, where a 12-step cylinder is drawn with 5 steps.
    build(model, palette(), b, detail_ * 0.5f);
    auto it = farMeshes_.find(model);
    if (it == farMeshes_.end()) {
        it = farMeshes_.emplace(model, assets.addMesh(b.build(), "model/" + model + "/far")).first;
    } else {
        assets.updateMesh(it->second, b.build());
    }
    assets.setFarMesh(near, it->second);
}

engine::MaterialHandle ModelLibrary::material(engine::World& world) {
    if (!material_) {
        engine::MaterialDesc desc;
        // White, so the vertex colours come through unchanged.
        desc.baseColor = {1, 1, 1, 1};
        material_ = world.subsystem<engine::RenderAssets>().addMaterial(desc, "look/vertexColour");
    }
    return material_;
}

engine::MeshHandle ModelLibrary::mesh(engine::World& world, const std::string& model) {
    auto it = meshes_.find(model);
    if (it != meshes_.end()) return it->second;
    engine::MeshBuilder b;
    // Built before anything is registered, so a model that fails leaves no mesh and no map entry
    // behind.
    build(model, palette(), b, detail_);
    const engine::MeshHandle h = world.subsystem<engine::RenderAssets>().addMesh(b.build(), "model/" + model);
    meshes_[model] = h;
    if (detail_ < 1.0f) updateFarMesh(world, model, h);
    return h;
}

// A known key returns its mesh without looking at the shape passed in, so the key must spell out
// everything that changes the geometry. The callback is kept and run again on each recolour, so it
// must not hold references to things that may be gone by then.
engine::MeshHandle ModelLibrary::shaped(engine::World& world, const std::string& key, Shape shape) {
    auto it = shaped_.find(key);
    if (it != shaped_.end()) return it->second.first;
    engine::MeshBuilder b;
    shape(b, palette());
    const engine::MeshHandle h = world.subsystem<engine::RenderAssets>().addMesh(b.build(), "shape/" + key);
    shaped_[key] = {h, std::move(shape)};
    return h;
}

void ModelLibrary::setColourBlind(engine::World& world, bool colourBlind) {
    if (colourBlind == colourBlind_) return;
    colourBlind_ = colourBlind;
    if (!paletteSet_) return;
    // Coloured again from the look's own palette with the change.
    paletteSet_ = false;
    setTheme(world, theme_);
}

void ModelLibrary::setTheme(engine::World& world, const std::string& theme) {
    auto& assets = world.subsystem<engine::RenderAssets>();
    // Done ahead of the early return below, so the library is registered on the first call
    // whatever theme it names.
    if (!contributing_) {
        assets.addContributor(this);
        contributing_ = true;
    }
    if (paletteSet_ && theme == theme_) return;
    // From setColourBlind, theme refers to theme_ itself; assigning a string to itself leaves it
    // as it was.
    theme_ = theme;
    const LookData& data = LookDataOf(*content_);
    palette_ = data.paletteFor(theme);
    // Put in after the theme's colours so that it wins over a cloth colour of the theme's own.
    if (colourBlind_) palette_["cloth"] = kColourBlindCloth;
    paletteSet_ = true;
    // A theme without a look keeps the sky that was set before.
    if (auto look = data.looks.find(theme); look != data.looks.end()) sky_ = look->second.sky;
    for (const auto& [model, handle] : meshes_) {
        engine::MeshBuilder b;
        build(model, palette_, b, detail_);
        assets.updateMesh(handle, b.build());
        // Far meshes hold vertex colours of their own, so they must be rebuilt along with the near
        // one.
        if (farMeshes_.count(model)) updateFarMesh(world, model, handle);
    }
    for (const auto& [key, entry] : shaped_) {
        engine::MeshBuilder b;
        entry.second(b, palette_);
        assets.updateMesh(entry.first, b.build());
    }
}

}  // namespace content
