#pragma once
// The world's models: meshes built from data/models.json (and from sizes the layout gives, for floors,
// walls and the counter), coloured from the palette of the current level look. Every mesh keeps its
// handle when the look changes; only its data (and version) is replaced, so renderers never need to be
// touched. One shared material draws them all (colours live in the vertices).
#include <functional>
#include <map>
#include <string>

#include "content/common/ContentFile.h"
#include "engine/core/Subsystem.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderHandles.h"

namespace content {

class LoadedContent;
using Palette = std::map<std::string, engine::Color>;

// data/models.json as read and checked: every model built once with the shared palette, so a bad part is
// reported when the content is loaded, with the figure's scale and joints and the models' drawn sizes.
struct ModelsContent {
    ContentFile file;

    static ModelsContent Read(const ContentFile& models, const Palette& palette);
    static const ModelsContent& Of(LoadedContent& content);
};

class ModelLibrary : public engine::Subsystem, public engine::FrameContributor {
public:
    static constexpr engine::SubsystemPhase kPhase = engine::SubsystemPhase::Services;
    // The library of the world's content (World::subsystem makes it so).
    explicit ModelLibrary(engine::World& world);
    // A mesh drawn by code from a size: called again with the new palette when the look changes.
    using Shape = std::function<void(engine::MeshBuilder&, const Palette&)>;

    // The mesh of an authored model, built on first use. A name models.json lacks is a ContentError.
    engine::MeshHandle mesh(engine::World& world, const std::string& model);
    // A mesh drawn by code, under a key of its own (the same key gives the same mesh).
    engine::MeshHandle shaped(engine::World& world, const std::string& key, Shape shape);
    engine::MaterialHandle material(engine::World& world);

    bool hasModel(const std::string& model) const;
    // A joint of the figures (data/models.json "figure").
    engine::Vec3 joint(const std::string& name) const;
    // How much larger than life figures are drawn (data/models.json "figure.scale").
    float figureScale() const;
    // The prop scale a model is drawn for (1 on every axis when it names none).
    engine::Vec3 drawnSize(const std::string& model) const;

    // Colours every mesh with the palette of a theme (data/looks.json).
    void setTheme(engine::World& world, const std::string& theme);
    // The colour-blind palette: the colours whose meaning rests on a red against the floors (the table
    // cloths) take a deep blue, which stands out from every look's floor in lightness and hue for every
    // kind of colour vision. Every mesh is coloured again.
    void setColourBlind(engine::World& world, bool colourBlind);
    bool colourBlind() const { return colourBlind_; }
    static constexpr engine::Color kColourBlindCloth{0.13f, 0.32f, 0.75f, 1};
    const std::string& theme() const { return theme_; }
    const Palette& palette() const;

    // Paints the sky of the current look behind the frame.
    void contribute(engine::World& world, engine::RenderFrame& frame) override;

    // Builds an authored model into a builder with a palette (tests and icons use it too). `detail`
    // scales the steps of its round shapes (spheres, cylinders, capsules, cones, rounded corners).
    void build(const std::string& model, const Palette& palette, engine::MeshBuilder& out, float detail = 1.0f) const;
    // A model built from a given data/models.json.
    static void Build(const ContentFile& models, const std::string& model, const Palette& palette,
                      engine::MeshBuilder& out, float detail = 1.0f);

    // The detail of the quality level's round shapes: the authored steps on the high level, three
    // quarters on the normal one, half below. Drawn frames follow the world's quality level; below the
    // high level each model also has a far mesh of half that detail, drawn beyond the level's
    // far-mesh distance.
    static float DetailFor(int qualityLevel);
    float detail() const { return detail_; }
    void setDetail(engine::World& world, float detail);

private:
    const ContentFile& models() const;
    void updateFarMesh(engine::World& world, const std::string& model, engine::MeshHandle near);

    LoadedContent* content_;
    std::string theme_;
    Palette palette_;
    bool paletteSet_ = false;
    bool colourBlind_ = false;
    bool contributing_ = false;
    engine::Color sky_{0.62f, 0.85f, 0.94f, 1};
    std::map<std::string, engine::MeshHandle> meshes_;
    std::map<std::string, engine::MeshHandle> farMeshes_;
    std::map<std::string, std::pair<engine::MeshHandle, Shape>> shaped_;
    engine::MaterialHandle material_;
    float detail_ = 1.0f;
};

}  // namespace content
