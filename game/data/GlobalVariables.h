#pragma once
// Static holder of the values shared across the whole run. The live game record is the current world's
// (GameSession): GameData here reads and replaces that world's record, so game code keeps writing
// `GlobalVariables::GameData->Player.Money` while each world owns its own record.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "game/data/GameData.h"

class RemoteConfig;

// A thin handle to the current world's record, used like the shared pointer it stands for.
class CurrentGameData {
public:
    CurrentGameData() = default;
    // A copy is another handle to the same current record.
    CurrentGameData(const CurrentGameData&) = default;

    // The record, or null without a world or before the save controller loaded or made one.
    ::GameData* get() const;
    std::shared_ptr<::GameData> shared() const;
    ::GameData* operator->() const { return get(); }
    ::GameData& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator std::shared_ptr<::GameData>() const { return shared(); }

    // Replaces the current world's record (the save controller's load, a reset of all progress, tests).
    CurrentGameData& operator=(std::shared_ptr<::GameData> record);
    CurrentGameData& operator=(const CurrentGameData&) = delete;
    void reset() { *this = nullptr; }

    friend bool operator==(const CurrentGameData& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const CurrentGameData& a, const std::shared_ptr<::GameData>& b) { return a.get() == b.get(); }
};

class GlobalVariables {
public:
    GlobalVariables() = delete;

    // The current world's live record.
    static inline CurrentGameData GameData;
    // Made by the quality-tier component; null until then.
    static inline std::shared_ptr<::RemoteConfig> RemoteConfig;
    static inline int32_t StartingLevelFromSettingsPanel = 0;
};
