/*
 * Turns the text typed into the level field into a starting level and flags the settings panel to
 * reload the scene. Parsing is strict and separate from the side effects, so rejected text leaves
 * both untouched.
 */
#include "game/tools/InputFieldLevelNumber.h"

#include <charconv>
#include <cstdint>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/data/GlobalVariables.h"
#include "game/tools/SettingsPanelController.h"

std::optional<int> InputFieldLevelNumber::ParseLevelNumber(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus, so it is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Demanding a digit next turns away "-5", "+-5" and "+ 5".
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // "12a" stops before the end of the text, 3000000000 is out of range, and "0" is below 1; each
    // gives no level.
    if (error != std::errc() || end != text.data() + text.size() || number < 1) return std::nullopt;
    return number;
}

void InputFieldLevelNumber::OnValueChanged(const std::string& value) {
    const std::optional<int> level = ParseLevelNumber(value);
    if (!level) {
        engine::Log::info("Format error");
        return;
    }
    GlobalVariables::StartingLevelFromSettingsPanel = *level;
    SettingsPanelController* panel = sceneObject().scene().world().findObjectOfType<SettingsPanelController>(true);
    if (!panel) {
        engine::Log::info("Format error");
        return;
    }
    panel->ReloadTheScene = true;
}
