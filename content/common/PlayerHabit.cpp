/*
 * Turns a habit into its command word and back, and answers which upgrade kinds it buys. The
 * timing of a neglect is not decided here, only its length is carried.
 */
#include "content/common/PlayerHabit.h"

#include <charconv>

namespace content {

std::optional<PlayerHabit> PlayerHabit::Parse(const std::string& word) {
    if (word == "owner") return PlayerHabit{Kind::Owner};
    if (word == "none") return PlayerHabit{Kind::None};
    if (word == "chefs-only") return PlayerHabit{Kind::ChefsOnly};
    if (word == "chefs-tables") return PlayerHabit{Kind::ChefsAndTables};
    static const std::string kNeglect = "neglect:";
    // With a start of 0, rfind tests only the prefix.
    if (word.rfind(kNeglect, 0) != 0) return std::nullopt;
    int minutes = 0;
    const char* first = word.data() + kNeglect.size();
    const char* last = word.data() + word.size();
    const auto [end, ec] = std::from_chars(first, last, minutes);
    // The whole rest must be a number: "neglect:90" gives 90, while "neglect:90m" stops short of
    // the end and "neglect:" has no digits. The top, 1440, is one day of minutes.
    if (ec != std::errc() || end != last || first == last || minutes < 1 || minutes > 1440) return std::nullopt;
    return PlayerHabit{Kind::Neglect, minutes};
}

std::string PlayerHabit::Name() const {
    switch (kind) {
        case Kind::Owner: return "owner";
        case Kind::None: return "none";
        case Kind::ChefsOnly: return "chefs-only";
        case Kind::ChefsAndTables: return "chefs-tables";
        case Kind::Neglect: return "neglect:" + std::to_string(neglectMinutes);
    }
    return "owner";
}

bool PlayerHabit::Buys(UpgradeKind upgrade) const {
    switch (kind) {
        case Kind::None: return false;
        case Kind::ChefsOnly: return upgrade == UpgradeKind::Chef;
        case Kind::ChefsAndTables: return upgrade == UpgradeKind::Chef || upgrade == UpgradeKind::Restaurant;
        case Kind::Owner:
        // Neglect buys every kind too; AutoOwner::holdingOff applies its pause.
        case Kind::Neglect: return true;
    }
    return true;
}

}  // namespace content
