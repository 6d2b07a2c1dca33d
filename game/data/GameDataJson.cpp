/*
 * Converts a game record to ordered JSON by recursion. ToJson calls value, whose overloads turn
 * scalars, strings and vectors into JSON directly, while the record overload hands an ObjectWriter
 * to visitFields and the writer calls value again for each field. What appears in the output, and
 * in which order, is therefore decided by visitFields alone.
 */
#include "game/data/GameDataJson.h"

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "game/data/GameData.h"

namespace {

struct AnyField {
    template <class T>
    void operator()(const char*, const T&) {}
};

template <class T>
concept Record = requires(const T& r, AnyField& v) { r.visitFields(v); };

// Floats go through their shortest decimal text so the dump shows 0.1, not 0.10000000149011612.
nlohmann::ordered_json floatValue(float f) {
    if (!std::isfinite(f)) return nullptr;  // JSON has no NaN or infinity
    // Both conversions ignore the locale, so a German one cannot turn 0.1 into 0.
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, f);
    // The widened float is the fallback: if to_chars reports an error the parse is skipped and d
    // still holds a usable number.
    double d = static_cast<double>(f);
    if (written.ec == std::errc{}) std::from_chars(buf, written.ptr, d);
    return d;
}

nlohmann::ordered_json value(float f) { return floatValue(f); }
nlohmann::ordered_json value(double d) { return std::isfinite(d) ? nlohmann::ordered_json(d) : nlohmann::ordered_json(nullptr); }
nlohmann::ordered_json value(int32_t i) { return i; }
nlohmann::ordered_json value(bool b) { return b; }
nlohmann::ordered_json value(const std::string& s) { return s; }

template <class T>
nlohmann::ordered_json value(const std::vector<T>& list) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const T& item : list) out.push_back(value(item));
    return out;
}

// Declared ahead of ObjectWriter because the two need each other: the writer's value(field) must
// find this overload for nested records, and its body creates a writer.
template <Record T>
nlohmann::ordered_json value(const T& record);

struct ObjectWriter {
    nlohmann::ordered_json& out;
    template <class T>
    void operator()(const char* name, const T& field) {
        out[name] = value(field);
    }
};

template <Record T>
nlohmann::ordered_json value(const T& record) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    ObjectWriter writer{out};
    record.visitFields(writer);
    return out;
}

}  // namespace

nlohmann::ordered_json ToJson(const GameData& data) { return value(data); }
