#pragma once
// What one world remembers of the player's game: the game state (the live record and the prices on
// offer). It belongs to the world, so a new world (a test, a second run in one process) starts without
// the last one's record; GlobalVariables::GameData is how game code reaches the current world's record.
#include <cstdint>

#include "engine/core/Subsystem.h"
#include "engine/core/World.h"
#include "game/data/GameState.h"

class GameSession : public engine::Subsystem {
public:
    static constexpr engine::SubsystemPhase kPhase = engine::SubsystemPhase::Services;

    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession() override;

    // The game state; its record is none until the save controller loads or makes one.
    GameState State;

    // The session of a world (made on first use).
    static GameSession& Of(engine::World& world);
    // The session of the current world: null without a world, or (with `create` false) when the world has
    // none yet. Looked up once per world, not on every read.
    static GameSession* Current(bool create) {
        // Inline: game code reads the record many times a frame, and this is the path almost every read takes.
        if (cached_.session && engine::World::hasCurrent() && cached_.world == engine::World::current().serial())
            return cached_.session;
        return FindCurrent(create);
    }
    // The live record of a given world (null when it has none).
    static ::GameData* RecordOf(engine::World& world);

private:
    static GameSession* FindCurrent(bool create);
    // The session of the world last asked for, remembered by the world's serial number (a new world at the
    // same address is still another world).
    struct Cached {
        std::uint64_t world;
        GameSession* session;
    };
    static inline Cached cached_{0, nullptr};
};
