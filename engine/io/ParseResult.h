#pragma once
// How every reader of outside input (the save, preferences, scripts, content data files, recordings,
// service answers) says what it made of it: the value, or one ParseError naming the file, the place in it
// and the reason. Readers return these instead of throwing through the frame loop or filling an error
// text beside an optional.
#include <optional>
#include <string>
#include <utility>

namespace engine {

struct ParseError {
    // The file as the reader names it to a person ("content/data/economy.json", "GameData.vorn"); empty for
    // text that came from no file (a network answer, a string under test).
    std::string file;
    // Where in it, as the reader words it: "line 3", "field 'freeCamera.speed'", "row 2, column 5". Empty:
    // the input as a whole (it cannot be read, it is not JSON).
    std::string place;
    // What is wrong, for a person: "must be a number", "unknown verb 'jump'".
    std::string reason;

    // "file: place: reason", leaving out the parts that are empty.
    std::string text() const {
        std::string out;
        for (const std::string* part : {&file, &place, &reason}) {
            if (part->empty()) continue;
            if (!out.empty()) out += ": ";
            out += *part;
        }
        return out;
    }

    // The same error found inside a file it was not known in yet (a text parsed, then named by its loader).
    ParseError inFile(std::string name) const& {
        ParseError e = *this;
        e.file = std::move(name);
        return e;
    }

    bool operator==(const ParseError&) const = default;
};

// A value read from outside input, or the error that kept it from being read.
template <class T>
class ParseResult {
public:
    ParseResult(T value) : value_(std::move(value)) {}
    ParseResult(ParseError error) : error_(std::move(error)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

    // Only when !ok().
    const ParseError& error() const { return error_; }

private:
    std::optional<T> value_;
    ParseError error_;
};

}  // namespace engine
