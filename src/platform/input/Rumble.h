#pragma once

namespace jp {

// A shake of the player's gamepad: the strength of each of its two motors, 0..1 (the
// low-frequency one, heavy and slow, and the high-frequency one, a light buzz), for so
// many milliseconds.
struct Rumble {
    float lowStrength = 0.0f;
    float highStrength = 0.0f;
    int milliseconds = 0;
    bool operator==(const Rumble&) const = default;
};

} // namespace jp
