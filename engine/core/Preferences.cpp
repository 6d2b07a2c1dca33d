/*
 * Loads typed settings from JSON into a map, answers reads from that map and writes it back on
 * request. The constructor reads the file once through Parse; setters and deletes change only
 * memory, so a change outlives the process only after a successful save. Each value keeps the type
 * it was set with, and a getter for another type returns its fallback instead of converting.
 */
#include "engine/core/Preferences.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {

using nlohmann::json;

namespace {

// Needs an integer; Parse checks that first. Unsigned values are compared as unsigned, because one
// beyond the int64 range would turn negative when read as int64: 2^64 - 1 would become -1 and
// pass.
bool FitsInt(const json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    const auto wide = v.get<std::int64_t>();
    return wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max();
}

}  // namespace

// Stored as {"key": {"int": 3}} so that a float that happens to be whole keeps its type.
ParseResult<std::map<std::string, Preferences::Value>> Preferences::Parse(std::string_view text, const std::string& file) {
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return ParseError{file, {}, "not valid JSON"};
    if (!doc.is_object()) return ParseError{file, {}, "the root is not an object"};
    std::map<std::string, Value> values;
    for (const auto& [key, entry] : doc.items()) {
        // Exactly one member is required, so the first one below exists and its key names the
        // type.
        if (!entry.is_object() || entry.size() != 1) continue;
        const auto first = entry.begin();
        const std::string type = first.key();
        const json& v = first.value();
        // A number that does not fit the type it is kept in is skipped like one of the wrong type: an int
        // read at full width (2^32 + 1 would keep only its low bits), a float that stays finite (1e39 would
        // become infinite and be saved back as null).
        if (type == "int" && v.is_number_integer() && FitsInt(v))
            values[key] = static_cast<int>(v.get<std::int64_t>());
        else if (type == "float" && v.is_number() && std::isfinite(static_cast<float>(v.get<double>())))
            values[key] = static_cast<float>(v.get<double>());
        else if (type == "string" && v.is_string())
            values[key] = v.get<std::string>();
    }
    return values;
}

Preferences::Preferences(std::string file) : file_(std::move(file)) {
    // With an empty name the preferences live in memory only: nothing is read here, and save
    // returns false.
    if (file_.empty() || !fs::exists(file_)) return;
    ParseResult<std::string> text = fs::readInput(file_, kMaxFileBytes);
    if (!text) {
        Log::warning("Preferences not read: " + text.error().text());
        return;
    }
    ParseResult<std::map<std::string, Value>> read = Parse(*text, file_);
    if (!read) {
        Log::warning("Preferences file is broken and was ignored: " + read.error().text());
        return;
    }
    values_ = std::move(read).value();
}

int Preferences::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float Preferences::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

// Replaces the old value together with its type: after setFloat on a key, getInt on it gives the
// fallback.
void Preferences::setInt(const std::string& key, int v) { values_[key] = v; }
void Preferences::setFloat(const std::string& key, float v) { values_[key] = v; }
void Preferences::setString(const std::string& key, const std::string& v) { values_[key] = v; }
void Preferences::deleteKey(const std::string& key) { values_.erase(key); }
void Preferences::deleteAll() { values_.clear(); }

bool Preferences::save() {
    if (file_.empty()) return false;
    // Starting from an object makes an empty map save as {}, which Parse accepts; a default json
    // is null, which it rejects as a root.
    json doc = json::object();
    for (const auto& [key, v] : values_) {
        // The inner braces are a name/value pair, which the library turns into an object: 3 is
        // stored as {"int": 3}, the shape Parse reads.
        if (auto* i = std::get_if<int>(&v)) doc[key] = {{"int", *i}};
        if (auto* f = std::get_if<float>(&v)) doc[key] = {{"float", *f}};
        if (auto* s = std::get_if<std::string>(&v)) doc[key] = {{"string", *s}};
    }
    std::string err;
    if (!fs::writeFileAtomic(file_, doc.dump(2), &err)) {
        Log::warning("Preferences not saved: " + err);
        return false;
    }
    return true;
}

}  // namespace engine
