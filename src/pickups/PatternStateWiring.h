#pragma once

namespace jp {

class GameState;
class SceneObject;

// Patterns are built from content at run time, long after the scene builder has run:
// whoever places a copy of a pattern (the spawner, a random bank, a power-coin
// placeholder) hands it the game's values with this, right after placing it and
// before its pieces start.
class PatternStateWiring {
public:
    PatternStateWiring() = delete;

    // Sets `state` on every pattern piece in `root` and below it (the pattern root's
    // behaviour and placers, random banks, pickups and power-coin placeholders).
    // Walks the tree; allocates nothing.
    static void giveState(SceneObject& root, GameState& state);
};

} // namespace jp
