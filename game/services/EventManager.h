#pragma once
// Switchboard for the progression and custom events of the game: one switch per analytics service.
// Only the first two switches have a service behind them; the others are kept so a scene can carry them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EventManager : public engine::Behaviour<EventManager> {
public:
    enum class ProgressionTypes { UNDIFINED = 0, START = 1, COMPLETE = 2, FAIL = 3 };

    // Set when created; a second manager simply takes over.
    static inline engine::Ref<EventManager> Instance;

    bool UseDesignEventAnalytics = true;
    bool UseRemoteConfigAnalytics = true;
    bool UseAttributionService = false;
    bool UsePublisherService = false;
    bool UseSecondAttributionService = false;
    bool UseAdMediationService = false;

    void awake() override;

    // Progression of level `levelNumber` ("Level 3") to each switched-on service. UNDIFINED sends nothing.
    void SendProgressionEvent(ProgressionTypes eventType, int levelNumber);
    // "<key> - Level <levelNumber>" with `value` as a number, to each switched-on service.
    void SendCustomEvent(const std::string& key, int levelNumber, int value);
};
