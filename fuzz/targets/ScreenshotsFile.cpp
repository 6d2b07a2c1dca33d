// content/data/screenshots.json: the screenshot handler built into a world. A list that reads holds each
// size exactly as the file writes it (no number changed on the way to an int).
#include <string>

#include <nlohmann/json.hpp>

#include "content/restaurant/ScreenshotCapture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "fuzz/ContentCopy.h"
#include "fuzz/FuzzTarget.h"
#include "game/tools/ScreenshotHandler.h"

namespace fuzz {

void ScreenshotsFile(std::string_view input) {
    const std::string text(input);
    ReadAsContent("data/screenshots.json", input, [&text] {
        engine::World world;
        content::BuildScreenshotCapture(world);
        const engine::SceneObject* object = world.find("ScreenshotHandler");
        Require(object && object->getComponent<ScreenshotHandler>(), "no screenshot handler");
        const auto& sizes = object->getComponent<ScreenshotHandler>()->Resolutions;
        // Parsed only after the build above has returned, so text the build rejects by throwing
        // never gets here.
        const nlohmann::json list = nlohmann::json::parse(text)["resolutions"];
        // The loop indexes both lists by the same i, so equal lengths have to be settled first.
        Require(sizes.size() == list.size(), "a different number of sizes than the file lists");
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const nlohmann::json& w = list[i]["width"];
            const nlohmann::json& h = list[i]["height"];
            // Compares at 64 bits, so a number that wrapped on its way to an int shows up:
            // 4294967297 cut to 32 bits is 1, but the file's value still reads as 4294967297. For
            // unsigned numbers v must not be negative, because the cast would turn -1 into the
            // largest 64-bit value and match it.
            const auto same = [](const nlohmann::json& n, int v) {
                return n.is_number_unsigned() ? v >= 0 && n.get<std::uint64_t>() == static_cast<std::uint64_t>(v)
                                              : n.get<std::int64_t>() == v;
            };
            // The message prints the file's numbers with dump, so they appear as parsed and not as
            // narrowed to an int.
            Require(same(w, sizes[i].Width) && same(h, sizes[i].Height),
                    "size " + std::to_string(i) + " is " + std::to_string(sizes[i].Width) + " x " +
                        std::to_string(sizes[i].Height) + ", the file says " + w.dump() + " x " + h.dump());
        }
    });
}

}  // namespace fuzz
