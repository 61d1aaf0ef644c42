#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class GameState;
class SpriteRenderer;

// The on/off look of one power around the cat (shield, magnet or coin warp). Its
// logical state flips on every toggle; the sprite shows exactly while the state is on.
// Whenever no game runs, a shown visual switches itself off (and its state with it).
class bubbleShield : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    // The visual's own renderer, found when it starts.
    Ref<SpriteRenderer> sprite;
    // The logical state (scene data); only toggles change it.
    bool activeState = false;

    // Finds the renderer on this object and hides it; the state stays as it is.
    void start() override;
    // Switches a shown visual off while no game runs.
    void update() override;

    // Flips activeState and shows the sprite exactly when it is now true. Called by the
    // power pickups, their ends and the shield's break.
    void toggleSwitch();
    // Off, whatever the state was: the end of every power at once.
    void switchOff();
};

} // namespace jp
