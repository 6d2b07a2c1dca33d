// The remote configuration service's answer: the values taken are texts within their bounds, each as the
// answer gives it, and the level order the boot scene uses is either the default or level names (letters,
// digits, '-' and '_') of at most 64 entries.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/analytics/LocalRemoteConfigClient.h"
#include "fuzz/FuzzTarget.h"
#include "game/flow/LevelManager.h"
#include "game/services/RemoteConfigController.h"

namespace fuzz {

void RemoteConfigAnswer(std::string_view input) {
    const std::string body(input);
    const auto parsed = engine::LocalRemoteConfigClient::parseAnswer(body);
    if (!parsed) {
        Require(!parsed.error().reason.empty(), "a refused answer gives no reason");
        return;
    }
    const auto& values = parsed->values;
    Require(values.size() <= 256, std::to_string(values.size()) + " values taken");
    const nlohmann::json answer = nlohmann::json::parse(body);
    for (const auto& [key, value] : values) {
        Require(key.size() <= 64 && value.size() <= 4096, "a key or value over its bound was taken");
        Require(answer.contains(key) && answer[key].is_string() && answer[key].get<std::string>() == value,
                "value of '" + key + "' is not the answer's");
    }
    const std::string fallback = "1/2/3/4";
    const auto fetched = values.find(RemoteConfigController::kLevelOrderKey);
    const std::string order =
        RemoteConfigController::CheckedLevelOrder(fetched == values.end() ? std::string() : fetched->second, fallback);
    if (order == fallback) return;
    Require(fetched != values.end() && order == fetched->second, "a level order that was not fetched is used");
    int entries = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = order.find('/', start);
        const std::string name = order.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Require(LevelManager::IsValidLevelName(name), "level order \"" + order + "\" holds a bad name");
        Require(++entries <= RemoteConfigController::kMaxLevelOrderEntries, "level order of more than 64 entries");
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
}

}  // namespace fuzz
