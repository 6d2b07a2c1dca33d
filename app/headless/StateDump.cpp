/*
 * Turns the running game into one JSON object: game data, current state, scene, visible widgets
 * and statistics. BuildStateDump gathers the parts, and widgetsOf flattens the active widgets into
 * entries keyed by object name. The ordered JSON type keeps keys in the order they are inserted,
 * so moving an assignment changes the layout of the output.
 */
#include "StateDump.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameDataJson.h"
#include "game/data/GlobalVariables.h"
#include "game/flow/gamestates/GameStateController.h"
#include "game/flow/gamestates/GameStateFactory.h"

// Gives "NONE" while there is no controller or it holds no state data, so callers need no check of
// their own.
std::string CurrentStateName() {
    auto* controller = VornGames::GameStatesFactory::GameStateController::Instance.get();
    if (!controller || !controller->GameStateData) return "NONE";
    return VornGames::GameStatesFactory::ToString(controller->GameStateData->CurrentGameState);
}

namespace {

nlohmann::ordered_json widgetsOf(engine::World& world) {
    nlohmann::ordered_json ui = nlohmann::ordered_json::object();
    // Keyed by object, not by name, so several widget components on one object fill a single
    // entry, while a different object of the same name gets its own.
    std::map<const engine::SceneObject*, std::string> keys;
    std::map<std::string, int> seen;
    for (engine::Component* c : world.subsystem<engine::UiSystem>().activeWidgets()) {
        const engine::SceneObject& object = c->sceneObject();
        auto [it, added] = keys.emplace(&object, object.name());
        if (added) {
            // Two visible widgets with one name keep both entries: the later gets "#2", "#3"...
            const int n = ++seen[object.name()];
            if (n > 1) it->second = object.name() + "#" + std::to_string(n);
        }
        // This reference is used only within the current pass: ordered_json stores its members in
        // a vector, and adding a later key may move them.
        nlohmann::ordered_json& entry = ui[it->second];
        // The casts are separate tests, not a chain, so a component that matches several types
        // adds several keys. Text and InputField share "text"; on one object the later component
        // wins.
        if (auto* text = dynamic_cast<engine::Text*>(c)) entry["text"] = text->text();
        if (auto* field = dynamic_cast<engine::InputField*>(c)) entry["text"] = field->text();
        if (auto* image = dynamic_cast<engine::Image*>(c)) entry["fillAmount"] = image->fillAmount();
        if (auto* selectable = dynamic_cast<engine::Selectable*>(c)) entry["interactable"] = selectable->interactable();
        if (auto* slider = dynamic_cast<engine::Slider*>(c)) entry["value"] = slider->value();
        if (auto* toggle = dynamic_cast<engine::Toggle*>(c)) entry["isOn"] = toggle->isOn();
    }
    return ui;
}

}  // namespace

nlohmann::ordered_json BuildStateDump(engine::World& world) {
    nlohmann::ordered_json dump;
    if (GlobalVariables::GameData)
        dump["gameData"] = ToJson(*GlobalVariables::GameData);
    else
        dump["gameData"] = nullptr;
    dump["state"] = CurrentStateName();
    dump["scene"] = world.activeScene().buildIndex();
    dump["timeScale"] = world.time().timeScale;
    dump["ui"] = widgetsOf(world);
    nlohmann::ordered_json stats = nlohmann::ordered_json::object();
    stats["frames"] = world.time().frameCount;
    stats["time"] = world.time().time;
    stats["unscaledTime"] = world.time().unscaledTime;
    stats["sceneLoads"] = world.sceneLoadCount();
    // Counters join the four values above in one object, so a counter with one of those names
    // would replace that value.
    for (const auto& [name, value] : world.stats().all()) stats[name] = value;
    dump["stats"] = stats;
    return dump;
}
