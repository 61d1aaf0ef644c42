#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/engine/Template.h"

namespace jp {

class Animator;
class CircleCollider;
class Collider;
class FuelMeter;
class GameController;
class PlayerProfileData;
class bubbleShield;
class oneshotAudio;
class roundRobinAudio;

// The behaviour on the player's cat. It turns the flying animation with the cat's
// direction, and it is the one place where touching a pickup is interpreted: every
// solid contact is sorted by the touched object's tag into its effect on the game
// (counters, fuel, jaws, level, power-ups). The cat's movement and its jaw touches are
// GameController's.
//
// Split by topic: PlayerCatController.cpp (contact dispatch and animation),
// PlayerCatControllerPowers.cpp (power parameters and the timed power-ups).
class PlayerCatController : public Behaviour {
public:
    // --- Scene data and working values, in declaration order --------------------------
    Ref<FuelMeter> fuelMeter;           // the gauge that pickups refill
    float coinFuel = 0.0f;              // the fuel a coin puts in the tank (from the content)
    PlayerProfileData* profile = nullptr; // the totals the HUD shows
    Ref<GameController> gameController; // found when the object starts (self or ancestors)
    float burstSpeed = 1.5f;            // speed-burst strength, added to both speeds
    float magnetSize = 1.27f;           // world units: radius given to the magnet collider
    int bubbleValue = 1;                // shield strength granted by a shield coin
    float slowDownDivisor = 4.0f;       // divisor of the slow-down
    bool boosting = false;              // a speed burst runs
    float burstTime = 1.5f;             // seconds
    float magnetTime = 3.0f;            // seconds
    float freezeTime = 5.0f;            // seconds
    float warperTime = 3.0f;            // seconds
    Ref<CircleCollider> theMagnet;      // trigger on a child tagged "magnet"; on only while a magnet runs
    Ref<Animator> playerAnimator;       // states "fly-up" and "fly-down"
    Ref<bubbleShield> shieldVis;
    Ref<bubbleShield> magnetVis;
    Ref<bubbleShield> warpVis;
    Template speedParticles; // placed at the cat when a speed coin is taken
    Template slowParticles;  // placed at the cat when a slow-down coin is taken
    // Freezes (true) or thaws (false) the jaws' scrolling strips, top then bottom, with the
    // freeze power-up. Set by the scene builder: the strips belong to the jaws, above the
    // player. May be empty.
    std::function<void(bool frozen)> freezeJawStrips;
    Ref<roundRobinAudio> coinAudio;    // the coin sounds, one at random
    Ref<oneshotAudio> powerCoinAudio;  // the power-coin sounds, by clip name

    // Finds gameController.
    void start() override;
    // A solid contact: the pickup's effect by its tag, then the pickup is retagged
    // "collected" so that a second touch before it is gone counts nothing.
    void onContactEnter(Collider& other) override;

    // Plays "fly-down" while GameController::movingDown, else "fly-up", at once.
    void changeAnimationDirection();
    // Called on the way back to the title screen; changes nothing.
    void resetAnimation();

    // --- Power-ups (PlayerCatControllerPowers.cpp) --------------------------------------
    // The four durations: base values, then the current cat's `time` ability.
    void setCoinTimeEffect();
    // The four strengths: base values, then the current cat's `enhance` ability.
    void setCoinEnhanceEffect();
    // Lowers both base speeds at once (never below their start values), until the
    // speeds are reset for a new game.
    void slowDown();
    // Each returns a new frame routine for startRoutine on this behaviour; its first step
    // runs inside the starting call and its end step runs at its time, game or not,
    // unless endPowerUps stops it first.
    Routine speedBurst();
    Routine magnetTimeout();
    Routine freezeTimeout();
    Routine coinWarpTimeout();
    // Ends every power at once, so that none runs into the next game: the running
    // timers are stopped before their end steps, the shield, the speed burst, the
    // magnet, the freeze and the coin warp are back at rest and their visuals are off.
    // Called by the per-game reset; the slow-down ends with the reset's speeds.
    void endPowerUps();

private:
    enum class PickupCase {
        coin,
        openJawCoin,
        gem,
        slowDown,
        speedBurst,
        shield,
        magnet,
        freeze,
        coinWarp,
        key,
        collected,
    };

    // The class-wide tag table; built on the first contact, kept for the process.
    static const PickupCase* findPickupCase(const std::string& tag);
    void carryOut(PickupCase pickup);
    void collectGem();
    void playPowerSound(const char* clipName);
    // gameController, looked up now if start() has not run yet.
    GameController* controller();
    // Starts a power's timer and keeps its handle for endPowerUps.
    void startPowerTimer(Routine timer);

    // The timers of the timed powers that may still run; ended ones are dropped as new
    // ones start.
    std::vector<RoutineHandle> powerTimers_;
};

} // namespace jp
