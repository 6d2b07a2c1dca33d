#pragma once
// Keyboard keys the engine knows.
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Escape, Return, Backspace, Tab,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Count);

// The key's name as written here ("A", "Alpha5", "Space", "F12"...).
std::string_view keyCodeName(KeyCode key);
// Parses a key name, ignoring case. Besides the names above it takes a single digit ("5"), "Enter" for
// Return, "Esc", and "Up"/"Down"/"Left"/"Right". Empty for anything else (and for "None").
std::optional<KeyCode> keyCodeFromName(std::string_view name);

}  // namespace engine
