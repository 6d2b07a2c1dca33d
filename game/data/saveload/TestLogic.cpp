/*
 * Writes a sample record to a save file and reads it back through one facade, driven by key and
 * mouse input. awake fills the record, update turns input into saves and loads, and both of those
 * catch standard exceptions, so a broken file costs a warning in the log and not the frame.
 */
#include "game/data/saveload/TestLogic.h"

#include <exception>

#include "engine/io/Log.h"
#include "engine/input/Input.h"

namespace VornGames::SaveLoadManager {

namespace {
const std::string kFileName = "GameData";
}

void TestLogic::awake() {
    SampleData.Player.Name = "Tester";
    SampleData.Player.Level = 3;
    SampleData.Player.Health = 75.5f;
    SampleData.Items = {ItemBase{"Sword", 1}, ItemBase{"Potion", 5}};
    SampleData.Coins = 250;
}

void TestLogic::update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) SaveSample();
    if (engine::Input::GetKeyDown(engine::KeyCode::L)) LoadSample();
    if (engine::Input::GetMouseButton(0)) {
        SaveSample();
        LoadSample();
        if (LoadedData) engine::Log::info(LastSummary);
    }
}

void TestLogic::SaveSample() {
    try {
        _facade.Save(SampleData, kFileName);
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("TestLogic save failed: ") + e.what());
    }
}

void TestLogic::LoadSample() {
    try {
        LoadedData = _facade.Load<GameData>(kFileName);
        LastSummary = Summary(*LoadedData);
    } catch (const std::exception& e) {
        // Dropping the earlier record keeps update from logging a summary after a failed load;
        // LastSummary itself keeps its old text.
        LoadedData.reset();
        engine::Log::warning(std::string("TestLogic load failed: ") + e.what());
    }
}

std::string TestLogic::Summary(const GameData& data) {
    return "Player " + data.Player.Name + " level " + std::to_string(data.Player.Level) + ", " +
           std::to_string(data.Items.size()) + " items, " + std::to_string(data.Coins) + " coins";
}

}  // namespace VornGames::SaveLoadManager
