/*
 * Lets one 1-based index per dish select from whichever tuning list a caller passes, reporting bad
 * data once and still returning a usable number.
 */
#include "game/restaurant/Food.h"

#include <string>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"

float Food::TuningValue(const std::vector<float>& list, std::string_view listName, float fallback) const {
    const int size = static_cast<int>(list.size());
    if (size == 0) {
        engine::Log::once(engine::LogLevel::Warning,
                          "Food '" + sceneObject().name() + "': the tuning list " + std::string(listName) +
                              " is empty; using " + std::to_string(fallback));
        return fallback;
    }
    if (index >= 1 && index <= size) return list[static_cast<std::size_t>(index - 1)];
    // The list has at least one entry here, so used - 1 is always a valid element: with 5 entries,
    // index 0 gives entry 1 and index 9 gives entry 5.
    const int used = index < 1 ? 1 : size;
    engine::Log::once(engine::LogLevel::Warning,
                      "Food '" + sceneObject().name() + "': index " + std::to_string(index) + " is outside " +
                          std::string(listName) + " (1 to " + std::to_string(size) + "); using entry " +
                          std::to_string(used));
    return list[static_cast<std::size_t>(used - 1)];
}
