/*
 * Static calls forward to the engine log and its development switch; awake publishes the component
 * as Instance.
 */
#include "game/services/LogManager.h"

#include "engine/io/Log.h"

void LogManager::awake() { Instance = this; }

void LogManager::DebugLog(std::string_view text) { engine::Log::dev(text); }

void LogManager::SetDevelopment(bool development) { engine::Log::setDevelopment(development); }

bool LogManager::IsDevelopment() { return engine::Log::development(); }
