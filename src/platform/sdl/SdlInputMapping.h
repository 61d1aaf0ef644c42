#pragma once

#include <optional>

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/drawing/Letterbox.h"

namespace jp {

// Turns SDL events into the engine's input events. Pure: no SDL call, no state, so
// tests feed it hand-made SDL_Event structs.
//
// The left mouse button and real touch-screen fingers become touches; SDL's synthetic
// copies (mouse events made from touches, touch events made from the mouse) are dropped
// so one physical press makes one touch. A press outside the game area is dropped;
// moves and releases are kept and clamped onto the area, so a press that began inside
// always ends. A gamepad's south, east and start buttons are the pad keys, its d-pad the
// arrow keys. A window that loses the focus, is minimised or hidden, or an app sent to
// the background, is a FocusLost event.
class SdlInputMapping {
public:
    // The finger id of the mouse; real fingers keep their own (non-negative) ids.
    static constexpr int mouseFingerId = -1;

    // The input event for `event`, or nothing when it means nothing to the game.
    static std::optional<InputEvent> translate(const SDL_Event& event, const Letterbox& area);

    // The game's key for an SDL key code; Key::Unknown for the keys the game ignores.
    static Key keyFor(SDL_Keycode code);

    // F11 or Alt+Enter went down (not a repeat): the window's fullscreen switch. Such a
    // press is no key of the game's (translate() drops it).
    static bool isFullscreenToggle(const SDL_Event& event);
};

} // namespace jp
