#pragma once
// A number as messages show it: the shortest general form, with a '.' whatever the process locale says.
#include <locale>
#include <sstream>
#include <string>

namespace engine {

inline std::string numberText(double v) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << v;
    return s.str();
}

}  // namespace engine
