#pragma once

#include <cstdint>

#include "player/CatGame.h"
#include "platform/scene/Behaviour.h"
#include "platform/base/Colour.h"
#include "platform/base/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/engine/Template.h"

namespace jp {

class ColourDisplayControl;
class GameState;
class Image;
class ParticleSystem;
class SceneObject;

// The jetpack's fuel: drained by a fixed amount every frame of a game (not per second),
// refilled by pickups, shown as a gauge in the cat's interface colour that flashes when
// low. An empty tank ends the game.
class FuelMeter : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    // The drain of one frame of play: a full tank lasts 556 frames.
    static constexpr float fuelDrainPerFrame = 0.0018f;

    CatGameRef gameController; // scene data: receives GameOver()
    Ref<Image> fuelDisplay;             // scene data: the gauge; its fill amount is the fuel
    Ref<SceneObject> background;        // scene data: the frame, shown only during a game
    bool showMeter = false;             // the background is currently shown
    float fuelLeft = 1.0f;              // 1 is full; never above 1; empty at 0 or below
    Template noFuelParticles;           // scene data: placed on the gauge when dry
    Ref<ParticleSystem> coinCollectParticle;          // scene data: played on partial refills
    Ref<ColourDisplayControl> colourDisplayControl;   // found among the ancestors at start
    bool flashing = false;              // the low-fuel flash is running
    float flashThreshold = 0.25f;       // scene data: below this level the gauge flashes
    float flashSpeed = 0.15f;           // scene data: seconds of each half of one flash
    Ref<SceneObject> flashTranform;     // scene data: scaled up and down by the flash

    // Hides the background, finds colourDisplayControl, fills the tank and shows it.
    void start() override;
    // During a game: drain one frame's fuel, refresh the gauge, show the background.
    // Otherwise: hide the background.
    void update() override;

    // Adds fuel, capped at 1. A partial refill (below 1.0) plays coinCollectParticle.
    void refuel(float fuelToAdd);
    // Takes fuel away; at 0 or below logs "NO FUEL! Game over!", places noFuelParticles
    // on the gauge and ends the game.
    void decreaseFuel(float decreaseRate);
    // Fills the tank (fuel 1.0).
    void completelyRefuel();
    // Fills the tank for a game that starts in this frame, and drains nothing in it:
    // the cat moves from the next frame on, so every game gets the same 556 frames
    // whether its reset ran before this update (a button's click) or after it (a key).
    void fillForNewGame();
    // Puts the level and interface colour on the gauge (while it is active in the
    // scene) and starts or stops the low-fuel flash around flashThreshold.
    void updateDisplay();
    // The flash: one cycle (black and scaled up, then normal), repeated while flashing.
    Routine flashDisplay();

private:
    // The interface colour, or white without a ColourDisplayControl.
    Colour interfaceColour() const;

    // The frame whose game fillForNewGame started (0: none yet).
    uint64_t newGameFrame_ = 0;
};

} // namespace jp
