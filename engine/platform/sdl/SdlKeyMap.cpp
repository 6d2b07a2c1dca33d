/*
 * Maps unbroken runs of SDL key codes by their distance from the run's first key, and the
 * remaining keys by a switch. This needs KeyCode to keep A to Z, Alpha0 to Alpha9 and F1 to F12 in
 * ascending order without gaps.
 */
#include "engine/platform/sdl/SdlKeyMap.h"

namespace engine {

namespace {
KeyCode offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }
}  // namespace

KeyCode keyCodeFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return offset(KeyCode::A, key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return offset(KeyCode::Alpha0, key - SDLK_0);
    // SDL places keypad 0 after keypad 9, so it has its own case below. Keypad 5 lies 4 past
    // SDLK_KP_1 and gives Alpha5, the same key as the top row.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return offset(KeyCode::Alpha1, key - SDLK_KP_1);
    if (key >= SDLK_F1 && key <= SDLK_F12) return offset(KeyCode::F1, key - SDLK_F1);
    switch (key) {
        case SDLK_KP_0: return KeyCode::Alpha0;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

}  // namespace engine
