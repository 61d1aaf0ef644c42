#pragma once

#include "platform/drawing/WindowPlacement.h"

namespace jp {

class SettingsStore;

// The desktop window's placement in the profile, under the window keys of
// PlayerProfileData, so that the game opens as it was left, in the store it is given.
class WindowProfile {
public:
    // Window sides the profile may hold, in window coordinates.
    static constexpr int smallestSide = 200;
    static constexpr int largestSide = 16384;
    // Positions beyond this are no desktop's.
    static constexpr int farthestPosition = 100000;

    // The stored placement; each key that is missing keeps the value of `defaults`. A
    // damaged value (out of range, another type, a position with one coordinate) keeps
    // the default too, with a warning that names the key.
    static WindowPlacement load(const SettingsStore& store, const WindowPlacement& defaults);
    // Stores the placement; saved with the profile's next save (the one at exit).
    static void store(SettingsStore& store, const WindowPlacement& placement);
    // Stores only whether the window is fullscreen, and saves: the settings screen's
    // switch, heard at once also where no window stores its placement at exit.
    static void storeFullscreen(SettingsStore& store, bool fullscreen);
};

} // namespace jp
