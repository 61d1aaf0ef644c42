#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/base/Vector2.h"

namespace jp {

class GameState;
class SceneObject;

// One of two jaw pieces under a shared parent that leap-frog each other: both move
// left at the game's speed, and a piece that has moved its own width left of the
// parent's origin jumps to the right of the other piece, overlapping it by angleGap.
// The piece named "Jaw2" starts right of the other one.
class JawScroll : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    Ref<SceneObject> cloneJaw;  // the other piece; found at start
    float startOffset = 0.0f;   // the piece's width in world units; measured at start
    float negStartOffset = 0.0f; // -startOffset
    // The piece's position relative to the parent as last set. It starts at (0, 0), so
    // a piece that never snapped begins its motion from the parent's origin.
    Vector2 positionVector{};
    float angleGap = 0.2f; // world units the two pieces overlap

    // Measures the piece (its own SpriteRenderer's bounds), finds the other piece and,
    // for "Jaw2", places it right of the other.
    void start() override;
    // While a game runs: Scroll(), then SnapJawDraw() once the piece is its own width
    // left of the parent's origin.
    void update() override;

    // Puts the piece at (cloneJaw.x + startOffset - angleGap, cloneJaw.y) relative to
    // the parent. Nothing without a live cloneJaw.
    void SnapJawDraw();
    // Moves the piece left by gameXSpeed from positionVector.
    void Scroll();
};

} // namespace jp
