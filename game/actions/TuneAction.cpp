/*
 * Changes economy values in the shared game record by field name. Three tables map names to
 * storage: plain settings, bases whose setter may also update a price, and lists with an entry per
 * level. Query checks the words against these tables and the record, then Apply parses them and
 * calls Set, which can also be called directly and does its own checks of field, level and record.
 * A row added to a table is picked up by Fields, Query and Set together.
 */
#include "game/actions/TuneAction.h"

#include <cstddef>
#include <optional>

#include "game/actions/ActionWords.h"
#include "game/data/GlobalVariables.h"

namespace {

struct SingleField {
    const char* name;
    float SettingsData::*field;
};
constexpr SingleField kSettings[] = {
    {"manualTimeScale", &SettingsData::manualTimeScale},
    {"secIntervalBetweenSpawns", &SettingsData::secIntervalBetweenSpawns},
    {"delayTimerIncementer", &SettingsData::delayTimerIncementer},
    {"cookTimeAdust", &SettingsData::cookTimeAdust},
    {"cEcoAdjust", &SettingsData::cEcoAdjust},
    {"mEcoAdjust", &SettingsData::mEcoAdjust},
    {"kEcoAdjust", &SettingsData::kEcoAdjust},
    {"rEcoAdjust", &SettingsData::rEcoAdjust},
    {"iEcoAdjust", &SettingsData::iEcoAdjust},
    {"incomeAdjust", &SettingsData::incomeAdjust},
};

// A base price and how the current price follows from it.
struct BaseField {
    const char* name;
    // Setters must stay without captures to convert to this plain function pointer.
    void (*set)(GameData&, float);
};
const BaseField kBases[] = {
    {"chefCostBASE",
     [](GameData& d, float v) {
         d.chefCostBASE = v;
         // With 3 chefs and a base of 50 the price becomes 3 * 50 + 50 = 200.
         d.chefCost = static_cast<float>(d.currChefAmount) * v + v;
     }},
    {"mergeCostBASE",
     [](GameData& d, float v) {
         d.mergeCostBASE = v;
         // Here a factor scales the extra base: level 2, base 100 and mEcoAdjust 0.5 give 2 * 100
         // + 0.5 * 100 = 250. Changing mEcoAdjust through Set leaves mergeCost as it is.
         d.mergeCost = static_cast<float>(d.mergeLevel) * v + d.Settings.mEcoAdjust * v;
     }},
    {"kitchenUpCostBASE",
     [](GameData& d, float v) {
         d.kitchenUpCostBASE = v;
         d.kitchenUpCost = static_cast<float>(d.currKitchenLevel) * v + d.Settings.kEcoAdjust * v;
     }},
    {"resUpCostBASE",
     [](GameData& d, float v) {
         d.resUpCostBASE = v;
         d.resUpCost = static_cast<float>(d.currResLevel) * v + d.Settings.rEcoAdjust * v;
     }},
    {"incomeCostBASE",
     [](GameData& d, float v) {
         d.incomeCostBASE = v;
         d.incomeCost = static_cast<float>(d.currIncomeLevel) * v + d.Settings.iEcoAdjust * v;
     }},
    // The control page's walking speed of the player record.
    {"PlayerSpeed", [](GameData& d, float v) { d.Player.PlayerSpeed = v; }},
};

struct ListField {
    const char* name;
    std::vector<float> SettingsData::*list;
};
constexpr ListField kLists[] = {
    {"chefLvlSpeed", &SettingsData::chefLvlSpeed},
    {"foodCookTime", &SettingsData::foodCookTime},
    {"sellPrice", &SettingsData::sellPrice},
    {"customerWaitTime", &SettingsData::customerWaitTime},
};

const ListField* ListNamed(const std::string& name) {
    for (const ListField& f : kLists)
        if (name == f.name) return &f;
    return nullptr;
}

// Covers the same two tables that Set searches at level 0, so a name accepted here is found there.
bool IsSingle(const std::string& name) {
    for (const SingleField& f : kSettings)
        if (name == f.name) return true;
    for (const BaseField& f : kBases)
        if (name == f.name) return true;
    return false;
}

}  // namespace

std::vector<std::string> TuneAction::Fields() {
    std::vector<std::string> out;
    for (const SingleField& f : kSettings) out.emplace_back(f.name);
    for (const BaseField& f : kBases) out.emplace_back(f.name);
    for (const ListField& f : kLists) out.emplace_back(f.name);
    return out;
}

ActionArgs TuneAction::Words(const std::string& field, float value, int level) {
    ActionArgs words{field, ActionWords::Number(value)};
    // Level 0 is left out because Query refuses a third word for a single value;
    // Words("sellPrice", 12.5, 3) gives sellPrice 12.5 3.
    if (level != 0) words.push_back(std::to_string(level));
    return words;
}

bool TuneAction::Set(const std::string& field, float value, int level) {
    const auto& data = GlobalVariables::GameData;
    if (!data) return false;
    GameData& d = *data;
    if (level == 0) {
        for (const SingleField& f : kSettings)
            if (field == f.name) {
                d.Settings.*f.field = value;
                return true;
            }
        for (const BaseField& f : kBases)
            if (field == f.name) {
                f.set(d, value);
                return true;
            }
        // A list name without a level also ends here, with nothing written.
        return false;
    }
    const ListField* list = ListNamed(field);
    if (!list) return false;
    std::vector<float>& entries = d.Settings.*list->list;
    // Levels count from 1: in a list of 5, level 5 writes entries[4] and level 6 is refused. A
    // negative level also reaches this test.
    if (level < 1 || static_cast<std::size_t>(level) > entries.size()) return false;
    entries[static_cast<std::size_t>(level) - 1] = value;
    return true;
}

ActionQuery TuneAction::Query(const ActionArgs& args) const {
    if (args.size() < 2 || args.size() > 3) return ActionQuery::No(ActionRefusal::BadArguments, "takes FIELD VALUE [LEVEL]");
    const std::string& field = args[0];
    const bool single = IsSingle(field);
    const ListField* list = ListNamed(field);
    if (!single && !list) return ActionQuery::No(ActionRefusal::BadArguments, "no tuning value named '" + field + "'");
    if (!ActionWords::ParseNumber(args[1]))
        return ActionQuery::No(ActionRefusal::BadArguments, "'" + args[1] + "' is not a finite number");
    if (single && args.size() == 3)
        return ActionQuery::No(ActionRefusal::BadArguments, field + " is a single value; it takes no level");
    if (list && args.size() == 2) return ActionQuery::No(ActionRefusal::BadArguments, field + " needs a level");
    const auto& data = GlobalVariables::GameData;
    if (!data) return ActionQuery::No(ActionRefusal::NotReady, "no game record");
    // The level is checked after the record, since the upper limit is the current length of the
    // record's own list.
    if (list) {
        const std::optional<int> level = ActionWords::ParseInt(args[2]);
        const std::size_t size = ((*data).Settings.*list->list).size();
        if (!level || *level < 1 || static_cast<std::size_t>(*level) > size)
            return ActionQuery::No(ActionRefusal::BadArguments,
                                   "level '" + args[2] + "' is outside 1 to " + std::to_string(size) + " of " + field);
    }
    return ActionQuery::Yes();
}

bool TuneAction::Apply(const ActionArgs& args) {
    // Level 0 tells Set to look among the single values; a list level that passed the query is at
    // least 1.
    const int level = args.size() == 3 ? ActionWords::ParseInt(args[2]).value_or(0) : 0;
    return Set(args[0], *ActionWords::ParseNumber(args[1]), level);
}
