#pragma once

#include "platform/scene/Behaviour.h"

namespace jp {

// Keeps its widget, a child of a canvas with its anchors at the canvas's corners,
// covering the whole game area, not just the canvas's reference rect: where the game
// area is taller (or wider) than 1080 x 1920, the canvas letterboxes its reference
// rect inside it, and widgets pinned to an edge would then sit short of the screen's
// edge. Children pinned to this widget's edges sit at the screen's. Follows every
// change of the game area's size, paused or not.
class GameAreaFill : public Behaviour {
public:
    void awake() override { fit(); }
    void update() override { fit(); }
    void pausedUpdate() override { fit(); }

private:
    void fit();
};

} // namespace jp
