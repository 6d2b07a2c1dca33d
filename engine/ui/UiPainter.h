#pragma once
// Turns the widget models into the frame's UI draw list, in the UiSystem's draw order (see UiSystem.h):
// images as plain, rounded (UiLook) or textured quads with their fill amount, texts through the fonts'
// distance-field atlases, the moving parts of sliders, toggles and input fields (with a blinking caret),
// and the looks of held, disabled and locked buttons. World-space canvases and world labels are projected
// through the main camera and drawn first, farther ones first. Sprite names resolve to a shape drawer
// registered here (icons drawn as shapes, sharp at any size) or else a texture of that name in
// RenderAssets; an unknown sprite draws as a plain tinted rect.
//
// Everything runs on the CPU: a test can paint into a list and inspect it without a GPU.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/FontLibrary.h"
#include "engine/render/Rect.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiTheme.h"

namespace engine {

class Camera;
class Component;
class Font;
class SceneObject;
class Text;
class UiSystem;
class Image;
class Selectable;
class UiLook;

// Appends shapes to a draw list; the helpers the painter and the shape drawers use.
struct UiPen {
    UiDrawList& list;
    Rect clip;

    void rect(const Rect& r, Color color) const;
    // A rounded box; with border > 0 only a ring of that width.
    void rounded(const Rect& r, float radius, Color color, float border = 0) const;
    void circle(Vec2 center, float radius, Color color, float border = 0) const {
        rounded({center.x - radius, center.y - radius, radius * 2, radius * 2}, radius, color, border);
    }
    void textured(const Rect& r, TextureHandle texture, Vec2 uvMin, Vec2 uvMax, Color color) const;
    // A filled triangle (drawn as a quad with two equal corners).
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color color) const;
    // A straight stroke of the given width with round ends.
    void line(Vec2 a, Vec2 b, float width, Color color) const;
};

// What the painter drew for one screen widget: its rect on screen and, for an image, the colour it drew
// with (after the pressed, disabled and locked looks).
struct DrawnWidget {
    const Component* widget = nullptr;
    Rect rect;
    Color color;
};

class UiPainter : public Subsystem, public FrameContributor {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Services;
    using ShapeSprite = std::function<void(const UiPen&, const Rect&, Color)>;

    UiTheme theme;
    FontLibrary& fonts() { return fonts_; }
    // Draws `name` sprites with shapes instead of a texture.
    void setShapeSprite(const std::string& name, ShapeSprite draw) { shapes_[name] = std::move(draw); }
    bool hasShapeSprite(const std::string& name) const { return shapes_.count(name) > 0; }

    // Registers with the world's RenderAssets as a frame contributor (once).
    void attach(World& world);
    void contribute(World& world, RenderFrame& frame) override;
    // Paints the world's UI for a screen of this size into `list` (the frame's ui list).
    void paint(World& world, UiDrawList& list, Vec2 screenSize);

    // Lays out and appends a label; returns the pixel size used (0 when no font loads).
    float drawText(World& world, UiDrawList& list, const std::string& fontName, const std::string& text,
                   const Rect& box, float pixelSize, int alignment, Color color, const Rect& clip, bool wrap = true);
    // The atlas texture of a font (one for all fonts that share an atlas), uploaded to RenderAssets and
    // refreshed when glyphs were added.
    TextureHandle fontTexture(World& world, Font& font);
    // Collects what every later paint draws for each screen widget (null: stop), for tests and tools.
    void setRecorder(std::vector<DrawnWidget>* out) { recorder_ = out; }

private:
    struct Context;
    void paintScreenWidget(Context& ctx, Component& widget);
    void paintSegments(Context& ctx, const Image& image, const UiLook& look, int segments, const Rect& full,
                       const Rect& clip, Color color, float unitScale);
    void paintFocusRing(Context& ctx, const Selectable& focus);
    void paintWorld(World& world, UiDrawList& list, Vec2 screenSize);
    void paintWorldCanvas(Context& ctx, SceneObject& root, const Rect& rootRect, float unitScale);
    void paintImage(Context& ctx, class Image& image, const Rect& rect, const Rect& clip, float unitScale);
    void paintSprite(const UiPen& pen, const std::string& sprite, const Rect& rect, Vec2 uvMin, Vec2 uvMax,
                     Color color, World& world);

    FontLibrary fonts_;
    std::map<std::string, ShapeSprite> shapes_;
    struct AtlasSlot {
        TextureHandle handle;
        std::uint32_t version = 0;
    };
    std::map<const GlyphAtlas*, AtlasSlot> atlases_;
    World* attached_ = nullptr;
    std::vector<DrawnWidget>* recorder_ = nullptr;
};

}  // namespace engine
