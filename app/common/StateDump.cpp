/*
 * Gathers one run's state into an ordered JSON object, with keys written in the order they are
 * assigned. BuildStateDump reads the singletons and the world directly and lets one helper per
 * section build the rest. A helper whose manager is absent returns null, so its section keeps its
 * key in the dump. The helpers only read game objects and share no state with each other.
 */
#include "app/common/StateDump.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraManager.h"
#include "game/camera/SmoothCamera.h"
#include "game/data/GameDataJson.h"
#include "game/flow/LevelManager.h"
#include "game/data/GlobalVariables.h"
#include "game/flow/gamestates/GameStateController.h"
#include "game/flow/gamestates/GameStateFactory.h"
#include "engine/platform/Platform.h"
#include "engine/render/Lights.h"
#include "engine/render/QualitySettings.h"
#include "game/services/QualitySettingsAndroid.h"
#include "game/services/QualitySettingsGeneral.h"
#include "engine/core/StateHasher.h"
#include "game/replay/GameStateHash.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/Waiter.h"

// Gives "NONE" both when there is no controller and when the controller holds no state data yet.
// The controller is tested first because the second test goes through it.
std::string CurrentStateName() {
    auto* controller = VornGames::GameStatesFactory::GameStateController::Instance.get();
    if (!controller || !controller->GameStateData) return "NONE";
    return VornGames::GameStatesFactory::ToString(controller->GameStateData->CurrentGameState);
}

namespace {

// Builds one entry per scene object, not per component: components on the same object find the
// same key and add their values to the same entry.
nlohmann::ordered_json widgetsOf(engine::World& world) {
    nlohmann::ordered_json ui = nlohmann::ordered_json::object();
    // Maps each object to the key it was given. It is looked up by address because names may
    // repeat, so a second component on an object does not count as a second object of that name.
    std::map<const engine::SceneObject*, std::string> keys;
    std::map<std::string, int> seen;
    for (engine::Component* c : world.subsystem<engine::UiSystem>().activeWidgets()) {
        const engine::SceneObject& object = c->sceneObject();
        auto [it, added] = keys.emplace(&object, object.name());
        if (added) {
            // Two visible widgets with one name keep both entries: the later gets "#2", "#3"...
            const int n = ++seen[object.name()];
            // Three objects named "Button" become "Button", "Button#2" and "Button#3", numbered in
            // the order activeWidgets() yields them.
            if (n > 1) it->second = object.name() + "#" + std::to_string(n);
        }
        // Indexing creates a null entry that turns into an object at its first assignment, so a
        // widget matching none of the casts below stays null. The reference is good for this pass
        // only, since adding another key to an ordered object can move its elements.
        nlohmann::ordered_json& entry = ui[it->second];
        // The casts are independent rather than an else chain, so a component that is of several
        // of these types contributes a value for each.
        if (auto* text = dynamic_cast<engine::Text*>(c)) entry["text"] = text->text();
        if (auto* field = dynamic_cast<engine::InputField*>(c)) entry["text"] = field->text();
        if (auto* image = dynamic_cast<engine::Image*>(c)) entry["fillAmount"] = image->fillAmount();
        if (auto* selectable = dynamic_cast<engine::Selectable*>(c)) entry["interactable"] = selectable->interactable();
        if (auto* slider = dynamic_cast<engine::Slider*>(c)) entry["value"] = slider->value();
        if (auto* toggle = dynamic_cast<engine::Toggle*>(c)) entry["isOn"] = toggle->isOn();
    }
    return ui;
}

nlohmann::ordered_json vec3Of(const engine::Vec3& v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); }

// Which rig is live, the camera state, where the rigs and the main camera are.
nlohmann::ordered_json cameraOf(engine::World& world) {
    // Without a manager the whole section is null. Further down, a missing rig, target or main
    // camera merely leaves its own keys out.
    CameraManager* manager = CameraManager::Instance.get();
    if (!manager) return nullptr;
    nlohmann::ordered_json camera;
    camera["type"] = manager->CameraType == CameraManager::CameraTypes::FREE_CAMERA ? "FREE_CAMERA" : "TARGET_CAMERA";
    camera["state"] = ToString(manager->CameraState());
    if (engine::SceneObject* free = manager->FreeCamera.get()) {
        camera["freeRig"] = vec3Of(free->transform().position());
        if (auto* follow = free->getComponentInChildren<CameraFollow>(true)) camera["zoom"] = follow->ZoomOutOffsetCurrent();
    }
    if (engine::SceneObject* target = manager->TargetCamera.get()) {
        camera["targetRig"] = vec3Of(target->transform().position());
        // The rig component and its target are both checked before the position is read; without
        // either, "target" is absent while "targetRig" stays.
        if (auto* rig = target->getComponent<SmoothCamera>(); rig && rig->target.get())
            camera["target"] = vec3Of(rig->target.get()->position());
    }
    if (engine::Camera* main = engine::Camera::main(world)) {
        camera["main"] = main->sceneObject().name();
        camera["position"] = vec3Of(main->transform().position());
        camera["fieldOfView"] = main->fieldOfView();
    }
    return camera;
}

