#include "game/data/GameSession.h"

#include "engine/core/World.h"
#include "game/data/GameData.h"

namespace {

// The record is read many times a frame; the session of the world last asked for is remembered by the
// world's serial number (a new world at the same address is still another world).
struct Cached {
    std::uint64_t world = 0;
    GameSession* session = nullptr;
};
Cached cached;

}  // namespace

GameSession::~GameSession() {
    if (cached.session == this) cached = {};
}

GameSession& GameSession::Of(engine::World& world) {
    if (cached.session && cached.world == world.serial()) return *cached.session;
    GameSession& session = world.subsystem<GameSession>();
    cached = {world.serial(), &session};
    return session;
}

::GameData* GameSession::RecordOf(engine::World& world) {
    const GameSession* session = world.findSubsystem<GameSession>();
    return session ? session->State.Record.get() : nullptr;
}

GameSession* GameSession::Current(bool create) {
    if (!engine::World::hasCurrent()) return nullptr;
    engine::World& world = engine::World::current();
    if (cached.session && cached.world == world.serial()) return cached.session;
    GameSession* session = create ? &world.subsystem<GameSession>() : world.findSubsystem<GameSession>();
    if (session) cached = {world.serial(), session};
    return session;
}
