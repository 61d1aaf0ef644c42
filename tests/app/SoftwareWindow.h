#pragma once

#include <SDL.h>

namespace jp::test {

// Window tests draw with SDL's software renderer: the GL drivers a window otherwise
// loads keep allocations that the leak checker reports once SDL unloads them. The
// window, event and letterbox paths under test are the same. SDL forgets hints when it
// shuts down, so call this before every window is opened.
inline void useSoftwareWindows() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

} // namespace jp::test
