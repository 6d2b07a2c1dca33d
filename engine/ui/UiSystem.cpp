#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/audio/SoundService.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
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
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled()) fn(*c);
    for (const Transform* child : object.transform().children()) visitDrawOrder(child->sceneObject(), false, fn);
}

}  // namespace

void UiSystem::registerCanvas(Canvas& canvas) {
    for (const auto& r : canvases_)
        if (r.get() == &canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::unregisterCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (const auto& r : canvases_) {
        Canvas* c = r.get();
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    }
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
            if (dynamic_cast<Graphic*>(&c) || dynamic_cast<Selectable*>(&c)) out.push_back(&c);
        });
    return out;
}

std::vector<Graphic*> UiSystem::raycast(Vec2 screenPoint) const {
    std::vector<Graphic*> hits;
    for (Canvas* canvas : canvases())
        visitDrawOrder(canvas->sceneObject(), true, [&](Component& c) {
            auto* g = dynamic_cast<Graphic*>(&c);
            if (g && g->raycastTarget && g->screenRect(screenSize()).contains(screenPoint) &&
                insideMasks(g->sceneObject(), screenPoint, screenSize()))
                hits.push_back(g);
        });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Selectable* UiSystem::selectableAt(Vec2 screenPoint) const {
    const std::vector<Graphic*> hits = raycast(screenPoint);
    if (hits.empty()) return nullptr;
    const Canvas* root = hits.front()->canvas();
    for (const Transform* t = &hits.front()->transform(); t; t = t->parent()) {
        const SceneObject& o = t->sceneObject();
        for (const auto& c : o.components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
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
    return f && f->isFocused() ? f : nullptr;
}

bool UiSystem::pointerClick(Vec2 screenPoint) {
    Selectable* target = selectableAt(screenPoint);
    dropFocusUnless(target);
    if (target && !target->isInteractable() && !target->refusedSound.empty())
        SoundService::Of(target->sceneObject().scene().world()).play(target->refusedSound);
    if (!target || !target->isInteractable()) return false;
    const Ref<Selectable> keep(target);
    target->pointerDown(screenPoint, screenSize());
    if (keep && target->isInteractable()) clickTracked(*target);
    return true;
}

void UiSystem::dropFocusUnless(const Selectable* target) {
    if (InputField* f = focused_.get(); f && f != target) {
        focused_.reset();
        f->endEdit();
    }
}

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
        if (c->sceneObject().name() != objectName) continue;
        if (auto* b = dynamic_cast<Button*>(c)) return b;
        if (auto* t = dynamic_cast<Toggle*>(c)) return t;
    }
    return nullptr;
}

UiSystem::UiSystem(World& world) : screen_(&world.screen()) {}

UiSystem::PressResult UiSystem::press(std::string_view objectName) {
    Selectable* s = findPressable(objectName);
    if (!s) return PressResult::NotFound;
    if (!s->isInteractable()) return PressResult::NotInteractable;
    dropFocusUnless(s);
    clickTracked(*s);
    return PressResult::Clicked;
}

void UiSystem::queuePress(std::string objectName, std::function<void(PressResult)> done) {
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

void UiSystem::routePointer(World& world) {
    const Input* input = world.findSubsystem<Input>();
    if (!input) return;
    if (input->getMouseButtonDown(0)) {
        const Vec2 p = input->pressPosition();
        Selectable* target = selectableAt(p);
        dropFocusUnless(target);
        pressed_ = Ref<Selectable>(target);
        if (target && target->isInteractable()) target->pointerDown(p, screenSize());
    }
    const bool held = input->getMouseButton(0) || input->getMouseButtonUp(0);
    if (Selectable* s = pressed_.get(); s && held && input->mouseDelta() != Vec2(0, 0) && s->isInteractable())
        s->pointerDrag(input->mousePosition(), screenSize());
    if (input->getMouseButtonUp(0)) {
        Selectable* pressed = pressed_.get();
        pressed_.reset();
        if (pressed && pressed->isInteractable() && selectableAt(input->mousePosition()) == pressed)
            clickTracked(*pressed);
    }
}

void UiSystem::routeText(World& world) {
    const Input* input = world.findSubsystem<Input>();
    if (!input) return;
    for (char c : input->inputString()) {
        InputField* field = focusedInputField();
        if (!field) return;
        if (c == '\b') field->backspace();
        else if (c == '\n' || c == '\r') field->endEdit();
        else field->typeCharacter(c);
    }
}

void UiSystem::afterUpdate(World& world) {
    if (pointerRouting_) {
        routePointer(world);
        routeText(world);
    }
    // A focused field keeps the keyboard to itself from the next frame on.
    if (Input* input = world.findSubsystem<Input>()) input->setTextCapture(focusedInputField() != nullptr);
    std::vector<QueuedPress> presses;
    presses.swap(queuedPresses_);
    for (auto& q : presses) {
        const PressResult r = press(q.name);
        if (q.done) q.done(r);
    }
}

void UiSystem::sceneUnloaded(World&) {
    pressed_.reset();
    focused_.reset();
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
}

}  // namespace engine
