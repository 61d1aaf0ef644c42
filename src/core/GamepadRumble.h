#pragma once

#include "platform/input/Rumble.h"

namespace jp {

class PlayerProfileData;

// What a bite and a new best score feel like in the player's hands: a short, heavy jolt
// as the jaw catches the cat, and a lighter, longer buzz as the game over shows a score
// that beat the record. With reduced motion (the player's setting) the pad stays still,
// as the screen does; it is asked afresh each time. Where no pad has motors nothing is
// felt.
class GamepadRumble {
public:
    static constexpr Rumble biteRumble{0.8f, 0.5f, 180};
    static constexpr Rumble newBestRumble{0.3f, 0.7f, 400};

    static void bite(PlayerProfileData& profile);
    static void newBest(PlayerProfileData& profile);
};

} // namespace jp
