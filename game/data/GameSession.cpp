/*
 * Finds the session of a world and keeps the last one found in a one-entry static cache keyed by
 * world serial, so asking for a different world replaces the entry.
 */
#include "game/data/GameSession.h"

#include "engine/core/World.h"
#include "game/data/GameData.h"

GameSession::~GameSession() {
    // Without this, Current could return a destroyed session while its world is still current.
    if (cached_.session == this) cached_ = {0, nullptr};
}

GameSession& GameSession::Of(engine::World& world) {
    if (cached_.session && cached_.world == world.serial()) return *cached_.session;
    GameSession& session = world.subsystem<GameSession>();
    cached_ = {world.serial(), &session};
    return session;
}

::GameData* GameSession::RecordOf(engine::World& world) {
    const GameSession* session = world.findSubsystem<GameSession>();
    return session ? session->State.Record.get() : nullptr;
}

GameSession* GameSession::FindCurrent(bool create) {
    if (!engine::World::hasCurrent()) return nullptr;
    engine::World& world = engine::World::current();
    if (cached_.session && cached_.world == world.serial()) return cached_.session;
    GameSession* session = create ? &world.subsystem<GameSession>() : world.findSubsystem<GameSession>();
    // A failed lookup is not cached, so a session made later is still found.
    if (session) cached_ = {world.serial(), session};
    return session;
}
