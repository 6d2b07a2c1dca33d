#include "content/common/AnalyticsObjects.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/services/EventManager.h"
#include "game/services/SdkManager.h"

namespace content {

SdkManager& AddSdkManager(engine::World& world) { return world.createObject("SdkManager").addComponent<SdkManager>(); }

EventManager& AddEventManager(engine::World& world) {
    // Both services that have a client behind them are on; the other four switches have none.
    auto& events = world.createObject("EventManager").addComponent<EventManager>();
    events.UseDesignEventAnalytics = true;
    events.UseRemoteConfigAnalytics = true;
    return events;
}

}  // namespace content
