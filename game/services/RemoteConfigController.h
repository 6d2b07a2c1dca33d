#pragma once
// The boot hand-over: waits for the remote-config client, fetches the level order when remote
// configuration is on, and opens the restaurant at the earliest of: the client is up with remote
// configuration off, the fetch completed, or 2 seconds after its first frame. It survives the scene change
// so the level loader can read the fetched order.
//
// Entering the boot scene again in the same run (the tuning panel's reload and reset) hands over again:
// the surviving controller is told by the new copy before that copy removes itself.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/RemoteConfig.h"

class RemoteConfigController : public engine::Behaviour<RemoteConfigController> {
public:
    static constexpr const char* kLevelOrderKey = "level_order";
    static constexpr int kMaxLevelOrderEntries = 64;

    static inline engine::Ref<RemoteConfigController> Instance;

    std::shared_ptr<RemoteConfig> RemoteConfigData;
    bool IsRemoveConfigActive = false;
    // Seconds after the first frame at which the restaurant opens in any case.
    float FallbackDelay = 2.0f;

    RemoteConfigController() = default;
    // A copy has its own record (the record is made when a controller is created).
    RemoteConfigController(const RemoteConfigController& other);

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void GetRemoteConfigValues();
    bool NextSceneTriggered() const { return _nextSceneTriggered; }

    // A fetched level order is used only when every name is a level name (letters, digits, '-' and '_')
    // and there are at most 64 of them; otherwise the default order, with one log line.
    static std::string CheckedLevelOrder(const std::string& fetched, const std::string& fallback);

    static void describe(engine::TypeBuilder<RemoteConfigController>& t) {
        t.method("ToTheNextScene", &RemoteConfigController::ToTheNextScene);
    }

private:
    void ToTheNextScene();
    // The boot scene opened again: hand over once more.
    void Reenter();

    bool _nextSceneTriggered = false;
};
