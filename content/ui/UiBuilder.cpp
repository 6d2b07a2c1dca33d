/*
 * Builds screen widgets as scene objects: each helper creates an object under a parent, gives it a
 * RectTransform, then adds the image, text, look or button components. Placed widgets go through
 * one element maker that settles anchor and pivot, while full-size layers are stretched over their
 * parent. Colours, corner radii and outline widths are read from the shared UiKit at build time.
 * Apart from the canvas maker, which is given its world, the helpers create objects in
 * World::current(), so the world being built must be the current one.
 */
#include "content/ui/UiBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLook.h"

namespace content {

namespace {

engine::SceneObject& makeElement(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                                 engine::Vec2 size, engine::Vec2 offset) {
    engine::SceneObject& o = engine::World::current().createObject(name, &parent);
    auto& rect = o.addComponent<engine::RectTransform>();
    // The loop below must follow this call, since it overwrites the pivot on inner axes only. With
    // anchor {0.5, 0} the x pivot becomes 0.5 and the y pivot keeps the value it has here.
    rect.anchorAt(anchor, size, offset);
    // Between the edges an anchor marks the element's centre, so a row of them at 0.1 .. 0.9 is evenly
    // spaced; on an edge the element hangs from it.
    for (int axis = 0; axis < 2; ++axis)
        if (anchor[axis] > 0 && anchor[axis] < 1) rect.pivot[axis] = 0.5f;
    return o;
}

// Scales the colour channels and keeps alpha, so a see-through fill gets an equally see-through
// edge. At k = 0.62 a channel of 0.5 becomes 0.31.
engine::Color darker(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Adds a new UiLook on every call, so call it once per object; later changes go through the
// returned reference or getComponent, as in MakeIconButton.
engine::UiLook& addLook(engine::SceneObject& o, float radius, bool shadow, float outline, engine::Color outlineColor) {
    auto& look = o.addComponent<engine::UiLook>();
    look.cornerRadius = radius;
    look.shadow = shadow;
    look.outlineWidth = outline;
    look.outlineColor = outlineColor;
    return look;
}

}  // namespace

engine::SceneObject& MakeCanvas(engine::World& world, const std::string& name, int sortOrder,
                                engine::Transform* parent) {
    engine::SceneObject& o = world.createObject(name, parent);
    auto& c = o.addComponent<engine::Canvas>();
    c.sortOrder = sortOrder;
    // The whole 1080x1920 layout fits on any screen's shape; a taller or wider one only adds room.
    c.scaleMode = engine::Canvas::ScaleMode::Expand;
    // The canvas root is stretched so that the anchors of its children are fractions of the whole
    // canvas.
    o.addComponent<engine::RectTransform>().stretch();
    return o;
}

// Adds no Image, so the panel has only a place and a size; MakeScrim puts the colour on top of it.
engine::SceneObject& MakePanel(engine::Transform& parent, const std::string& name) {
    engine::SceneObject& o = engine::World::current().createObject(name, &parent);
    o.addComponent<engine::RectTransform>().stretch();
    return o;
}

// Leaves raycastTarget as the component sets it. Widgets that must let taps through clear it
// afterwards, as MakePlate and MakeIcon do.
engine::Image& MakeImage(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 size, engine::Vec2 offset, engine::Color color, std::string sprite) {
    engine::Image& image = makeElement(parent, name, anchor, size, offset).addComponent<engine::Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return image;
}

engine::Text& MakeText(engine::Transform& parent, const std::string& name, const std::string& text,
                       engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset, int fontSize, engine::Color color,
                       bool bold) {
    engine::Text& t = makeElement(parent, name, anchor, size, offset).addComponent<engine::Text>();
    t.setText(text);
    t.fontSize = fontSize;
    t.color = color;
    // Without bold the component keeps its own default font.
    if (bold) t.font = kBoldFont;
    t.raycastTarget = false;  // labels never swallow taps meant for what lies under them
    return t;
}

namespace {

// A button's rounded plate in its style's fill, with the darker edge pressed buttons show.
engine::Button& makeButtonPlate(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                                engine::Vec2 size, engine::Vec2 offset, ButtonStyle style) {
    const UiKit& kit = UiKit::Get();
    engine::SceneObject& o = makeElement(parent, name, anchor, size, offset);
    const engine::Color fill = kit.fill(style);
    o.addComponent<engine::Image>().color = fill;
    // The radius is capped at half the shorter side, where the ends become full half circles: a
    // 120x80 plate gets at most 40.
    addLook(o, std::min(kit.buttonRadius, std::min(size.x, size.y) * 0.5f), true, kit.outline, darker(fill, 0.62f));
    return o.addComponent<engine::Button>();
}

}  // namespace

// The label is stretched over the button and then shrunk by margins, in three cases: icon alone,
// icon with label, label alone. The text object exists in all three, even with an empty label, and
// its name always ends in "Text".
engine::Button& MakeButton(engine::Transform& parent, const std::string& name, const std::string& label,
                           engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset, ButtonStyle style,
                           const std::string& icon) {
    const UiKit& kit = UiKit::Get();
    engine::Button& button = makeButtonPlate(parent, name, anchor, size, offset, style);
    engine::SceneObject& o = button.sceneObject();
    button.clickSound = "click";
    const float pad = 16;
    // The font size is 42% of the height, capped at 46 and cut to a whole number: height 100 gives
    // 42, height 120 would give 50.4 and so gets 46.
    engine::Text& text = MakeText(o.transform(), name + "Text", label, {0.5f, 0.5f}, size, {0, 0},
                                  static_cast<int>(std::min(46.0f, size.y * 0.42f)), kit.on(style), true);
    auto* rt = text.sceneObject().getComponent<engine::RectTransform>();
    // Replaces the fixed centred rect from MakeText. From here on sizeDelta is relative to the
    // button's size, which is why the margins below are negative.
    rt->stretch();
    if (!icon.empty() && label.empty()) {
        const float side = std::min(size.x, size.y) - 2 * pad - 8;
        MakeIcon(o.transform(), name + "Icon", icon, {0.5f, 0.5f}, {side, side}, {0, 0}).color = kit.on(style);
        rt->sizeDelta = {-2 * pad, -2 * pad};
    } else if (!icon.empty()) {
        // The height limits the icon, and so does 40% of the width, so that a narrow button keeps
        // room for its label. On a 300x100 button the side is min(68, 120) = 68; the label then
        // loses 68 + 32 = 100 of its width and moves right by (68 + 16) / 2 = 42.
        const float side = std::min(size.y - 2 * pad, size.x * 0.4f);
        MakeIcon(o.transform(), name + "Icon", icon, {0, 0.5f}, {side, side}, {pad + side * 0.5f, 0}).color = kit.on(style);
        rt->sizeDelta = {-(side + 2 * pad), -2 * pad};
        rt->anchoredPosition = {(side + pad) * 0.5f, 0};
    } else {
        rt->sizeDelta = {-2 * pad, -2 * pad};
    }
    return button;
}

engine::Button& MakeIconButton(engine::Transform& parent, const std::string& name, const std::string& icon,
                               engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset, ButtonStyle style) {
    const UiKit& kit = UiKit::Get();
    engine::Button& button = makeButtonPlate(parent, name, anchor, size, offset, style);
    engine::SceneObject& o = button.sceneObject();
    // The icon is the look's own: no object for it.
    auto* look = o.getComponent<engine::UiLook>();
    // The pointer needs no null check because makeButtonPlate puts a UiLook on every plate it
    // builds.
    look->icon = icon;
    look->iconColor = kit.on(style);
    look->iconInset = 20;
    return button;
}

engine::Image& MakeCard(engine::Transform& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                        engine::Vec2 offset) {
    const UiKit& kit = UiKit::Get();
    engine::Image& card = MakeImage(parent, name, anchor, size, offset, kit.card);
    // Unlike a button, whose edge is a darkened fill, a card takes its outline colour straight
    // from the kit.
    addLook(card.sceneObject(), kit.cardRadius, true, kit.outline, kit.cardOutline);
    return card;
}

engine::Image& MakePlate(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 size, engine::Vec2 offset) {
    const UiKit& kit = UiKit::Get();
    engine::Image& plate = MakeImage(parent, name, anchor, size, offset, kit.plate);
    // Only the height caps the radius, so a plate is expected to be at least as wide as it is
    // high.
    addLook(plate.sceneObject(), std::min(kit.plateRadius, size.y * 0.5f), false, 0, {});
    plate.raycastTarget = false;  // a label's backplate, not a panel: taps pass through to the restaurant
    return plate;
}

// Keeps the raycastTarget setting of a new Image, because the layer has to catch the taps that
// plates and icons let through.
engine::Image& MakeScrim(engine::Transform& parent, const std::string& name) {
    engine::SceneObject& o = MakePanel(parent, name);
    engine::Image& scrim = o.addComponent<engine::Image>();
    scrim.color = UiKit::Get().scrim;
    return scrim;
}

// Starts with a white tint; MakeButton replaces it through the returned reference to match the
// label.
engine::Image& MakeIcon(engine::Transform& parent, const std::string& name, const std::string& sprite,
                        engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset) {
    engine::Image& icon = MakeImage(parent, name, anchor, size, offset, {1, 1, 1, 1}, sprite);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    return icon;
}

}  // namespace content
