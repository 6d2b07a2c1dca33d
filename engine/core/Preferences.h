#pragma once
// Key/value preferences (int, float or text), kept in a JSON file under the data directory.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/io/ParseResult.h"

namespace engine {

class Preferences {
public:
    using Value = std::variant<int, float, std::string>;

    // Reads `file` if it exists; a broken file is reported and treated as empty (it is not overwritten until
    // the next save).
    explicit Preferences(std::string file);
    // The values a preferences file's text holds (`file` names it in the error). Entries of the wrong shape
    // or type, or a number that does not fit its type, are left out; text that is not a JSON object is
    // the error.
    static ParseResult<std::map<std::string, Value>> Parse(std::string_view text, const std::string& file);
    // A preferences file larger than this is not read (a few hundred bytes is what the game writes).
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setInt(const std::string& key, int v);
    void setFloat(const std::string& key, float v);
    void setString(const std::string& key, const std::string& v);
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void deleteKey(const std::string& key);
    void deleteAll();
    // Writes the file atomically; false (and one log line) when it cannot be written.
    bool save();
    const std::string& file() const { return file_; }
    const std::map<std::string, Value>& values() const { return values_; }

private:
    std::string file_;
    std::map<std::string, Value> values_;
};

}  // namespace engine
