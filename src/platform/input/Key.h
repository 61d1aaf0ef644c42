#pragma once

#include <string_view>

namespace jp {

// The keys the game and its tools read. A gamepad's south, east and start buttons are
// keys of their own (PadSouth, PadEast, PadStart); the SDL backend maps its d-pad to the
// arrow keys.
enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Return, Escape, Backspace, Tab, Left, Right, Up, Down,
    PadSouth, PadEast, PadStart,
    Count
};

// "a".."z", "0".."9", "space", "return", "escape", "backspace", "tab", "left", "right",
// "up", "down", and the pad's "south", "east", "start"; Key::Unknown for any other text.
Key keyFromName(std::string_view name);
// The inverse of keyFromName; "unknown" for Key::Unknown.
const char* keyName(Key key);
// Whether the key is a gamepad button (named "pad NAME" in session files).
bool isPadKey(Key key);

} // namespace jp
