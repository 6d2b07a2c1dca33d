/*
 * Reads and replaces the game record held by the current GameSession, giving null when there is no
 * session.
 */
#include "engine/io/Log.h"
#include "game/data/GameSession.h"
#include "game/data/GlobalVariables.h"

::GameData* CurrentGameData::get() const {
    const GameSession* session = GameSession::Current(false);
    return session ? session->State.Record.get() : nullptr;
}

std::shared_ptr<::GameData> CurrentGameData::shared() const {
    const GameSession* session = GameSession::Current(false);
    return session ? session->State.Record : nullptr;
}

CurrentGameData& CurrentGameData::operator=(std::shared_ptr<::GameData> record) {
    // The record is moved only when a session exists, so the else branch can still test it.
    // Assigning null without a session does nothing.
    if (GameSession* session = GameSession::Current(record != nullptr))
        session->State.Record = std::move(record);
    else if (record)
        engine::Log::once(engine::LogLevel::Error, "GlobalVariables: no world to hold the game record; it is dropped");
    return *this;
}
