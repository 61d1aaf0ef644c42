/*
 * Translates between keys and their names through one table indexed by the enum's value, so the
 * table's order must match Key's.
 */
#include "platform/input/Key.h"

#include <array>

namespace jp {

namespace {

constexpr std::array<const char*, static_cast<size_t>(Key::Count)> names = {
    "unknown",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
    "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "space", "return", "escape", "backspace", "tab", "left", "right", "up", "down",
    "south", "east", "start",
};

} // namespace

Key keyFromName(std::string_view name) {
    // Slot 0 is skipped, as its name gives Key::Unknown through the final return anyway.
    for (size_t i = 1; i < names.size(); ++i) {
        if (name == names[i]) return static_cast<Key>(i);
    }
    return Key::Unknown;
}

const char* keyName(Key key) {
    const auto i = static_cast<size_t>(key);
    // Key::Count is past the table's end and gets "unknown".
    return i < names.size() ? names[i] : "unknown";
}

bool isPadKey(Key key) { return key == Key::PadSouth || key == Key::PadEast || key == Key::PadStart; }

} // namespace jp
