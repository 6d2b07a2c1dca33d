/*
 * Turns the current UI into a JSON snapshot, and keeps a file copy of it current. BuildWidgetMap
 * walks the UI system's active widgets, keeps those that are Selectable, cuts each rectangle to
 * its mask, flips it to a top-left origin and scales it from UI screen units to window points. The
 * helpers above it supply each entry's kind and texts by walking the object's children.
 * WidgetMapFile::update builds the snapshot on each call while a path is set, and compares its
 * text with the last one written.
 */
#include "WidgetMap.h"

#include <algorithm>

#include "app/common/StateDump.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLook.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/camera/CameraManager.h"

namespace {

// Tests the specific types in turn; a Selectable that is none of them counts as a button, so a new
// kind of control needs its own line here.
const char* kindOf(const engine::Selectable& s) {
    if (dynamic_cast<const engine::ScrollRect*>(&s)) return "scroll";
    if (dynamic_cast<const engine::Slider*>(&s)) return "slider";
    if (dynamic_cast<const engine::Toggle*>(&s)) return "toggle";
    if (dynamic_cast<const engine::InputField*>(&s)) return "field";
    return "button";
}

// The visible label of a control: its own text or its first active child label with text.
std::string labelOf(const engine::SceneObject& o) {
    // A field answers with what it holds, even when that is empty, so its child labels are not
    // searched.
    if (const auto* field = o.getComponent<engine::InputField>()) return field->text();
    if (const auto* text = o.getComponent<engine::Text>(); text && !text->text().empty()) return text->text();
    for (engine::Transform* c : o.transform().children()) {
        // An inactive child ends the descent, so testing activeSelf at each level also leaves out
        // everything beneath it.
        if (!c->sceneObject().activeSelf()) continue;
        if (std::string t = labelOf(c->sceneObject()); !t.empty()) return t;
    }
    return {};
}

// Every visible label on the control, in drawing order (a button's name, level and price).
void textsBelow(const engine::SceneObject& o, nlohmann::ordered_json& out) {
    // Unlike labelOf, this goes on after the first hit and adds the parent's text before its
    // children's.
    if (const auto* text = o.getComponent<engine::Text>(); text && text->isActiveAndEnabled() && !text->text().empty())
        out.push_back(text->text());
    for (engine::Transform* c : o.transform().children())
        if (c->sceneObject().activeSelf()) textsBelow(c->sceneObject(), out);
}

}  // namespace

nlohmann::ordered_json BuildWidgetMap(engine::World& world, engine::Vec2 windowPoints) {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["state"] = CurrentStateName();
    map["window"] = {windowPoints.x, windowPoints.y};
    // Without a camera manager or a free rig the key is left out, so a reader must not count on
    // freeRig.
    if (CameraManager* cameras = CameraManager::Instance.get())
        if (engine::SceneObject* rig = cameras->FreeCamera.get()) {
            const engine::Vec3 p = rig->transform().position();
            map["freeRig"] = {p.x, p.y, p.z};
        }
    nlohmann::ordered_json controls = nlohmann::ordered_json::array();
    auto& ui = world.subsystem<engine::UiSystem>();
    const engine::Vec2 screen = ui.screenSize();
    for (engine::Component* c : ui.activeWidgets()) {
        auto* control = dynamic_cast<engine::Selectable*>(c);
        if (!control) continue;
        const engine::SceneObject& o = control->sceneObject();
        engine::Rect r = engine::RectTransform::screenRectOf(o, screen);
        const engine::Rect clip = engine::maskClip(o, screen);
        // A clip without area cuts nothing. Otherwise the overlap is kept: a control from x 0 to
        // 100 under a mask from 40 to 140 becomes x 40, width 60.
        if (clip.width > 0 && clip.height > 0) {
            const float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
            const float x1 = std::min(r.x + r.width, clip.x + clip.width);
            const float y1 = std::min(r.y + r.height, clip.y + clip.height);
            if (x1 <= x0 || y1 <= y0) continue;  // scrolled out of its list: neither drawn nor pressable
            r = {x0, y0, x1 - x0, y1 - y0};
        }
        // The flip comes after the clipping, because the rectangle and the mask must be compared
        // in the same coordinates.
        const engine::Rect top = engine::toTopLeft(r, screen);
        // Window points per UI unit: a 1080 wide screen in a 540 point window gives 0.5, so x 100
        // goes out as 50. A zero screen size gives 1 instead of a division by zero.
        const engine::Vec2 k{screen.x > 0 ? windowPoints.x / screen.x : 1, screen.y > 0 ? windowPoints.y / screen.y : 1};
        nlohmann::ordered_json entry;
        entry["name"] = o.name();
        entry["kind"] = kindOf(*control);
        entry["rect"] = {top.x * k.x, top.y * k.y, top.width * k.x, top.height * k.y};
        entry["label"] = labelOf(o);
        nlohmann::ordered_json texts = nlohmann::ordered_json::array();
        if (!dynamic_cast<const engine::ScrollRect*>(control)) textsBelow(o, texts);  // a list: its rows have their own
        entry["texts"] = std::move(texts);
        entry["interactable"] = control->isInteractable();
        if (const auto* slider = dynamic_cast<const engine::Slider*>(control)) {
            entry["value"] = slider->value();
            entry["normalized"] = slider->normalizedValue();
        }
        if (const auto* toggle = dynamic_cast<const engine::Toggle*>(control)) entry["isOn"] = toggle->isOn();
        // Drawn lit: a control that is running (the speed-up while the game runs faster).
        if (const auto* look = o.getComponent<engine::UiLook>(); look && look->lit) entry["lit"] = true;
        if (const auto* scroll = dynamic_cast<const engine::ScrollRect*>(control)) {
            // Scroll offsets go out in the scroll area's own units, without the factor k that the
            // rectangles get.
            entry["offset"] = scroll->offset();
            entry["maxOffset"] = scroll->maxOffset(screen);
        }
        controls.push_back(std::move(entry));
    }
    map["controls"] = std::move(controls);
    // The money readout, which a player watches but never presses.
    if (const engine::SceneObject* plate = world.find("MoneyPlate"); plate && plate->activeInHierarchy()) {
        const engine::Rect top = engine::toTopLeft(engine::RectTransform::screenRectOf(*plate, screen), screen);
        const engine::Vec2 k{screen.x > 0 ? windowPoints.x / screen.x : 1, screen.y > 0 ? windowPoints.y / screen.y : 1};
        map["moneyPlate"] = {top.x * k.x, top.y * k.y, top.width * k.x, top.height * k.y};
    }
    return map;
}

bool WidgetMapFile::update(engine::World& world, engine::Vec2 windowPoints) {
    if (!enabled()) return true;
    std::string text = BuildWidgetMap(world, windowPoints).dump(1) + "\n";
    // Comparing the whole text spares the disk on frames where nothing changed.
    if (text == written_) return true;
    if (!engine::fs::writeFileAtomic(path_, text)) return false;
    // Remembered only after a successful write, so after a failure the next call tries again even
    // if the map is the same.
    written_ = std::move(text);
    return true;
}
