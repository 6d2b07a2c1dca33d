#pragma once
// What one world remembers of the player's game: the live record. It belongs to the world, so a new world
// (a test, a second run in one process) starts without the last one's record; GlobalVariables::GameData is
// how game code reaches the current world's record.
#include <memory>

#include "engine/core/Subsystem.h"

class GameData;

namespace engine {
class World;
}

class GameSession : public engine::Subsystem {
public:
    static constexpr engine::SubsystemPhase kPhase = engine::SubsystemPhase::Services;

    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession() override;

    // The live record; none until the save controller loads or makes one.
    std::shared_ptr<::GameData> Record;

    // The session of the current world: null without a world, or (with `create` false) when the world has
    // none yet. Looked up once per world, not on every read.
    static GameSession* Current(bool create);
    // The live record of a given world (null when it has none).
    static ::GameData* RecordOf(engine::World& world);
};
