#pragma once

#include <vector>

#include "pickups/Vector2Array.h"
#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/engine/Template.h"

namespace jp {

class Animator;
class GameState;
class ParticleSystem;
class ReuseTrappedKittenAnimation;
class SceneObject;
class SpriteRenderer;
class TrappedKitten;

// The cage of the main scene: a trapped kitten behind a row of padlocks. It places the
// padlocks, removes them one by one (with their unlock animation during a game), lets
// the kitten escape and, when the escape has played, traps a new kitten behind
// the state's keysNeededToLevelUp padlocks. What removes a padlock and starts the
// escape is the scene's wiring (see LevelUpKeys).
class CatPrison : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    static constexpr int maxPadlocks = 6;

    // --- Scene data ----------------------------------------------------------------
    // One padlock: its Animator has the trigger "unlock", whose clip ends by calling
    // Padlock::destroyPadlockAnimCallback.
    Template padlock;
    // Layout n - 2 holds the n offsets (from the cage's position) for n padlocks, so
    // entries 0 to 4 serve 2 to 6 padlocks.
    std::vector<Vector2Array> padlockPositions;
    Ref<SpriteRenderer> cageLayerSprite; // the bars in front of the kitten
    Ref<ParticleSystem> jailbreakParticles;
    Ref<TrappedKitten> kitten;
    // States "trapped_kitten_idle" and "trapped_kitten_escape".
    Ref<Animator> kittenAnimator;
    Ref<ReuseTrappedKittenAnimation> reuseTrappedKittenAnimation;

    // --- State ---------------------------------------------------------------------
    std::vector<Ref<SceneObject>> lockedPadlocks; // in the order they were placed
    Ref<SceneObject> padlockToRemove;             // the padlock removed last

    // Places min(n, 6) padlocks by their layout as children of the cage. A count with
    // no layout in padlockPositions (1, or a layout list too short) warns and places none.
    void addPadlocks(int n);
    // Takes the last-placed padlock off the list: during a game it plays its unlock
    // animation (which removes it), otherwise it goes at once. No padlock: nothing.
    void removePadlock();
    // removePadlock() until none is left.
    void resetPadlocks();
    // Hides the bars, plays the jailbreak burst and the kitten's escape.
    void freeKitten();
    // A new kitten behind the bars, idle, with keysNeededToLevelUp padlocks; its hearts stop.
    void trapKitten();
};

} // namespace jp
