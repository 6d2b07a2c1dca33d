#pragma once
// SDL key codes to the engine's keys.
#include <SDL_keycode.h>

#include "engine/input/KeyCode.h"

namespace engine {

// KeyCode::None for a key the engine does not know.
KeyCode keyCodeFromSdl(SDL_Keycode key);

}  // namespace engine
