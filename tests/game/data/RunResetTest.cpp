// A retry's record: every field of the record is kept, started fresh or priced again from its base, and
// the lists that say which are held to the record's own fields (walked the way the save file walks them),
// so a field added to the record cannot slip through a retry unplaced.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/RecordFields.h"
#include "game/data/RunReset.h"

namespace {

template <class T>
std::string Shown(const T& v) {
    std::ostringstream out;
    if constexpr (std::is_same_v<T, std::string>) {
        out << '"' << v << '"';
    } else if constexpr (requires { v.begin(); }) {
        for (const auto& x : v) out << x << ',';
    } else {
        out << +v;
    }
    return out.str();
}

std::map<std::string, std::string> Values(const GameData& d) {
    std::map<std::string, std::string> out;
    recordfields::ForEachLeaf(d, [&](const std::string& path, const auto& field) { out[path] = Shown(field); });
    return out;
}

// Moves every field away from its fresh value, each to a value of its own.
void Perturb(GameData& d) {
    int n = 0;
    recordfields::ForEachLeaf(d, [&](const std::string&, auto& field) {
        using T = std::remove_reference_t<decltype(field)>;
        ++n;
        if constexpr (std::is_same_v<T, bool>) field = !field;
        else if constexpr (std::is_same_v<T, std::string>) field += "x" + std::to_string(n);
        else if constexpr (requires { field.push_back({}); }) field.push_back(static_cast<typename T::value_type>(n));
        else field = static_cast<T>(field + 1000 + n);
    });
}

// Which list places a field: "kept", "fresh", "repriced", or "" for none; more than one is an error.
std::vector<std::string> PlacesOf(const std::string& path) {
    std::vector<std::string> places;
    for (const std::string& f : RunReset::KeptFields())
        if (recordfields::Covers(f, path)) places.push_back("kept " + f);
    for (const std::string& f : RunReset::FreshFields())
        if (recordfields::Covers(f, path)) places.push_back("fresh " + f);
    for (const auto& [price, base] : RunReset::RepricedFields())
        if (recordfields::Covers(price, path)) places.push_back("repriced " + price);
    return places;
}

TEST(RunReset, EveryFieldOfTheRecordIsKeptStartedFreshOrRepricedExactlyOnce) {
    const std::vector<std::string> leaves = recordfields::LeafPaths(GameData());
    ASSERT_GT(leaves.size(), 60u);  // the walk reached into the settings and the player's part
    for (const std::string& path : leaves) {
        const std::vector<std::string> places = PlacesOf(path);
        EXPECT_EQ(places.size(), 1u) << path << " is placed " << places.size()
                                     << " times by a retry; add it to exactly one of RunReset's lists";
    }
    // And no list names a field the record does not have (a rename would leave it behind).
    auto names = [&](const std::string& f) {
        for (const std::string& path : leaves)
            if (recordfields::Covers(f, path)) return true;
        return false;
    };
    for (const std::string& f : RunReset::KeptFields()) EXPECT_TRUE(names(f)) << f;
    for (const std::string& f : RunReset::FreshFields()) EXPECT_TRUE(names(f)) << f;
    for (const auto& [price, base] : RunReset::RepricedFields()) {
        EXPECT_TRUE(names(price)) << price;
        EXPECT_TRUE(names(base)) << base;
    }
}

TEST(RunReset, AppliesEachFieldAsItsListSays) {
    GameData played;
    Perturb(played);
    const std::map<std::string, std::string> before = Values(played);
    const std::map<std::string, std::string> fresh = Values(GameData());
    const std::map<std::string, std::string> after = Values(RunReset::Apply(played));
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [path, value] : after) {
        SCOPED_TRACE(path);
        ASSERT_NE(before.at(path), fresh.at(path)) << "the played record must differ in every field";
        const std::vector<std::string> places = PlacesOf(path);
        ASSERT_EQ(places.size(), 1u);
        const std::string& place = places.front();
        if (place.rfind("kept", 0) == 0) {
            EXPECT_EQ(value, before.at(path));
        } else if (place.rfind("fresh", 0) == 0) {
            EXPECT_EQ(value, fresh.at(path));
        } else {
            for (const auto& [price, base] : RunReset::RepricedFields()) {
                if (price == path) {
                    EXPECT_EQ(value, before.at(base));
                }
            }
        }
    }
}

}  // namespace
