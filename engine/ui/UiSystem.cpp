/*
 * Turns a world's mouse, key and text input into clicks, drags and edits on its UI controls, and
 * answers which widgets are drawn, hit or focused. One depth-first walk over the sorted root
 * canvases defines draw order; hit tests read it backwards, while keyboard steps walk the open
 * panel forwards. Once a frame, afterUpdate places a waiting key focus, routes keys, pointer and
 * text, then runs the queued presses. Pointer, keys and queued presses share the same click path,
 * which also records the input field being edited. Controls are remembered through Ref handles,
 * because a handler may destroy them.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundService.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Depth-first in draw order: an object's own widgets, then its children in sibling order.
template <class Fn>
void visitDrawOrder(const SceneObject& object, bool isRoot, Fn&& fn) {
    if (!object.activeInHierarchy()) return;
    if (!isRoot) {
        // A disabled nested canvas hides everything below it.
        if (const Canvas* c = object.getComponent<Canvas>(); c && !c->enabled()) return;
    }
    // The walk iterates the live component and child lists, so fn should only inspect or collect;
    // acting on a widget here could change the lists underfoot.
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled()) fn(*c);
    for (const Transform* child : object.transform().children()) visitDrawOrder(child->sceneObject(), false, fn);
}

}  // namespace

void UiSystem::registerCanvas(Canvas& canvas) {
    // Registering the same canvas twice is harmless: the second call finds it and leaves the list
    // as it is.
    for (const auto& r : canvases_)
        if (r.get() == &canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::unregisterCanvas(Canvas& canvas) {
    // Entries whose canvas has already been destroyed are swept out along with the one asked for.
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &canvas; });
}

void UiSystem::setUserScale(float scale) {
    // Zero, negative, infinite and NaN scales all fall back to 1; NaN fails the first comparison.
    userScale_ = scale > 0 && std::isfinite(scale) ? scale : 1.0f;
    for (const auto& r : canvases_)
        if (Canvas* c = r.get()) c->userScale = userScale_;
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (const auto& r : canvases_) {
        Canvas* c = r.get();
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    }
    // Lowest sort order first, ties broken by wake order, so the last entry draws on top. Canvases
    // with (sort, wake) of (5, 1), (0, 3) and (0, 2) come out as (0, 2), (0, 3), (5, 1).
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->wakeOrder() < b->wakeOrder();
    });
    return out;
}

std::vector<Component*> UiSystem::activeWidgets() const {
    std::vector<Component*> out;
    for (Canvas* canvas : canvases())
        visitDrawOrder(canvas->sceneObject(), true, [&](Component& c) {
            // One test with "or", so a component that is both kinds is still listed once.
            if (dynamic_cast<Graphic*>(&c) || dynamic_cast<Selectable*>(&c)) out.push_back(&c);
        });
    return out;
}

std::vector<Graphic*> UiSystem::raycast(Vec2 screenPoint) const {
    std::vector<Graphic*> hits;
    for (Canvas* canvas : canvases())
        visitDrawOrder(canvas->sceneObject(), true, [&](Component& c) {
            auto* g = dynamic_cast<Graphic*>(&c);
            // A graphic cut away by a mask at this point cannot be hit, even though its own
            // rectangle contains the point.
            if (g && g->raycastTarget && g->screenRect(screenSize()).contains(screenPoint) &&
                insideMasks(g->sceneObject(), screenPoint, screenSize()))
                hits.push_back(g);
        });
    // Collected in draw order, then reversed: the graphic drawn last, and so seen on top, comes
    // first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

// Only the topmost graphic counts. The search climbs from it towards its canvas, so a label inside
// a button finds the button, while a plain panel covering a button yields null. The control
// returned may be non-interactable; callers check that themselves and can then refuse the press.
Selectable* UiSystem::selectableAt(Vec2 screenPoint) const {
    const std::vector<Graphic*> hits = raycast(screenPoint);
    if (hits.empty()) return nullptr;
    const Canvas* root = hits.front()->canvas();
    for (const Transform* t = &hits.front()->transform(); t; t = t->parent()) {
        const SceneObject& o = t->sceneObject();
        for (const auto& c : o.components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
        // The canvas object itself has been examined by now; objects above it are not considered.
        if (root && &o == &root->sceneObject()) break;
    }
    return nullptr;
}

bool UiSystem::isPointerOverInteractable(Vec2 screenPoint) const {
    const Selectable* s = selectableAt(screenPoint);
    return s && s->isInteractable();
}

InputField* UiSystem::focusedInputField() const {
    InputField* f = focused_.get();
    // The field can leave editing on its own, so the stored handle is believed only while the
    // field agrees.
    return f && f->isFocused() ? f : nullptr;
}

// Press and release in one call, without the Input subsystem. Returns false for empty space and
// for a control that cannot be used, which gets its refusal instead. Focus is dropped first in
// every case, so clicking elsewhere ends an edit.
bool UiSystem::pointerClick(Vec2 screenPoint) {
    Selectable* target = selectableAt(screenPoint);
    dropFocusUnless(target);
    if (target && !target->isInteractable()) {
        refuse(*target);
        return false;
    }
    if (!target) return false;
    const Ref<Selectable> keep(target);
    target->pointerDown(screenPoint, screenSize());
    // pointerDown may have destroyed or disabled the target, so both are checked again before the
    // click.
    if (keep && target->isInteractable()) clickTracked(*target);
    return true;
}

void UiSystem::refuse(Selectable& target) {
    const Ref<Selectable> keep(&target);
    if (!target.refusedSound.empty()) SoundService::Of(target.sceneObject().scene().world()).play(target.refusedSound);
    if (keep) target.onRefused.raise();
}

void UiSystem::dropFocusUnless(const Selectable* target) {
    if (InputField* f = focused_.get(); f && f != target) {
        // Cleared before endEdit, so code run by the ending edit already sees no focused field and
        // cannot end it a second time through here.
        focused_.reset();
        f->endEdit();
    }
}

// The shared click path. The click may destroy the target, so each later use checks the handle
// first. The sound plays only when click() reports true, but focus follows the field's own state
// afterwards, whatever click() returned.
void UiSystem::clickTracked(Selectable& target) {
    const Ref<Selectable> keep(&target);
    const bool clicked = target.click();
    if (clicked && keep && !target.clickSound.empty())
        SoundService::Of(target.sceneObject().scene().world()).play(target.clickSound);
    if (!keep) return;
    if (auto* field = dynamic_cast<InputField*>(&target); field && field->isFocused()) focused_ = Ref<InputField>(field);
}

Selectable* UiSystem::findPressable(std::string_view objectName) const {
    for (Component* c : activeWidgets()) {
        // A widget with the right name that is neither button nor toggle is passed over, so a
        // label sharing the name does not hide the button. With several matches, the first in draw
        // order wins.
        if (c->sceneObject().name() != objectName) continue;
        if (auto* b = dynamic_cast<Button*>(c)) return b;
        if (auto* t = dynamic_cast<Toggle*>(c)) return t;
    }
    return nullptr;
}

UiSystem::UiSystem(World& world) : screen_(&world.screen()) {}

// Presses by name, without a hit test: a control that is covered or scrolled out of its mask can
// still be pressed. A non-interactable one is only reported, with no refusal sound or event.
UiSystem::PressResult UiSystem::press(std::string_view objectName) {
    Selectable* s = findPressable(objectName);
    if (!s) return PressResult::NotFound;
    if (!s->isInteractable()) return PressResult::NotInteractable;
    dropFocusUnless(s);
    clickTracked(*s);
    return PressResult::Clicked;
}

void UiSystem::queuePress(std::string objectName, std::function<void(PressResult)> done) {
    // The tap hears the name when it is queued, before the string is moved away, not when the
    // press runs.
    if (pressTap_) pressTap_(objectName);
    queuedPresses_.push_back({std::move(objectName), std::move(done)});
}

const char* UiSystem::pressResultName(PressResult result) {
    switch (result) {
    case PressResult::Clicked: return "clicked";
    case PressResult::NotFound: return "not found";
    case PressResult::NotInteractable: return "not interactable";
    }
    return "?";
}

// Press, drag and release are tested in turn within one call, so a tap that starts and ends in the
// same frame still clicks.
void UiSystem::routePointer(World& world) {
    const Input* input = world.findSubsystem<Input>();
    if (!input) return;
    if (input->getMouseButtonDown(0)) {
        const Vec2 p = input->pressPosition();
        Selectable* target = selectableAt(p);
        dropFocusUnless(target);
        // The pointer takes over from the keys: the ring goes, and a control pressed in the open panel
        // is where the keys go on from.
        keyFocusVisible_ = false;
        if (target && target->isInteractable())
            if (const KeyboardNavigation* panel = navigation())
                for (Selectable* s : navigableControls(*panel))
                    if (s == target) keyFocus_ = Ref<Selectable>(target);
        // Remembered even when it cannot be used, so that the release can answer with a refusal.
        pressed_ = Ref<Selectable>(target);
        if (target && target->isInteractable()) target->pointerDown(p, screenSize());
    }
    // The release frame counts as held, so the last bit of movement still reaches the control. The
    // drag goes to whatever was pressed, even after the pointer has left it.
    const bool held = input->getMouseButton(0) || input->getMouseButtonUp(0);
    if (Selectable* s = pressed_.get(); s && held && input->mouseDelta() != Vec2(0, 0) && s->isInteractable())
        s->pointerDrag(input->mousePosition(), screenSize());
    if (input->getMouseButtonUp(0)) {
        Selectable* pressed = pressed_.get();
        pressed_.reset();
        // Releasing over anything else cancels the tap, with neither click nor refusal.
        if (pressed && selectableAt(input->mousePosition()) == pressed) {
            // A tap that lands on what it pressed: a click, or the answer of one that cannot be used now.
            if (pressed->isInteractable()) clickTracked(*pressed);
            else refuse(*pressed);
        }
    }
}

void UiSystem::routeText(World& world) {
    const Input* input = world.findSubsystem<Input>();
    if (!input) return;
    for (char c : input->inputString()) {
        // Looked up again for every character, since a newline ends the edit. Once no field is
        // focused, the rest of the frame's text is dropped.
        InputField* field = focusedInputField();
        if (!field) return;
        if (c == '\b') field->backspace();
        else if (c == '\n' || c == '\r') field->endEdit();
        else field->typeCharacter(c);
    }
}

KeyboardNavigation* UiSystem::navigation() const {
    // Searched from the newest end: the panel opened last gets the keys, and inactive ones are
    // skipped but keep their place.
    for (auto it = navigation_.rbegin(); it != navigation_.rend(); ++it)
        if (KeyboardNavigation* n = it->get(); n && n->isActiveAndEnabled()) return n;
    return nullptr;
}

void UiSystem::setKeyboardFocus(Selectable* target) {
    keyFocus_ = Ref<Selectable>(target);
    if (target) scrollIntoView(*target);
}

void UiSystem::openNavigation(KeyboardNavigation& panel) {
    // Reopening a listed panel moves it to the top instead of listing it twice.
    std::erase_if(navigation_, [&](const Ref<KeyboardNavigation>& r) { return !r || r.get() == &panel; });
    navigation_.emplace_back(panel);
    // Its controls may not be active yet (they wake after the panel): the focus is placed at the next
    // routing, on the panel's first focus.
    keyFocus_.reset();
    focusPending_ = true;
}

void UiSystem::placePendingFocus() {
    if (!focusPending_) return;
    const KeyboardNavigation* panel = navigation();
    // The request stays pending until a panel is active.
    if (!panel) return;
    focusPending_ = false;
    Selectable* first = panel->firstFocus.get();
    // Without a usable first focus, the panel's first navigable control in draw order takes it, or
    // none if there are none.
    if (!first || !first->isInteractable()) {
        const std::vector<Selectable*> controls = navigableControls(*panel);
        first = controls.empty() ? nullptr : controls.front();
    }
    keyFocus_ = Ref<Selectable>(first);
}

void UiSystem::closeNavigation(KeyboardNavigation& panel) {
    std::erase_if(navigation_, [&](const Ref<KeyboardNavigation>& r) { return !r || r.get() == &panel; });
    // The keys go back to the panel below, on its first control.
    keyFocus_.reset();
    focusPending_ = navigation() != nullptr;
}

std::vector<Selectable*> UiSystem::navigableControls(const KeyboardNavigation& panel) const {
    std::vector<Selectable*> out;
    visitDrawOrder(panel.sceneObject(), true, [&](Component& c) {
        auto* s = dynamic_cast<Selectable*>(&c);
        if (!s || !s->isInteractable() || !s->keyboardNavigable) return;
        // Input fields and other kinds of control are left out, so key steps pass over them.
        if (dynamic_cast<Button*>(s) || dynamic_cast<Toggle*>(s) || dynamic_cast<Slider*>(s)) out.push_back(s);
    });
    return out;
}

void UiSystem::moveFocus(int step) {
    const KeyboardNavigation* panel = navigation();
    if (!panel) return;
    const std::vector<Selectable*> controls = navigableControls(*panel);
    if (controls.empty()) {
        keyFocus_.reset();
        return;
    }
    const auto n = static_cast<int>(controls.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (controls[static_cast<std::size_t>(i)] == keyFocus_.get()) at = i;
    // Nothing focused yet: the first step lands on the first (or, going back, the last) control.
    const int next = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    setKeyboardFocus(controls[static_cast<std::size_t>(next)]);
}

void UiSystem::scrollIntoView(Selectable& target) {
    // Only the nearest enclosing scroll area is moved.
    for (Transform* t = target.transform().parent(); t; t = t->parent()) {
        auto* scroll = t->sceneObject().getComponent<ScrollRect>();
        if (!scroll) continue;
        const Rect view = scroll->screenRect(screenSize());
        const Rect item = target.screenRect(screenSize());
        const RectTransform* rt = scroll->rectTransform();
        const float local = rt ? rt->rect(screenSize()).height : 0;
        // Converts screen pixels to the scroll area's own units. A view 600 pixels high with a
        // local height of 300 gives 2, so an item 40 pixels below the edge scrolls by 20.
        const float pixelsPerUnit = local > 0 ? view.height / local : 1.0f;
        // Screen y grows upwards; the offset grows as the list moves up to show what lies below.
        if (item.y < view.y) scroll->scrollBy((view.y - item.y) / pixelsPerUnit, screenSize());
        else if (item.yMax() > view.yMax()) scroll->scrollBy(-(item.yMax() - view.yMax()) / pixelsPerUnit, screenSize());
        return;
    }
}

void UiSystem::routeKeys(World& world) {
    const Input* input = world.findSubsystem<Input>();
    // A focused input field keeps these keys, so Space or Tab cannot also press or move something
    // in the panel.
    if (!input || focusedInputField() || !navigation()) return;
    auto down = [&](KeyCode k) { return input->getKeyDown(k); };
    const bool any = down(KeyCode::Tab) || down(KeyCode::DownArrow) || down(KeyCode::UpArrow) ||
                     down(KeyCode::LeftArrow) || down(KeyCode::RightArrow) || down(KeyCode::Return) ||
                     down(KeyCode::Space);
    if (!any) return;
    // Read before the ring is switched on, to tell a first key from later ones.
    const bool wasVisible = keyFocusVisible_;
    keyFocusVisible_ = true;
    Selectable* focus = keyFocus_.get();
    // A control that became unusable counts as no focus. moveFocus will not find it in the list
    // either, so it starts again from an end.
    if (focus && !focus->isInteractable()) focus = nullptr;
    if (down(KeyCode::Tab) || down(KeyCode::DownArrow)) {
        // The first key only shows where the focus is, unless nothing has it yet.
        if (wasVisible || !focus) moveFocus(1);
        return;
    }
    if (down(KeyCode::UpArrow)) {
        if (wasVisible || !focus) moveFocus(-1);
        return;
    }
    if (!focus) return;
    const int side = down(KeyCode::RightArrow) ? 1 : down(KeyCode::LeftArrow) ? -1 : 0;
    if (side != 0) {
        if (auto* slider = dynamic_cast<Slider*>(focus)) {
            // A tenth of the range, but for whole numbers rounded and at least 1: a range of 25
            // steps by 3, a range of 4 by 1 rather than 0.
            const float step = slider->wholeNumbers() ? std::max(1.0f, std::round((slider->maxValue() - slider->minValue()) / 10))
                                                      : (slider->maxValue() - slider->minValue()) / 10;
            slider->setValue(slider->value() + static_cast<float>(side) * step);
        } else if (auto* toggle = dynamic_cast<Toggle*>(focus)) {
            // Right means on and left means off, so repeating the same key changes nothing.
            if (toggle->isOn() != (side > 0)) clickTracked(*toggle);
        } else {
            moveFocus(side);
        }
        return;
    }
    if ((down(KeyCode::Return) || down(KeyCode::Space)) && !dynamic_cast<Slider*>(focus)) {
        dropFocusUnless(focus);
        clickTracked(*focus);
    }
}

// The order matters: focus is placed before keys need it, the pointer comes after the keys so a
// mouse press hides the ring, and text comes last so a field clicked this frame receives this
// frame's characters.
void UiSystem::afterUpdate(World& world) {
    placePendingFocus();
    if (pointerRouting_) {
        routeKeys(world);
        routePointer(world);
        routeText(world);
    }
    // A focused field keeps the keyboard to itself from the next frame on.
    if (Input* input = world.findSubsystem<Input>()) input->setTextCapture(focusedInputField() != nullptr);
    std::vector<QueuedPress> presses;
    // Swapped out before running, so a press queued by a handler or by a done callback waits for
    // the next call instead of growing the list being walked.
    presses.swap(queuedPresses_);
    for (auto& q : presses) {
        const PressResult r = press(q.name);
        if (q.done) q.done(r);
    }
}

void UiSystem::sceneUnloaded(World&) {
    // Focus is forgotten without ending the edit. The lists below lose only destroyed entries, so
    // canvases and panels that survive the unload stay registered.
    pressed_.reset();
    focused_.reset();
    keyFocus_.reset();
    std::erase_if(navigation_, [](const Ref<KeyboardNavigation>& r) { return !r; });
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
}

}  // namespace engine
