#pragma once
// The analytics senders a scene carries: the SdkManager (sets the clients up when created, sends the
// upgrade events, starts the configuration fetch once the remote-config client is up) and the
// EventManager (progression events of the screens, one switch per service).
namespace engine {
class World;
}
class EventManager;
class SdkManager;

namespace content {

SdkManager& AddSdkManager(engine::World& world);
EventManager& AddEventManager(engine::World& world);

}  // namespace content
