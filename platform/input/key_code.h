#pragma once
// Keyboard keys by what is printed on them in a US layout. Backends map physical keys, so
// W/A/S/D stay under the left hand on any layout. Escape is also the phone's back key.
#include <optional>
#include <string_view>

namespace sh {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Space,
    Escape,
    Return,
    Tab,
    Backspace,
    Delete,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};
inline constexpr int keyCodeCount = static_cast<int>(KeyCode::Count);

// "A", "Alpha1", "LeftArrow", "Space", "F5": the names bindings and input scripts use.
std::string_view keyCodeName(KeyCode key);
std::optional<KeyCode> keyCodeFromName(std::string_view name);

} // namespace sh
