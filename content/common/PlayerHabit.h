#pragma once
// How the scripted player of an unattended run buys (--player): the owner buys the cheapest useful
// upgrade as soon as it is affordable; the others are habits a designer compares it with: one who buys
// nothing, one who buys only chefs, only chefs and tables, and the owner who stops buying for a while once
// the tutorial is done.
#include <optional>
#include <string>

#include "game/data/UpgradeTrack.h"

namespace content {

struct PlayerHabit {
    enum class Kind { Owner, None, ChefsOnly, ChefsAndTables, Neglect };
    Kind kind = Kind::Owner;
    int neglectMinutes = 0;  // Neglect: game minutes without a purchase after the tutorial

    // "owner", "none", "chefs-only", "chefs-tables", "neglect:MINUTES" (1 to 1440); none for anything else.
    static std::optional<PlayerHabit> Parse(const std::string& word);
    // The word Parse reads.
    std::string Name() const;
    // Whether this habit ever buys an upgrade of `kind`.
    bool Buys(UpgradeKind kind) const;

    bool operator==(const PlayerHabit&) const = default;
};

}  // namespace content
