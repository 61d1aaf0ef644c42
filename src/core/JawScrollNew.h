#pragma once

#include <memory>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/base/Vector2.h"

namespace jp {

class GameState;
class SceneObject;
class Sprite;
class SpriteRenderer;

// One jaw's tiled strip of teeth. While a game runs the strip widens by the frame's
// horizontal distance and its object shifts left by the same amount, so with the
// strip's pivot on its left edge the right end stays put and the teeth slide left at
// the game's speed. The freeze power-up swaps in a frozen look and stops the strip.
// The width is never reset: it grows for the life of the object.
class JawScrollNew : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    // --- Scene data -----------------------------------------------------------------
    Ref<SpriteRenderer> sprr; // the strip, drawn tiled
    Ref<SceneObject> tr;      // the object that is shifted (normally the strip's own)
    // --- Working values ---------------------------------------------------------------
    float sprWidth = 0.0f;  // world units; grows each game frame
    float sprHeight = 0.0f; // world units
    Vector2 tileVec{};      // (sprWidth, sprHeight): the drawn size last applied
    Vector2 trVec{};        // tr's position relative to its parent, as last set
    // --- Scene data -----------------------------------------------------------------
    std::shared_ptr<Sprite> frozen;   // the look while the freeze power-up runs
    std::shared_ptr<Sprite> unfrozen; // the normal look
    bool isFrozen = false;            // the strip stands still

    // Takes the strip's drawn size as the starting size.
    void start() override;
    // While a game runs and the strip is not frozen: widen by xMovementSpeed and shift
    // tr left by as much.
    void update() override;

    // Shows `frozen` and stops the strip; called at the start of the freeze power-up.
    void freezeJaws();
    // Shows `unfrozen` and lets the strip move on from where it stood.
    void unfreezeJaws();
};

} // namespace jp
