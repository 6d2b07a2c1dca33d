/*
 * Translates between key codes and their text names. One table indexed by the enum value serves
 * both directions, so its order must match KeyCode. A short alias list adds spellings that are
 * understood when parsing but not given back.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Escape", "Return", "Backspace", "Tab",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// A forgotten name would leave the last entry empty and stop the build here. Two swapped names
// would go unnoticed.
static_assert(kNames.back() == "F12");

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative char values, hence the casts.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct Alias {
    std::string_view name;
    KeyCode key;
};
constexpr Alias kAliases[] = {
    {"Enter", KeyCode::Return}, {"Esc", KeyCode::Escape},     {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow}, {"Left", KeyCode::LeftArrow}, {"Right", KeyCode::RightArrow},
};

}  // namespace

std::string_view keyCodeName(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : std::string_view("None");
}

// Tries a lone digit, then the table, then the aliases: "5" gives Alpha0 + 5 = Alpha5, while "esc"
// misses the table and matches an alias. The table search starts at 1 so that "None" is not
// accepted.
std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (equalsIgnoringCase(name, kNames[i])) return static_cast<KeyCode>(i);
    for (const Alias& a : kAliases)
        if (equalsIgnoringCase(name, a.name)) return a.key;
    return std::nullopt;
}

}  // namespace engine
