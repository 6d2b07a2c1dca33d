#pragma once
// A recorded run on disk: JSON lines, version 2. The first line is the header (an object with
// "replay": "idle-restaurant" and "version": 2, plus what the recording program puts there: seed, content
// hash, options, starting files); every other line is one object with "f", the frame it belongs to
// (1-based, as World::time().frameCount counts during that frame, never decreasing), and exactly one of:
//   "dt" (with "n"): frames f .. f+n-1 each ran this unscaled frame time
//   "input": "down" | "move" | "up" (with "x", "y", "button"), "key" (with "key", "down"), "text" (with
//            "text"), "scroll" (with "lines"), "touch" (with "on"): queued before frame f
//   "press": a widget name pressed in frame f        "act": an act (with "args") queued for frame f
//   "pause": true | false, sent before frame f        "screen": [w, h], the screen size from frame f on
//   "action": a player action done in frame f (with "args"), checked, never replayed
//   "clock": "wall" (with "ms"): a wall-clock reading the game took in frame f
//   "net": the sequence number of a request (with "failure", "status", "body" as hex, "error") whose
//          answer was delivered in frame f
//   "hash": the state hash after frame f (hex), with "parts": [[name, hex], ...]
//   "end": true, the last frame of the run
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/ParseResult.h"

namespace engine {

class ReplayFile {
public:
    static constexpr const char* kFormat = "idle-restaurant";
    // Raised whenever what a run records or replays changes its meaning (the game's state gained parts,
    // clock readings to the millisecond): 2. An older recording is refused as such, not replayed into a
    // difference.
    static constexpr int kVersion = 2;
    static constexpr std::uintmax_t kMaxBytes = 1ull << 30;
    // No frame past this: the most a run counts (a double counts every whole number up to it).
    static constexpr std::uint64_t kMaxFrame = 1ull << 53;

    nlohmann::json header = nlohmann::json::object();
    std::vector<nlohmann::json> lines;

    // The whole text, one JSON object a line.
    std::string text() const;
    // Reads and checks a file: on any fault the error names the file, the line ("line 3") and what is
    // wrong. Every line's fields are checked for their kind and range, so the lines can be read with
    // get<>() afterwards.
    static ParseResult<ReplayFile> read(const std::string& path);
    static ParseResult<ReplayFile> parse(const std::string& text);

    // The kind of a checked line ("dt", "input", ...).
    static std::string kindOf(const nlohmann::json& line);
    static std::uint64_t frameOf(const nlohmann::json& line) { return line["f"].get<std::uint64_t>(); }

    static std::string toHex(const std::string& bytes);
    static std::optional<std::string> fromHex(const std::string& hex);
};

}  // namespace engine
