#pragma once
// The second analytics service: progression events, custom events with a number or a text, and the
// remote configuration (key/value texts fetched from the service).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class ProgressionType { Started, Completed, Failed };

// "started", "completed", "failed".
std::string_view progressionTypeName(ProgressionType type);

class RemoteConfigClient {
public:
    virtual ~RemoteConfigClient() = default;
    virtual void initialize() = 0;
    // Set once initialisation has finished (polled every frame by its users).
    virtual bool isInitialized() const = 0;

    virtual void progressionEvent(ProgressionType type, std::string_view environment, std::string_view stage) = 0;
    virtual void customEvent(std::string_view name, float value) = 0;
    virtual void customTextEvent(std::string_view name, std::string_view value) = 0;

    // Asks the service for the current configuration; `onComplete` runs on the main thread once the answer
    // is in, and not at all if no answer comes.
    virtual void refreshRemoteConfig(std::function<void()> onComplete) = 0;
    // The fetched value of `key`, or `fallback` when the service gave none.
    virtual std::string remoteValue(std::string_view key, std::string_view fallback) const = 0;
};

}  // namespace engine
