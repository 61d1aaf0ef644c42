#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/base/Vector2.h"

namespace jp {

class CatPrison;
class GameState;

// How the main scene plays the cage: the cage sits in the screen's top-right corner
// (measured once the GameController has measured the screen, and again whenever it
// measures a resized game area), the first kitten is
// trapped when the scene starts, every level-up of a running game opens one padlock,
// and once the last one has played its unlock the kitten escapes; at the end of its
// escape the cage traps the next kitten behind keysNeededToLevelUp padlocks. Padlocks
// still closed at a game over stay closed into the next game.
//
// Put it on the cage's object before the cage's own parts, after the GameController.
class CageWiring : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    Ref<CatPrison> catPrison;
    // The cage's centre from the screen's top-right corner, world units.
    Vector2 cornerInset{};
    // Seconds from the last padlock's unlock to the kitten's escape (its unlock clip).
    float escapeDelay = 0.0f;

    void start() override;
    void update() override;

private:
    void placeInCorner();

    int lastLevel_ = 0;
    Vector2 placedFor_{}; // the screen's top-right corner the cage was placed by
};

} // namespace jp
