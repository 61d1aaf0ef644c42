#pragma once

#include <optional>

namespace jp {

// Where the desktop window stands: its size and position as a window (also while it is
// fullscreen, so that leaving fullscreen brings them back) and whether it fills the
// display. Window coordinates; no position means centred.
struct WindowPlacement {
    int width = 540;
    int height = 960;
    std::optional<int> x;
    std::optional<int> y;
    bool fullscreen = false;

    bool operator==(const WindowPlacement&) const = default;
};

} // namespace jp
