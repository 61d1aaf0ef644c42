#pragma once

#include <cstdint>

namespace jp {

// The layers of the game's colliders and what each meets (Collider::setLayer). Only the
// cat takes pickups, its magnet draws them and the jaws knock them away; pickups never
// meet one another, however tightly a pattern, a narrowing band or the magnet packs them,
// so a screen full of them costs the collision pass no more than their number. Nothing
// else of the game listens for a touch: the jaws end a game by where they stand.
class CollisionLayers {
public:
    CollisionLayers() = delete;

    static constexpr uint32_t cat = 1u << 1;
    static constexpr uint32_t magnet = 1u << 2;
    static constexpr uint32_t jaws = 1u << 3;
    static constexpr uint32_t pickups = 1u << 4;

    static constexpr uint32_t catMeets = pickups;
    static constexpr uint32_t magnetMeets = pickups;
    static constexpr uint32_t jawsMeet = pickups;
    // Every layer but their own, so a collider left on the default layer meets them too.
    static constexpr uint32_t pickupsMeet = ~pickups;
};

} // namespace jp
