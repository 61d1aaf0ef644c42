#pragma once

#include "platform/Vector2.h"

namespace jp {

class Button;
class Canvas;

// Turns the frame's touches into button events (see Button for the rules). There is
// one pointer state per process, tracked per finger through weak handles, so a
// finger whose button or scene went away simply sends nothing more.
class UiEventSystem {
public:
    // Routes the current frame's touches once: the first call of a frame does the work,
    // later calls in the same frame (from other canvases) return at once.
    static void routeFrame(Canvas& caller);
    // The button a press at this game-area point (pixels, origin bottom left) would go
    // to, or nullptr. Transient: do not store.
    static Button* buttonAt(Vector2 screenPoint);
};

} // namespace jp
