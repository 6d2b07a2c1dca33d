#pragma once
// The player's quality setting: automatic (the device's memory picks the tier) or one of the four tiers,
// 0 very low to 3 high. Kept in the preferences store under "QualityLevel" (-1 for automatic).
#include <optional>
#include <string_view>

namespace engine {
class Preferences;
}

class QualityPreference {
public:
    static constexpr int kAuto = -1;
    static constexpr const char* kKey = "QualityLevel";

    QualityPreference() = delete;

    // "auto", "0", "1", "2" or "3" (a command line, a settings field); none for anything else.
    static std::optional<int> Parse(std::string_view text);
    // kAuto when the key is missing; a stored value outside -1..3 is reported once and read as kAuto.
    static int Load(const engine::Preferences& preferences);
    // Stores the setting and writes the store.
    static void Save(engine::Preferences& preferences, int setting);
};