// The level manager's number and index and the level placed now.
nlohmann::ordered_json levelOf() {
    LevelManager* levels = LevelManager::Instance.get();
    if (!levels) return nullptr;
    nlohmann::ordered_json level;
    level["number"] = levels->_levelNumber;
    level["index"] = levels->_levelIndex;
    engine::SceneObject* placed = levels->CurrentLevel();
    // Both branches are wrapped in the JSON type because a conditional expression needs a common
    // type. "placed" is thus present in either case, with null for no level.
    level["placed"] = placed ? nlohmann::ordered_json(placed->name()) : nlohmann::ordered_json(nullptr);
    // The theme is the name of the placed level's first child, so the order of the children
    // matters here. A level without children has no "theme" key.
    if (placed && !placed->transform().children().empty())
        level["theme"] = placed->transform().children().front()->sceneObject().name();
    return level;
}

// Every active actor where it stands and what it does, customers, chefs and waiters in the order they woke
// up (the state hash's order), so two runs that part ways in movement differ here too.
nlohmann::ordered_json actorsOf(engine::World& world) {
    // Created as an array explicitly, so that a world without active actors gives [] and not null.
    nlohmann::ordered_json actors = nlohmann::ordered_json::array();
    auto add = [&](const char* kind, const engine::Component& actor, int state) {
        nlohmann::ordered_json entry;
        entry["kind"] = kind;
        entry["position"] = vec3Of(actor.transform().position());
        // The state is the enum's number, which has meaning only together with "kind": each of the
        // three actor types has its own enum.
        entry["state"] = state;
        actors.push_back(std::move(entry));
    };
    world.forEachActive<Customer>([&](Customer& c) { add("customer", c, static_cast<int>(c.currentCustomerState)); });
    world.forEachActive<Chef>([&](Chef& c) { add("chef", c, static_cast<int>(c.currentChefState)); });
    world.forEachActive<Waiter>([&](Waiter& w) { add("waiter", w, static_cast<int>(w.currentWaiterState)); });
    return actors;
}

}  // namespace

// The device tier and what it set: the engine's quality level and render scale, the light's shadows and
// the target frame rate.
nlohmann::ordered_json BuildQualityDump(engine::World& world) {
    QualitySettingsGeneral* general = QualitySettingsGeneral::Instance.get();
    QualitySettingsAndroid* classifier = QualitySettingsAndroid::Instance.get();
    // Both singletons are needed: the classifier tells whether a tier has been set, the general
    // settings hold which one.
    if (!general || !classifier) return nullptr;
    const engine::QualitySettings& engineQuality = world.subsystem<engine::QualitySettings>();
    nlohmann::ordered_json quality;
    // Until the classifier reports a set tier, "tier" is null, so the capability field's current
    // value is not passed off as a decision.
    quality["tier"] = classifier->isSetted() ? nlohmann::ordered_json(QualitySettingsGeneral::ToString(general->CurrentDeviceCapability))
                                             : nlohmann::ordered_json(nullptr);
    quality["deviceMemoryMiB"] = world.platform().systemMemoryMiB();
    quality["qualityLevel"] = engineQuality.qualityLevel();
    quality["renderScale"] = engineQuality.currentPipeline().renderScale;
    const engine::DirectionalLight* light = general->directionalLight.get();
    quality["shadows"] = light ? nlohmann::ordered_json(static_cast<int>(light->shadows)) : nlohmann::ordered_json(nullptr);
    quality["targetFrameRate"] = engineQuality.targetFrameRate();
    return quality;
}

nlohmann::ordered_json BuildStateDump(engine::World& world) {
    nlohmann::ordered_json dump;
    if (GlobalVariables::GameData)
        dump["gameData"] = ToJson(*GlobalVariables::GameData);
    else
        dump["gameData"] = nullptr;
    // Written as hex text because many JSON readers keep numbers as doubles, which cannot hold
    // every 64-bit value exactly.
    dump["stateHash"] = engine::toHex64(GameStateHash::Of(world));
    dump["state"] = CurrentStateName();
    dump["liveObjects"] = world.liveObjectCount();
    dump["scene"] = world.activeScene().buildIndex();
    dump["timeScale"] = world.time().timeScale;
    dump["ui"] = widgetsOf(world);
    dump["camera"] = cameraOf(world);
    dump["level"] = levelOf();
    dump["quality"] = BuildQualityDump(world);
    dump["actors"] = actorsOf(world);
    nlohmann::ordered_json stats = nlohmann::ordered_json::object();
    stats["frames"] = world.time().frameCount;
    stats["time"] = world.time().time;
    stats["unscaledTime"] = world.time().unscaledTime;
    stats["sceneLoads"] = world.sceneLoadCount();
    // The world's own counters join the four fixed entries in the same object, so a counter named
    // "frames", for instance, would replace the value set above.
    for (const auto& [name, value] : world.stats().all()) stats[name] = value;
    dump["stats"] = stats;
    // The key is left out altogether when there is no level manager, unlike "level", which is then
    // null.
    if (const LevelManager* levels = LevelManager::Instance.get())
        dump["buildType"] = levels->BuildType == LevelManager::BuildTypes::RELEASE ? "RELEASE" : "DEVELOPMENT";
    return dump;
}
