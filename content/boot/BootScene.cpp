#include "content/boot/BootScene.h"

#include "content/common/ContentOptions.h"
#include "content/common/AnalyticsObjects.h"
#include "content/ui/UiBuilder.h"
#include "content/ui/UiIcons.h"
#include "content/ui/UiKit.h"
#include "engine/ui/Image.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/CollectorSink.h"
#include "engine/analytics/JsonLinesFileSink.h"
#include "engine/io/FileSystem.h"
#include "engine/core/NetworkPoller.h"
#include "engine/platform/Platform.h"
#include "engine/analytics/LocalRemoteConfigClient.h"
#include "engine/io/Log.h"
#include "game/services/RemoteConfigController.h"
#include "game/services/ServiceSettings.h"

namespace content {

namespace {

// Events also go to the collector, once per run (the boot scene may open again).
void AddCollector(engine::World& world, const std::string& address) {
    engine::Analytics& analytics = world.subsystem<engine::Analytics>();
    for (const auto& sink : analytics.recorder().sinks())
        if (dynamic_cast<const engine::CollectorSink*>(sink.get())) return;
    const std::string folder = engine::fs::join(world.dataDir(), engine::JsonLinesFileSink::kFolderName);
    std::string error;
    if (!engine::fs::createDirectories(folder, &error)) engine::Log::warning("Analytics outbox folder: " + error);
    world.subsystem<engine::NetworkPoller>();
    analytics.recorder().addSink(std::make_shared<engine::CollectorSink>(world.platform().http(), address,
                                                                          engine::fs::join(folder, "outbox.jsonl")));
}

}  // namespace

void BuildBootScene(engine::World& world, engine::Scene&) {
    // Remote configuration is on only where a service is configured; offline the restaurant opens as soon
    // as the client is up.
    const ServiceSettings services = ServiceSettings::Load(world.dataDir());
    for (const engine::ParseError& problem : services.problems) engine::Log::warning("Services: " + problem.text());
    if (auto* client = dynamic_cast<engine::LocalRemoteConfigClient*>(&engine::Analytics::current().remoteConfig()))
        client->setServiceAddress(services.remoteConfigAddress);
    if (!services.analyticsAddress.empty()) AddCollector(world, services.analyticsAddress);
    // The clients are set up here, at app start; the restaurant's own SdkManager finds them up.
    AddSdkManager(world);
    auto& controller = world.createObject("RemoteConfigController").addComponent<RemoteConfigController>();
    controller.IsRemoveConfigActive = !services.remoteConfigAddress.empty();
    BuildBootScreen(world);
}

void BuildBootScreen(engine::World& world) {
    // The game's name on a warm backdrop while the level order is fetched.
    const UiKit& kit = UiKit::Get();
    engine::SceneObject& canvas = MakeCanvas(world, "BootCanvas", 0);
    engine::Image& back = canvas.addComponent<engine::Image>();
    back.color = kit.primary;
    back.raycastTarget = false;
    engine::Transform& root = canvas.transform();
    MakeIcon(root, "BootIcon", kIconChef, {0.5f, 0.62f}, {300, 300}, {0, 0});
    engine::Image& plate = MakeCard(root, "BootTitleCard", {0.5f, 0.45f}, {900, 200}, {0, 0});
    plate.raycastTarget = false;
    MakeText(plate.transform(), "BootTitleText", "Idle Restaurant", {0.5f, 0.5f}, {840, 160}, {0, 0}, 104, kit.onCard, true);
    MakeText(root, "BootLoadingText", "Loading...", {0.5f, 0.2f}, {600, 80}, {0, 0}, 44, kit.onPrimary, true);
}

}  // namespace content
