#pragma once
// Every leaf of a game record with its path, so two records compare field by field (and a failure names
// the fields).
#include <string>
#include <utility>
#include <vector>

#include "game/data/GameData.h"
#include "tests/game/data/RecordFlattener.h"

namespace actiontest {

inline std::vector<std::pair<std::string, Leaf>> Fields(const GameData& record) {
    std::vector<std::pair<std::string, Leaf>> out;
    for (const VisitedField& f : flatten(record)) out.emplace_back(f.path, f.value);
    return out;
}

}  // namespace actiontest
