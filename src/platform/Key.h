#pragma once

#include <string_view>

namespace jp {

// The keys the game and its tools read. The SDL backend maps the gamepad's south
// button to Space, so "the space key" means both.
enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Return, Escape, Backspace, Tab, Left, Right, Up, Down,
    Count
};

// "a".."z", "0".."9", "space", "return", "escape", "backspace", "tab", "left", "right",
// "up", "down"; Key::Unknown for any other text.
Key keyFromName(std::string_view name);
// The inverse of keyFromName; "unknown" for Key::Unknown.
const char* keyName(Key key);

} // namespace jp
