// The preferences file: whatever it holds, every value kept is the value the file gives, in its own type
// (an integer that fits an int, a float that stays finite), and saving them reads back the same set.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Preferences.h"
#include "fuzz/FuzzTarget.h"

namespace fuzz {

namespace {

// Checks one kept value against a separate parse of the same text. An entry is an object with
// exactly one member, whose name is the type and whose value is the data, such as {"volume":
// {"float": 0.5}}. The first check must stay first, as the lines after it index the key and take
// the first member unguarded.
void RequireAsInFile(const std::string& key, const engine::Preferences::Value& value, const nlohmann::json& file) {
    Require(file.is_object() && file.contains(key) && file[key].is_object() && file[key].size() == 1,
            "key '" + key + "' is kept but the file has no single typed entry for it");
    const nlohmann::json& entry = file[key];
    const std::string type = entry.begin().key();
    const nlohmann::json& v = entry.begin().value();
    if (const int* i = std::get_if<int>(&value)) {
        Require(type == "int" && v.is_number_integer(), "'" + key + "' kept as an int");
        // The parser stores integers without a minus sign as unsigned, so these are compared at 64
        // bits unsigned. The sign test matters: -1 cast to unsigned is 18446744073709551615, which
        // would otherwise match a file holding that number.
        const bool same = v.is_number_unsigned() ? v.get<std::uint64_t>() == static_cast<std::uint64_t>(*i) && *i >= 0
                                                 : v.get<std::int64_t>() == *i;
        Require(same, "'" + key + "' is " + std::to_string(*i) + ", the file says " + v.dump());
    } else if (const float* f = std::get_if<float>(&value)) {
        Require(type == "float" && v.is_number(), "'" + key + "' kept as a float");
        // A number such as 1e39 fits a double but not a float. Two infinities compare equal, so
        // the comparison below can't be relied on to catch this.
        Require(std::isfinite(*f), "'" + key + "' is kept as a float that is not finite (the file says " + v.dump() + ")");
        // The file's double is narrowed before comparing, since 0.1 as a double differs from 0.1f.
        Require(*f == static_cast<float>(v.get<double>()), "'" + key + "' is not the file's value " + v.dump());
    } else {
        Require(type == "string" && v.is_string() && v.get<std::string>() == std::get<std::string>(value),
                "'" + key + "' kept as a different text");
    }
}

}  // namespace

void Preferences(std::string_view input) {
    const std::string path = ScratchFolder() + "/prefs.json";
    const std::string copy = ScratchFolder() + "/prefs-saved.json";
    WriteFile(path, input);
    const engine::Preferences read(path);
    // With exceptions off, broken text gives a discarded value that is not an object, so keeping
    // any value from it fails the check.
    const nlohmann::json file = nlohmann::json::parse(input, nullptr, false);
    for (const auto& [key, value] : read.values()) RequireAsInFile(key, value, file);

    engine::Preferences saved(copy);
    // The copy's path is the same on every run, so keys left by an earlier input must go or they
    // would be saved with this set.
    saved.deleteAll();
    for (const auto& [key, value] : read.values()) {
        if (const int* i = std::get_if<int>(&value)) saved.setInt(key, *i);
        else if (const float* f = std::get_if<float>(&value)) saved.setFloat(key, *f);
        else saved.setString(key, std::get<std::string>(value));
    }
    Require(saved.save(), "the preferences cannot be saved");
    const engine::Preferences back(copy);
    Require(back.values() == read.values(), "saved preferences read back as a different set");
}

}  // namespace fuzz
