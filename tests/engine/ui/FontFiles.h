#pragma once
// The UI fonts as the build lays them out beside the test executable.
#include <string>

#include "engine/io/FileSystem.h"
#include "engine/ui/FontLibrary.h"

namespace fonttest {

inline std::string FontFolder() {
    return engine::fs::join(engine::FontLibrary::executableFolder(), "../share/idle-restaurant/fonts");
}
inline std::string RegularFont() { return engine::fs::join(FontFolder(), "DejaVuSans.ttf"); }
inline std::string BoldFont() { return engine::fs::join(FontFolder(), "DejaVuSans-Bold.ttf"); }

}  // namespace fonttest
