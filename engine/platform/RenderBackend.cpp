/*
 * Finds known CPU renderer names anywhere in the lower-cased string, so text around them does not
 * matter.
 */
#include "engine/platform/RenderBackend.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool namesSoftwareRenderer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // Taking unsigned char keeps negative values out of tolower.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* name : {"llvmpipe", "softpipe", "swiftshader"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace engine
