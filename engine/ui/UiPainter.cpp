/*
 * Turns the state of a world's UI into one frame's draw list. contribute(), registered through
 * attach(), picks the target size and calls paint(), which draws world labels and canvases first,
 * then the screen widgets, then the keyboard focus ring, since later commands cover earlier ones.
 * A screen widget's rect, unit scale and mask clip are worked out on each pass, and its shapes go
 * through a UiPen as quads. Context carries the state of one paint, while font textures are kept
 * between frames and updated when their atlas changes. A pass that grows a known atlas is
 * repeated.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLook.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldLabel.h"
#include "engine/ui/WorldSpaceCanvas.h"

namespace engine {

namespace {

Vec4 v4(Color c) { return {c.r, c.g, c.b, c.a}; }

Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Moves each channel toward the weighted grey: saturation 1 keeps the colour, 0 gives grey, and
// pure red at 0.5 becomes (0.65, 0.15, 0.15).
Color desaturated(Color c, float saturation) {
    const float grey = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
    return {grey + (c.r - grey) * saturation, grey + (c.g - grey) * saturation, grey + (c.b - grey) * saturation,
            c.a};
}

Rect moved(const Rect& r, Vec2 d) { return {r.x + d.x, r.y + d.y, r.width, r.height}; }
// A negative d grows the rect, which the rings and backplates rely on. The size stops at 0 when d
// is more than half of it.
Rect inset(const Rect& r, float d) {
    return {r.x + d, r.y + d, std::max(0.0f, r.width - 2 * d), std::max(0.0f, r.height - 2 * d)};
}

// Corners go counter-clockwise from the bottom-left, the order addQuad() expects; uvMin belongs to
// the bottom-left corner.
void quad(UiDrawList& list, const Rect& r, Vec2 uvMin, Vec2 uvMax, Color color, Vec4 params, TextureHandle texture,
          UiShade shade, const Rect& clip) {
    const Vec4 c = v4(color);
    const UiVertex corners[4] = {
        {{r.x, r.y}, {uvMin.x, uvMin.y}, c, params},
        {{r.xMax(), r.y}, {uvMax.x, uvMin.y}, c, params},
        {{r.xMax(), r.yMax()}, {uvMax.x, uvMax.y}, c, params},
        {{r.x, r.yMax()}, {uvMin.x, uvMax.y}, c, params},
    };
    list.addQuad(corners, texture, shade, clip);
}

// The selectable a widget belongs to: on its object or the nearest above it, below the root canvas.
Selectable* owningSelectable(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const SceneObject& o = t->sceneObject();
        // A disabled selectable is passed over, so the search goes on to one further up.
        for (const auto& c : o.components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
        // Tested after the components, so a selectable on the root canvas itself still counts, but
        // nothing above it does.
        if (const Canvas* canvas = o.getComponent<Canvas>(); canvas && canvas->isRootCanvas()) break;
    }
    return nullptr;
}

bool isSelfOrAncestor(const SceneObject* ancestor, const SceneObject& object) {
    if (!ancestor) return false;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->sceneObject() == ancestor) return true;
    return false;
}

// Pixels per reference unit of an element: its canvas's scale times the scales of its parents.
float unitScaleOf(const SceneObject& object, const Rect& screenRect, Vec2 screen) {
    if (const auto* rt = object.getComponent<RectTransform>()) {
        // Drawn size over layout size is the scale: 200 units drawn 300 pixels wide make 1.5.
        // Height stands in when the width is 0, and the canvas's factor when both are 0 or there
        // is no RectTransform.
        const Rect local = rt->rect(screen);
        if (local.width > 0) return screenRect.width / local.width;
        if (local.height > 0) return screenRect.height / local.height;
    }
    const Canvas* canvas = object.getComponentInParent<Canvas>();
    return canvas ? canvas->scaleFactorFor(screen) : 1.0f;
}

}  // namespace

Color UiLook::fillColor(float fill, Color empty, Color half, Color full) {
    const auto mix = [](Color a, Color b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    };
    // 0.25 lands midway between empty and half, 0.75 midway between half and full. At 0.5 the
    // second branch starts exactly on half, so the colour does not jump.
    fill = std::clamp(fill, 0.0f, 1.0f);
    return fill < 0.5f ? mix(empty, half, fill * 2) : mix(half, full, fill * 2 - 1);
}

// ---- pen ----

void UiPen::rect(const Rect& r, Color color) const {
    // Callers may pass empty rects or transparent colours without testing them first.
    if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
    quad(list, r, {0, 0}, {0, 0}, color, {0, 0, 0, 0}, {}, UiShade::Textured, clip);
}

void UiPen::rounded(const Rect& r, float radius, Color color, float border) const {
    if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // Limited to half the shorter side, beyond which the corners would overlap: a 100 by 40 rect
    // asked for radius 30 gets 20.
    radius = std::clamp(radius, 0.0f, std::min(hw, hh));
    // One pixel of margin all round so the shader's anti-aliased edge is not cut by the quad.
    const Rect grown{r.x - 1, r.y - 1, r.width + 2, r.height + 2};
    // uv counts pixels from the box centre and grows with the quad, while params keep the real
    // half size: for 100 by 40, uv x runs from -51 to 51 and params start with 50, 20.
    quad(list, grown, {-hw - 1, -hh - 1}, {hw + 1, hh + 1}, color, {hw, hh, radius, border}, {}, UiShade::RoundedRect,
         clip);
}

void UiPen::textured(const Rect& r, TextureHandle texture, Vec2 uvMin, Vec2 uvMax, Color color) const {
    if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
    quad(list, r, uvMin, uvMax, color, {0, 0, 0, 0}, texture, UiShade::Textured, clip);
}

void UiPen::triangle(Vec2 a, Vec2 b, Vec2 c, Color color) const {
    if (color.a <= 0) return;
    const Vec4 k = v4(color);
    // Repeating c gives the quad's second triangle (a, c, c) no area, so addQuad() can serve for a
    // single triangle.
    const UiVertex corners[4] = {{a, {0, 0}, k, {}}, {b, {0, 0}, k, {}}, {c, {0, 0}, k, {}}, {c, {0, 0}, k, {}}};
    list.addQuad(corners, {}, UiShade::Textured, clip);
}

void UiPen::line(Vec2 a, Vec2 b, float width, Color color) const {
    const Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A zero length has no direction and would divide by zero below, so such a line leaves
    // nothing, not even its round ends.
    if (len <= 0 || color.a <= 0) return;
    // Half the width, at right angles to the line; taking -n first on both ends keeps the corners
    // counter-clockwise.
    const Vec2 n = Vec2{-d.y, d.x} / len * (width * 0.5f);
    const Vec4 k = v4(color);
    const UiVertex corners[4] = {{a - n, {0, 0}, k, {}}, {b - n, {0, 0}, k, {}}, {b + n, {0, 0}, k, {}},
                                 {a + n, {0, 0}, k, {}}};
    list.addQuad(corners, {}, UiShade::Textured, clip);
    // Discs at the ends round them off and fill the notch where two strokes meet at an angle, as
    // in the check mark.
    circle(a, width * 0.5f, color);
    circle(b, width * 0.5f, color);
}

// ---- painter ----

struct UiPainter::Context {
    World& world;
    UiDrawList& list;
    Vec2 screen;
    const SceneObject* pressed = nullptr;  // held and still under the pointer
    float time = 0;
    // Set for world labels and canvases, whose images are kept out of the recorder.
    bool inWorld = false;
};

void UiPainter::attach(World& world) {
    // A repeated attach to the current world stops here, so it does not register the painter
    // again.
    if (attached_ == &world) return;
    attached_ = &world;
    world.subsystem<RenderAssets>().addContributor(this);
}

void UiPainter::contribute(World& world, RenderFrame& frame) {
    frame.ui.clear();
    // A frame without a usable size falls back to the UiSystem's screen size, or to the reference
    // size when there is no UiSystem.
    Vec2 screen{static_cast<float>(frame.width), static_cast<float>(frame.height)};
    if (const UiSystem* ui = world.findSubsystem<UiSystem>(); screen.x <= 0 || screen.y <= 0)
        screen = ui ? ui->screenSize() : kReferenceScreenSize;
    // Laid out for the target itself (the canvases scale with it), so glyph edges stay one target pixel
    // soft at every size instead of being stretched.
    frame.uiWidth = static_cast<int>(screen.x);
    frame.uiHeight = static_cast<int>(screen.y);
    paint(world, frame.ui, screen);
}

TextureHandle UiPainter::fontTexture(World& world, Font& font) {
    // Keyed by the atlas and not by the font, so fonts with a common atlas would use one texture.
    AtlasSlot& slot = atlases_[&font.glyphAtlas()];
    RenderAssets& assets = world.subsystem<RenderAssets>();
    if (!slot.handle) {
        slot.handle = assets.addTexture(font.atlas(), "font:" + font.name());
        slot.version = font.atlasVersion();
    } else if (slot.version != font.atlasVersion()) {
        // The handle stays the same; the pixels are sent again only when the atlas version has
        // changed.
        assets.updateTexture(slot.handle, font.atlas());
        slot.version = font.atlasVersion();
    }
    return slot.handle;
}

// Returns the size used after shrinking, or 0 when there is nothing to draw: empty text, a
// transparent colour or no font. `alignment` must hold a TextAnchor value.
float UiPainter::drawText(World& world, UiDrawList& list, const std::string& fontName, const std::string& text,
                          const Rect& box, float pixelSize, int alignment, Color color, const Rect& clip, bool wrap) {
    if (text.empty() || color.a <= 0) return 0;
    Font* font = fonts_.font(fontName);
    if (!font) return 0;
    TextLayoutOptions options;
    options.pixelSize = pixelSize;
    options.alignment = static_cast<TextAnchor>(alignment);
    options.wrap = wrap;
    // Must come before fontTexture(): laying out may add glyphs to the atlas, and the upload has
    // to include them.
    const TextLayoutResult laid = layoutText(*font, text, box, options);
    const TextureHandle texture = fontTexture(world, *font);
    // The softness spans about one screen pixel of the distance field at this size.
    const float softness = Font::distancePerPixel() * Font::kBaseSize / std::max(1.0f, laid.pixelSize) * 0.75f;
    for (const LaidGlyph& g : laid.glyphs)
        quad(list, g.quad, g.uvMin, g.uvMax, color, {softness, 0, 0, 0}, texture, UiShade::SdfText, clip);
    return laid.pixelSize;
}

// Looks the name up among the registered shapes first, then the textures; a name found in neither
// becomes a plain tinted rect. A shape gets the rect but not the uv range, so a partly filled one
// is drawn whole inside the shortened rect.
void UiPainter::paintSprite(const UiPen& pen, const std::string& sprite, const Rect& rect, Vec2 uvMin, Vec2 uvMax,
                            Color color, World& world) {
    if (auto it = shapes_.find(sprite); it != shapes_.end()) {
        it->second(pen, rect, color);
        return;
    }
    const RenderAssets* assets = world.findSubsystem<RenderAssets>();
    const TextureHandle texture = assets ? assets->findTexture(sprite) : TextureHandle{};
    if (texture) pen.textured(rect, texture, uvMin, uvMax, color);
    else pen.rect(rect, color);
}

// Settles the colour first, from the fill and the owner's state, then adds layers from bottom to
// top: shadow, face, icon, progress bar, lit ring, done or locked badge. `rect` shrinks with the
// fill and shapes the shadow and face; the icon, bar, rings and badges keep to `full`.
void UiPainter::paintImage(Context& ctx, Image& image, const Rect& full, const Rect& clip, float unitScale) {
    const SceneObject& object = image.sceneObject();
    const UiLook* look = object.getComponent<UiLook>();
    Color color = image.color;
    const bool byFill = look && look->tintByFill && image.type == Image::Type::Filled;
    if (byFill)
        color = theme.colourBlind ? UiLook::fillColor(image.fillAmount(), theme.colourBlindFillEmpty,
                                                      theme.colourBlindFillHalf, theme.colourBlindFillFull)
                                  : look->fillColor(image.fillAmount());
    // Tested after the fill tint, which replaces the image's own alpha. A transparent image also
    // loses its icon, bar and badges, and is not recorded.
    if (color.a <= 0) return;
    const Selectable* owner = owningSelectable(object);
    // True when the image sits on the selectable's own object. Images on child objects get a
    // milder dimming and none of the pressed shade, done or badge treatment.
    const bool ownBackground = owner && &owner->sceneObject() == &object;
    const UiLook* ownerLook = owner ? owner->sceneObject().getComponent<UiLook>() : nullptr;
    const bool done = ownerLook && ownerLook->done;
    // `done` switches off both locked and disabled, so the branches below need not decide again
    // which state wins.
    const bool locked = ownerLook && ownerLook->locked && !done;
    const bool disabled = owner && !owner->interactable() && !done;
    const bool pressed = ctx.pressed && owner && &owner->sceneObject() == ctx.pressed;
    if (disabled || locked) color = scaled(desaturated(color, theme.disabledSaturation), ownBackground ? theme.disabledShade : 0.9f);
    // Moves each channel part of the way to white: 0.4 with doneLighten 0.5 gives 0.7. A done
    // button skips the pressed shade.
    if (done && ownBackground)
        color = {color.r + (1 - color.r) * theme.doneLighten, color.g + (1 - color.g) * theme.doneLighten,
                 color.b + (1 - color.b) * theme.doneLighten, color.a};
    else if (pressed && ownBackground) color = scaled(color, theme.pressedShade);
    // Records the whole rect with the final colour, before a fill shortens the one or an empty
    // fill returns.
    if (recorder_ && !ctx.inWorld) recorder_->push_back({&image, full, color});

    Rect rect = full;
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    // The colour-blind palette draws a bar coloured by its fill in segments too: its shape says how much.
    const int segments = byFill && theme.colourBlind ? theme.colourBlindSegments : look ? look->segments : 0;
    // Segments replace all the drawing below, shadow and icon included, hence the return. A sprite
    // or fewer than 2 blocks keeps the ordinary bar.
    if (image.type == Image::Type::Filled && look && segments >= 2 && image.sprite.empty()) {
        paintSegments(ctx, image, *look, segments, full, clip, color, unitScale);
        return;
    }
    if (image.type == Image::Type::Filled) {
        const float f = image.fillAmount();
        if (f <= 0) return;
        // Cutting the uv range along with the rect crops a texture instead of squeezing it: at
        // 0.25 a horizontal bar of 200 pixels draws 50 of them with the first quarter of the
        // texture.
        if (image.fillMethod == Image::FillMethod::Vertical) {
            rect.height *= f;
            uvMax.y = f;
        } else {
            // Horizontal; the radial fills are drawn as horizontal ones.
            rect.width *= f;
            uvMax.x = f;
        }
    }
    const UiPen pen{ctx.list, clip};
    const float radius = look ? look->cornerRadius * unitScale : 0;
    // The shadow fades with the element's alpha and is left out while pressed, when
    // paintScreenWidget() has moved the element down.
    if (look && look->shadow && !pressed)
        pen.rounded(moved(rect, theme.shadowOffset * unitScale), radius,
                    {theme.shadowColor.r, theme.shadowColor.g, theme.shadowColor.b, theme.shadowColor.a * color.a});
    if (!image.sprite.empty()) {
        if (image.preserveAspect && rect.width > 0 && rect.height > 0) {
            const float side = std::min(rect.width, rect.height);
            rect = {rect.center().x - side * 0.5f, rect.center().y - side * 0.5f, side, side};
        }
        paintSprite(pen, image.sprite, rect, uvMin, uvMax, color, ctx.world);
    } else if (look && (radius > 0 || look->outlineWidth > 0)) {
        const float border = look->outlineWidth * unitScale;
        if (border > 0 && look->outlineColor.a > 0) {
            // The outline is a full box with the face laid over it. Taking the border off the
            // radius as well keeps both corners on one centre: radius 20 and border 4 leave 16.
            pen.rounded(rect, radius, look->outlineColor);
            pen.rounded(inset(rect, border), std::max(0.0f, radius - border), color);
        } else {
            pen.rounded(rect, radius, color);
        }
    } else {
        pen.rect(rect, color);
    }
    if (look && ownBackground && !look->icon.empty()) {
        const float in = look->iconInset * unitScale;
        // 120 by 80 pixels with an inset of 20 gives a 40 pixel square; an inset too large for the
        // element gives 0, not a negative side.
        const float side = std::max(0.0f, std::min(full.width, full.height) - 2 * in);
        const Rect box{full.center().x - side * 0.5f, full.center().y - side * 0.5f, side, side};
        Color tint = look->iconColor;
        if (disabled || locked) tint = scaled(desaturated(tint, theme.disabledSaturation), 0.9f);
        paintSprite(pen, look->icon, box, {0, 0}, {1, 1}, tint, ctx.world);
    }
    if (look && ownBackground && look->progress >= 0) {
        // Inside the outline, along the top edge, clear of the labels and plates below it.
        const float border = look->outlineWidth * unitScale;
        const float h = std::max(3.0f, 9 * unitScale);
        // Pulled in by 0.6 of the radius at each end to clear the rounded corners. At scale 1 with
        // a 4 pixel outline, the track is 9 high and its top lies 7 pixels below the edge.
        const Rect track{full.x + radius * 0.6f, full.yMax() - border - 3 * unitScale - h, full.width - radius * 1.2f, h};
        pen.rounded(track, h * 0.5f, {0, 0, 0, 0.35f});
        const float f = std::clamp(look->progress, 0.0f, 1.0f);
        // Kept at least as wide as high, so a tiny progress still shows as a round dot; at 0 only
        // the empty track is seen.
        if (f > 0) pen.rounded({track.x, track.y, std::max(h, track.width * f), h}, h * 0.5f, look->progressColor);
    }
    if (look && ownBackground && look->lit) {
        const float w = std::max(3.0f, 7 * unitScale);
        // The box and its radius both grow by the ring's width, so the ring's corners follow the
        // element's.
        pen.rounded(inset(full, -w), radius + w, look->litColor, w);
    }
    if (done && ownBackground) {
        // A gold ring and a check badge in the top-right corner, clear of the labels.
        const float w = std::max(2.0f, 5 * unitScale);
        pen.rounded(inset(full, w * 0.5f), radius, theme.doneRing, w);
        // Tucked into the corner, clear of a level label centred at the top.
        const float s = std::min(full.width, full.height) * 0.23f;
        // On a 100 pixel square s is 23: the centre lies 12.65 pixels in from both edges, and the
        // disc of radius 16.56 reaches about 4 pixels past them.
        const Vec2 c{full.xMax() - s * 0.55f, full.yMax() - s * 0.55f};
        pen.circle(c, s * 0.72f, theme.doneBadge);
        const float stroke = s * 0.16f;
        // The short stroke goes down to the low point and the long one rises from the same point,
        // so they must share its coordinates.
        pen.line({c.x - s * 0.36f, c.y + s * 0.02f}, {c.x - s * 0.1f, c.y - s * 0.26f}, stroke, theme.doneCheck);
        pen.line({c.x - s * 0.1f, c.y - s * 0.26f}, {c.x + s * 0.38f, c.y + s * 0.3f}, stroke, theme.doneCheck);
    }
    if (locked && ownBackground) {
        // Comes after the face, icon and progress bar so that it covers them; the badge goes on
        // top and stays clear.
        pen.rounded(full, radius, theme.lockOverlay);
        // A padlock badge in the top-right corner, clear of the labels.
        const float s = std::min(full.width, full.height) * 0.26f;
        const Vec2 c{full.xMax() - s * 0.75f, full.yMax() - s * 0.8f};
        pen.circle(c, s * 0.72f, {0.12f, 0.1f, 0.16f, 0.9f});
        // The shackle is a ring from -0.05 s to 0.45 s about the centre; the body, drawn next from
        // -0.4 s to 0.1 s, hides its lower part.
        pen.rounded({c.x - s * 0.25f, c.y - s * 0.05f, s * 0.5f, s * 0.5f}, s * 0.22f, theme.lockColor, s * 0.09f);
        pen.rounded({c.x - s * 0.36f, c.y - s * 0.4f, s * 0.72f, s * 0.5f}, s * 0.08f, theme.lockColor);
    }
}

void UiPainter::paintSegments(Context& ctx, const Image& image, const UiLook& look, int n, const Rect& full,
                              const Rect& clip, Color color, float unitScale) {
    const UiPen pen{ctx.list, clip};
    const float f = std::clamp(image.fillAmount(), 0.0f, 1.0f);
    const float gap = std::max(1.0f, full.width * 0.04f);
    // The blocks share what the n - 1 gaps leave: 200 pixels and 4 blocks make gaps of 8 and
    // blocks 44 wide.
    const float w = (full.width - gap * static_cast<float>(n - 1)) / static_cast<float>(n);
    const float radius = std::min(look.cornerRadius * unitScale, std::min(w, full.height) * 0.5f);
    // Whole blocks for what is left, the block in progress cut to its share; below a quarter the last
    // block blinks twice a second.
    const bool blinkOff = f > 0 && f < 0.25f && std::fmod(ctx.time, 0.5f) > 0.25f;
    for (int i = 0; i < n; ++i) {
        // A fill of 0.6 over 4 blocks is 2.4, so the shares are 1, 1, 0.4 and 0, and the loop ends
        // at the first empty block.
        const float share = std::clamp(f * static_cast<float>(n) - static_cast<float>(i), 0.0f, 1.0f);
        if (share <= 0) break;
        if (blinkOff && i == 0) continue;
        const Rect block{full.x + static_cast<float>(i) * (w + gap), full.y, w * share, full.height};
        pen.rounded(block, std::min(radius, block.width * 0.5f), color);
    }
}

// Works out the widget's place, then draws by its type. A widget that matches none of the
// branches, such as a ScrollRect, draws nothing here and is at most recorded.
void UiPainter::paintScreenWidget(Context& ctx, Component& widget) {
    SceneObject& object = widget.sceneObject();
    Rect rect = RectTransform::screenRectOf(object, ctx.screen);
    const float unitScale = unitScaleOf(object, rect, ctx.screen);
    const Rect clip = maskClip(object, ctx.screen);
    // Everything under the pressed selectable shifts with it, so labels keep their place on the
    // button. The clip is already taken from the masks and does not move.
    if (ctx.pressed && isSelfOrAncestor(ctx.pressed, object)) rect = moved(rect, {0, -theme.pressedOffset * unitScale});
    const UiPen pen{ctx.list, clip};

    // Images record themselves in paintImage(), where their final colour is known; other widgets
    // are noted here with white.
    if (recorder_ && !dynamic_cast<Image*>(&widget)) recorder_->push_back({&widget, rect, {1, 1, 1, 1}});
    if (auto* image = dynamic_cast<Image*>(&widget)) {
        paintImage(ctx, *image, rect, clip, unitScale);
    } else if (auto* text = dynamic_cast<Text*>(&widget)) {
        // The font size is in reference units and scales with the layout. The colour is used as
        // set, so a label on a disabled button is not dimmed here.
        drawText(ctx.world, ctx.list, text->font, text->text(), rect, static_cast<float>(text->fontSize) * unitScale,
                 static_cast<int>(text->alignment), text->color, clip);
    } else if (auto* slider = dynamic_cast<Slider*>(&widget)) {
        const bool horizontal =
            slider->direction == Slider::Direction::LeftToRight || slider->direction == Slider::Direction::RightToLeft;
        float t = slider->normalizedValue();
        // t becomes the knob's place counted from the left or the bottom, so reversed directions
        // mirror it: 0.3 on a RightToLeft slider puts the knob at 0.7.
        if (slider->direction == Slider::Direction::RightToLeft || slider->direction == Slider::Direction::TopToBottom)
            t = 1 - t;
        const float th = theme.sliderTrackHeight * unitScale;
        const float dim = slider->interactable() ? 1.0f : theme.disabledShade;
        if (horizontal) {
            // Low in the rect, not centred: with a height of 100 and th 12 the track's centre is
            // 26.4 up, as that is less than 30.
            const float y = rect.y + std::min(rect.height * 0.3f, th * 2.2f);
            const Rect track{rect.x, y - th * 0.5f, rect.width, th};
            pen.rounded(track, th * 0.5f, scaled(theme.sliderTrack, dim));
            pen.rounded({track.x, track.y, track.width * t, th}, th * 0.5f, scaled(theme.sliderFill, dim));
            pen.circle({rect.x + rect.width * t, y}, th * 1.5f, {0, 0, 0, 0.3f});
            pen.circle({rect.x + rect.width * t, y + unitScale}, th * 1.3f, scaled(theme.sliderKnob, dim));
        } else {
            const float x = rect.center().x;
            const Rect track{x - th * 0.5f, rect.y, th, rect.height};
            pen.rounded(track, th * 0.5f, scaled(theme.sliderTrack, dim));
            pen.rounded({track.x, track.y, th, rect.height * t}, th * 0.5f, scaled(theme.sliderFill, dim));
            pen.circle({x, rect.y + rect.height * t}, th * 1.3f, scaled(theme.sliderKnob, dim));
        }
    } else if (auto* toggle = dynamic_cast<Toggle*>(&widget)) {
        // A switch on the right of the toggle's rect.
        const float h = std::min(rect.height * 0.7f, 64 * unitScale);
        // A rect 80 high at scale 1 gives h 56 and a track 106.4 wide, ending 8 pixels from the
        // right edge.
        const Rect track{rect.xMax() - h * 1.9f - 8 * unitScale, rect.center().y - h * 0.5f, h * 1.9f, h};
        pen.rounded(track, h * 0.5f, toggle->isOn() ? theme.toggleOn : theme.toggleOff);
        const float knobX = toggle->isOn() ? track.xMax() - h * 0.5f : track.x + h * 0.5f;
        pen.circle({knobX, track.center().y}, h * 0.4f, theme.toggleKnob);
    } else if (auto* field = dynamic_cast<InputField*>(&widget)) {
        const float pad = theme.fieldPadding * unitScale;
        // The caption child sits on the left half; the typed number on the right.
        const Rect box{rect.center().x, rect.y, rect.width * 0.5f - pad, rect.height};
        if (field->isFocused()) {
            const float w = 3 * unitScale;
            pen.rounded(rect, 14 * unitScale, theme.fieldFocusOutline, w);
        }
        const Rect plate{box.x - pad * 0.5f, rect.y + rect.height * 0.14f, box.width + pad, rect.height * 0.72f};
        pen.rounded(plate, 10 * unitScale, {1, 1, 1, 1});
        const float size = static_cast<float>(theme.fieldFontSize) * unitScale;
        // Right-aligned and without wrapping, so the text ends at the box's right edge and the
        // caret can be placed there without measuring it.
        drawText(ctx.world, ctx.list, "", field->text(), box, size, static_cast<int>(TextAnchor::MiddleRight),
                 theme.fieldText, clip, false);
        // On for the first half of each period of twice caretBlinkSeconds. The phase comes from
        // the world's clock and does not restart on focus.
        const bool caretOn = std::fmod(ctx.time, theme.caretBlinkSeconds * 2) < theme.caretBlinkSeconds;
        if (field->isFocused() && caretOn) {
            const float x = box.xMax() + 3 * unitScale;
            pen.rect({x, rect.center().y - size * 0.45f, std::max(2.0f, 3 * unitScale), size * 0.9f}, theme.caret);
        }
    }
}

// Draws images and texts only and passes an empty clip, so a RectMask has no effect here. Children
// come after their parent's components and cover them.
void UiPainter::paintWorldCanvas(Context& ctx, SceneObject& root, const Rect& rootRect, float unitScale) {
    // The canvas's own widgets, then its children laid out in its rect, depth first like the screen UI.
    for (const auto& c : root.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* image = dynamic_cast<Image*>(c.get())) paintImage(ctx, *image, rootRect, {}, unitScale);
        else if (auto* text = dynamic_cast<Text*>(c.get()))
            drawText(ctx.world, ctx.list, text->font, text->text(), rootRect,
                     static_cast<float>(text->fontSize) * unitScale, static_cast<int>(text->alignment), text->color, {});
    }
    for (const Transform* child : root.transform().children()) {
        SceneObject& o = child->sceneObject();
        if (!o.activeInHierarchy()) continue;
        const RectTransform* rt = o.getComponent<RectTransform>();
        // A child without a RectTransform keeps its parent's rect, as in the screen layout.
        Rect r = rootRect;
        if (rt) {
            const Vec3 s = o.transform().localScale();
            r = RectTransform::layout(rootRect, {unitScale, unitScale}, rt->anchorMin, rt->anchorMax, rt->pivot,
                                      rt->anchoredPosition, rt->sizeDelta, {s.x, s.y});
        }
        paintWorldCanvas(ctx, o, r, unitScale);
    }
}

void UiPainter::paintWorld(World& world, UiDrawList& list, Vec2 screen) {
    const Camera* camera = Camera::main(world);
    if (!camera) return;
    // World labels scale with the screen like a default canvas.
    const float canvasScale = Canvas().scaleFactorFor(screen);
    struct Item {
        float depth;
        SceneObject* object;
        Vec2 at;
        float pixelsPerWorldUnit;
        bool label;
    };
    std::vector<Item> items;
    auto project = [&](SceneObject& o, bool label) {
        const Vec3 p = o.transform().position();
        Vec3 s = camera->worldToScreenPoint(p);
        // At or behind the camera there is no meaningful screen point, so the object is dropped.
        if (s.z <= 0) return;
        // The camera's screen may differ from the one painted (an off-screen shot): rescale.
        const Vec3 up = camera->worldToScreenPoint(p + camera->transform().up());
        const Vec2 cs = camera->screenSize();
        const Vec2 k{cs.x > 0 ? screen.x / cs.x : 1, cs.y > 0 ? screen.y / cs.y : 1};
        // Pixels per world unit at this depth, measured by projecting a second point along the
        // camera's up: heights 300 and 340 with k.y 2 give 80.
        const float ppu = std::abs(up.y - s.y) * k.y;
        items.push_back({s.z, &o, {s.x * k.x, s.y * k.y}, ppu, label});
    };
    for (WorldSpaceCanvas* c : world.findObjectsOfType<WorldSpaceCanvas>())
        if (c->isActiveAndEnabled()) project(c->sceneObject(), false);
    for (WorldLabel* l : world.findObjectsOfType<WorldLabel>())
        if (l->isActiveAndEnabled()) project(l->sceneObject(), true);
    // Far to near, since without a depth test later quads cover earlier ones. The sort is stable,
    // so canvases, collected first, stay beneath labels at the same depth.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    Context ctx{world, list, screen, nullptr, static_cast<float>(world.time().unscaledTime), true};
    const UiPen pen{list, {}};
    for (const Item& item : items) {
        if (item.label) {
            const WorldLabel& l = *item.object->getComponent<WorldLabel>();
            const float size = l.pixelSize * canvasScale;
            const Vec2 at = item.at + l.screenOffset * canvasScale;
            Font* font = fonts_.font(l.font);
            if (!font || l.text.empty()) continue;
            // Laid out here only for the ink bounds, because the backplate must be drawn before
            // the glyphs. Wrapping is off and the minimum equals the asked size, so nothing
            // shrinks.
            const TextLayoutResult laid = layoutText(*font, l.text, {at.x - 2000, at.y - size, 4000, size * 2},
                                                     {size, TextAnchor::MiddleCenter, false, size, 1});
            const Rect ink = laid.inkBounds;
            if (l.backplate.a > 0)
                pen.rounded(inset(ink, -size * 0.3f), size * 0.45f, l.backplate);
            drawText(world, list, l.font, l.text, {at.x - 2000, at.y - size, 4000, size * 2}, size,
                     static_cast<int>(TextAnchor::MiddleCenter), l.color, {}, false);
            continue;
        }
        const WorldSpaceCanvas& wc = *item.object->getComponent<WorldSpaceCanvas>();
        // Pixels per layout unit: 0.01 world units per unit at 80 pixels per world unit gives 0.8,
        // so a canvas 200 wide covers 160 pixels.
        const float unitScale = wc.unitsPerPixel * item.pixelsPerWorldUnit;
        const RectTransform* rt = item.object->getComponent<RectTransform>();
        const Vec2 size = (rt ? rt->sizeDelta : Vec2{100, 100}) * unitScale;
        const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
        // Puts the pivot on the projected point: with pivot x 0.5, those 160 pixels start 80 to
        // its left.
        paintWorldCanvas(ctx, *item.object, {item.at.x - size.x * pivot.x, item.at.y - size.y * pivot.y, size.x, size.y},
                         unitScale);
    }
}

void UiPainter::paintFocusRing(Context& ctx, const Selectable& focus) {
    const SceneObject& object = focus.sceneObject();
    if (!object.activeInHierarchy()) return;
    const Rect rect = RectTransform::screenRectOf(object, ctx.screen);
    const float unitScale = unitScaleOf(object, rect, ctx.screen);
    const UiLook* look = object.getComponent<UiLook>();
    const float w = std::max(3.0f, theme.focusRingWidth * unitScale);
    // Grows by 1.5 w, as much as the light ring's box, so ring and element corners share a centre.
    // Without a UiLook 16 units are taken.
    const float radius = (look ? look->cornerRadius : 16) * unitScale + w * 1.5f;
    // Clipped like the control, so one scrolled out of its viewport leaves no stray ring.
    const UiPen pen{ctx.list, maskClip(object, ctx.screen)};
    // A dark ring outside a light one, so it reads on light cards and on the restaurant alike.
    pen.rounded(inset(rect, -w * 2.5f), radius + w, {0.05f, 0.04f, 0.08f, 0.85f}, w);
    // One ring width inside the dark one: with w 4 the dark box lies 10 pixels out and this one 6.
    pen.rounded(inset(rect, -w * 1.5f), radius, theme.focusRing, w);
}

void UiPainter::paint(World& world, UiDrawList& list, Vec2 screen) {
    UiSystem* ui = world.findSubsystem<UiSystem>();
    Context ctx{world, list, screen, nullptr, static_cast<float>(world.time().unscaledTime)};
    // Glyphs first met while painting may grow an atlas and move earlier glyphs' coordinates: paint again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Each pass starts from nothing; a repeat would otherwise draw and record everything
        // twice.
        list.clear();
        if (recorder_) recorder_->clear();
        std::map<const GlyphAtlas*, int> heights;
        for (const auto& [atlas, slot] : atlases_) heights[atlas] = atlas->height();
        paintWorld(world, list, screen);
        if (ui) {
            if (Selectable* held = ui->pressedSelectable()) {
                const Input* input = world.findSubsystem<Input>();
                const Vec2 pointer = input ? rescalePoint(input->mousePosition(), ui->screenSize(), screen) : Vec2{};
                // The pressed look needs the button still down and the pointer still over the held
                // element, so sliding off ends it. selectableAt() is given the point in the
                // UiSystem's own screen size, hence the conversion back.
                if (input && input->getMouseButton(0) && ui->selectableAt(rescalePoint(pointer, screen, ui->screenSize())) == held)
                    ctx.pressed = &held->sceneObject();
            }
            for (Component* widget : ui->activeWidgets()) paintScreenWidget(ctx, *widget);
            // Drawn last so that no widget covers it. The focus is dereferenced once
            // keyboardFocusVisible() is true, so that must imply there is one.
            if (ui->keyboardFocusVisible()) paintFocusRing(ctx, *ui->keyboardFocus());
        }
        bool grew = false;
        for (const auto& [atlas, slot] : atlases_)
            if (auto it = heights.find(atlas); it != heights.end() && it->second != atlas->height()) grew = true;
        if (!grew) break;
    }
}

}  // namespace engine
