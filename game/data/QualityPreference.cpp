/*
 * Turns a quality setting from text or from the preferences store into an int, -1 to 3, and stores
 * it back. Load accepts an int in that range or a text that Parse knows, and falls back to
 * automatic for the rest.
 */
#include "game/data/QualityPreference.h"

#include <string>
#include <variant>

#include "engine/io/Log.h"
#include "engine/core/Preferences.h"

std::optional<int> QualityPreference::Parse(std::string_view text) {
    if (text == "auto") return kAuto;
    // One digit only: "2" gives 2, while "4", "02" and "-1" give none.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '3') return text[0] - '0';
    return std::nullopt;
}

int QualityPreference::Load(const engine::Preferences& preferences) {
    if (!preferences.hasKey(kKey)) return kAuto;
    const engine::Preferences::Value& value = preferences.values().at(kKey);
    std::optional<int> setting;
    std::string shown;
    if (const int* number = std::get_if<int>(&value)) {
        shown = std::to_string(*number);
        if (*number >= kAuto && *number <= 3) setting = *number;
    } else if (const std::string* text = std::get_if<std::string>(&value)) {
        // A hand-edited store may hold the setting as text.
        shown = "\"" + *text + "\"";
        setting = Parse(*text);
    } else {
        // A float is shown in the warning but never taken, not even 2.0.
        shown = std::to_string(std::get<float>(value));
    }
    if (!setting) {
        engine::Log::once(engine::LogLevel::Warning, "Preference " + std::string(kKey) + " = " + shown +
                                                         " is not a quality setting (auto or 0 to 3); using auto");
        return kAuto;
    }
    return *setting;
}

void QualityPreference::Save(engine::Preferences& preferences, int setting) {
    preferences.setInt(kKey, setting);
    preferences.save();
}
