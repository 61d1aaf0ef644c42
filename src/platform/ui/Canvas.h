#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/ui/UiAffine.h"
#include "platform/base/UiRect.h"

namespace jp {

class Scene;

// A screen-space overlay drawn over the world. Its widgets are the objects below it
// that carry a RectTransform; they are laid out in reference pixels (1080 x 1920,
// origin at the canvas centre, y up), and the whole canvas is scaled by
// min(width / 1080, height / 1920) and centred in the game area. The canvas object's
// own transform plays no part. Canvases draw in sortingOrder (higher over lower),
// then in scene order. A canvas below another canvas is laid out and drawn on its
// own, as if it were at the top level.
class Canvas : public Behaviour {
public:
    static constexpr float referenceWidth = 1080.0f;
    static constexpr float referenceHeight = 1920.0f;

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    // The canvas rect in its own space: centred on the origin, reference size.
    static constexpr UiRect referenceRect() {
        return {-referenceWidth * 0.5f, -referenceHeight * 0.5f, referenceWidth, referenceHeight};
    }
    // Game-area pixels per reference pixel for a game area of that size.
    static float scaleFor(int screenWidth, int screenHeight);
    // Canvas space to game-area pixels (origin bottom left) for a game area of that size.
    static UiAffine referenceToScreen(int screenWidth, int screenHeight);

    // The scene's active and enabled canvases in drawing order, bottom first. `out` is
    // cleared and refilled, so a caller that keeps it allocates only while it grows.
    // Pointers are transient: valid until the end of the frame.
    static void collectInDrawOrder(Scene& scene, std::vector<Canvas*>& out);

    // Routes this frame's touches to the buttons of every canvas (once per frame,
    // whichever canvas updates first).
    void update() override;
    // The same while the engine is paused: a pause screen's buttons take presses while
    // the game stands still.
    void pausedUpdate() override;

private:
    // Joins and leaves the scene's registry.
    void onAttached() override;
    void onDetached() override;
    int sortingOrder_ = 0;
};

} // namespace jp
