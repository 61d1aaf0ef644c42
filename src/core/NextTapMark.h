#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class GameController;
class RectTransform;

// Where the next tap should come, in a tutorial game after its first tap: a ring on the
// cat's path at the guide line of the jaw the cat flies towards, with a word beside it,
// until the player has reversed there a few times (GameController::nextTapMarkShown).
// Like TapPrompt it asks the game every frame, and it must update after whatever takes
// the frame's taps: the scene builder creates it last.
// The references are scene data and must be set; `mark` is a widget of a canvas whose
// centre is the world's origin, at the canvas's units per world unit.
class NextTapMark : public Behaviour {
public:
    static constexpr float canvasUnitsPerWorldUnit = 160.0f;
    // The words sit right of the ring and this far towards the corridor (canvas units).
    static constexpr float wordsGap = 16.0f;
    static constexpr float wordsInward = 90.0f;

    Ref<GameController> gameController;
    Ref<RectTransform> mark;  // shown and hidden as a whole
    Ref<RectTransform> words; // a child of `mark` pinned at its right edge by its own

    void start() override;
    // Shown and placed while the game wants it.
    void update() override;
};

} // namespace jp
