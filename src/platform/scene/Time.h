#pragma once

#include <cstdint>

namespace jp {

// Game time of the current engine. "Per frame" means one simulation frame.
class Time {
public:
    static float deltaTime();   // seconds of this frame; 0 while paused
    static float frameSeconds(); // seconds of this frame, paused or not
    static float time();        // seconds since the engine started
    static uint64_t frameCount(); // frames stepped so far; the first frame is 1
};

// The game area in pixels (the letterboxed part of the window, or the headless size).
class Screen {
public:
    static int width();
    static int height();
};

} // namespace jp
