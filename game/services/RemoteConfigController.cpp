/*
 * Decides when the boot scene gives way to the restaurant. The ready event leads to
 * GetRemoteConfigValues, which either moves on directly or first refreshes and stores a checked
 * level order, while a delayed call set up in start is the way out if neither finishes. These
 * paths meet in ToTheNextScene, where _nextSceneTriggered lets the first one through. Instance
 * names the one controller that acts, and a later copy restarts its countdown.
 */
#include "game/services/RemoteConfigController.h"

#include "engine/analytics/Analytics.h"
#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/services/SdkManager.h"
#include "game/util/LevelName.h"

namespace {
constexpr int kRestaurantScene = 1;
}

// RemoteConfigData stays null in the copy until awake makes a record for it.
RemoteConfigController::RemoteConfigController(const RemoteConfigController& other)
    : engine::Behaviour<RemoteConfigController>(other),
      IsRemoveConfigActive(other.IsRemoveConfigActive),
      FallbackDelay(other.FallbackDelay) {}

void RemoteConfigController::awake() {
    if (RemoteConfigController* first = Instance.get(); first && first != this) {
        engine::Log::warning("RemoteConfigController: only one instance may run; this copy removes itself");
        first->Reenter();
        engine::World::current().destroy(sceneObject());
        return;
    }
    Instance = this;
    RemoteConfigData = std::make_shared<RemoteConfig>();
    engine::SceneObject* root = &sceneObject();
    while (engine::Transform* parent = root->transform().parent()) root = &parent->sceneObject();
    engine::World::current().dontDestroyOnLoad(*root);
}

void RemoteConfigController::onEnable() {
    SdkManager::RemoteConfigClientReadyEvent.add(
        [this] {
            // A copy awaiting destruction may still be subscribed; the check keeps it from
            // fetching.
            if (Instance.get() == this) GetRemoteConfigValues();
        },
        this);
}

void RemoteConfigController::onDisable() { SdkManager::RemoteConfigClientReadyEvent.removeOwner(this); }

void RemoteConfigController::onDestroy() {
    // A removed copy must not clear the surviving controller's reference.
    if (Instance.get() == this) Instance.reset();
}

void RemoteConfigController::start() {
    if (Instance.get() == this) invoke("ToTheNextScene", FallbackDelay);
}

void RemoteConfigController::Reenter() {
    _nextSceneTriggered = false;
    // Cancelling first gives the full delay again instead of leaving an older countdown to fire
    // early.
    cancelInvoke("ToTheNextScene");
    invoke("ToTheNextScene", FallbackDelay);
}

void RemoteConfigController::GetRemoteConfigValues() {
    if (!IsRemoveConfigActive) {
        ToTheNextScene();
        return;
    }
    // The refresh may finish after this controller is gone, so the callback holds a Ref and checks
    // it.
    engine::Ref<RemoteConfigController> self(this);
    engine::Analytics::current().remoteConfig().refreshRemoteConfig([self] {
        RemoteConfigController* controller = self.get();
        if (!controller) return;
        const RemoteConfig& data = *controller->RemoteConfigData;
        const std::string fetched =
            engine::Analytics::current().remoteConfig().remoteValue(kLevelOrderKey, data.DefaultLevelOrder);
        // Stored even when the fallback has already opened the scene; ToTheNextScene then just
        // returns.
        controller->RemoteConfigData->CurrentLevelOrder = CheckedLevelOrder(fetched, data.DefaultLevelOrder);
        controller->ToTheNextScene();
    });
}

void RemoteConfigController::ToTheNextScene() {
    if (_nextSceneTriggered) return;
    _nextSceneTriggered = true;
    cancelInvoke("ToTheNextScene");
    engine::World::current().loadScene(kRestaurantScene);
}

std::string RemoteConfigController::CheckedLevelOrder(const std::string& fetched, const std::string& fallback) {
    int entries = 0;
    bool good = !fetched.empty();
    std::size_t start = 0;
    while (good) {
        const std::size_t slash = fetched.find('/', start);
        const std::string name = fetched.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // The count rises only for valid names, so a 65th one fails. "1/2/3/4" gives four names; a
        // trailing slash adds an empty name to be checked.
        if (!IsValidLevelName(name) || ++entries > kMaxLevelOrderEntries) good = false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (good) return fetched;
    std::string shown = fetched.substr(0, 80);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    engine::Log::warning("RemoteConfigController: fetched level order \"" + shown +
                         "\" ignored (names of letters, digits, '-' and '_', at most 64); using \"" + fallback + "\"");
    return fallback;
}
