#pragma once
// Sets up the two analytics clients and the social-platform client when created, sends the upgrade
// buttons' events to both analytics clients, starts the configuration fetch once the remote-config client
// is up, and owns a test timer that fakes level progress every 30 seconds of real time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class SdkManager : public engine::Behaviour<SdkManager> {
public:
    // Raised once per manager, on the first frame the remote-config client reports it has finished
    // initialising: the remote-configuration controller answers it by fetching the level order.
    static inline engine::Event<> RemoteConfigClientReadyEvent;

    void awake() override;
    void update() override;

    // An upgrade purchase, to both analytics clients whatever the event manager's switches say.
    void SendCustomEvent(const std::string& eventName, const std::string& level, const std::string& upgradeLevel);

    // Level progress to both clients, then the design text to the log (in every build).
    void LevelStartEvent(int levelNo);
    void LevelCompleteEvent(int levelNo);
    void LevelFailEvent(int levelNo);

    // Starts the test timer and reports the start of the record's current level.
    void STartAutoLevelStartComp();

    // End of the social platform's initialisation. It uses no state of its own, so it is static: the
    // platform may answer after the manager that asked is gone.
    static void OnInitComplete();

    static void describe(engine::TypeBuilder<SdkManager>& t);

private:
    bool autoTimer = false;
    float timer = 0;
    bool _remoteConfigRequested = false;
};
