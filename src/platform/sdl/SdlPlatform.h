#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Letterbox.h"
#include "platform/RenderDevice.h"

struct SDL_Window;
struct _SDL_GameController;

namespace jp {

struct Bitmap;
class Input;
class SdlRenderDevice;

// The desktop window: SDL's video, events and game controllers, one resizable window
// with its render device, and the event pump that feeds the engine's input. The game
// area is letterboxed into the window (see Letterbox); the render device draws into it.
// One per process; SDL shuts down when it goes.
class SdlPlatform {
public:
    // What one pumpEvents() call saw.
    struct Pumped {
        bool quit = false;        // the window was closed
        bool areaChanged = false; // the game area has a new size (letterbox())
        bool minimised = false;   // nothing is shown: no need to draw
    };

    // Starts SDL and opens a window of that size (pixels). Nullptr, with an error
    // logged, when there is no display or no renderer.
    static std::unique_ptr<SdlPlatform> open(const std::string& title, int width, int height);

    // Closes the controllers, the render device and the window, then shuts SDL down.
    // Destroy every other user of SDL (audio device, offscreen devices) first.
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Draws into the window's game area; owned by the platform.
    RenderDevice& renderDevice();
    // Shows `picture` (8-bit RGBA) as the window's icon, in its title bar and the task
    // bar. False, with the icon left as it was, for an empty bitmap or when SDL refuses.
    bool setIcon(const Bitmap& picture);
    // The time between two refreshes of the display the window is on, in seconds (that
    // of 60 Hz when the display does not say), and whether presenting a frame waits for
    // it (vsync): without, the loop must pace itself.
    double refreshSeconds() const;
    bool vsync() const;
    // Owned by the platform, for SDL calls on the window itself (title, size).
    SDL_Window* window() const { return window_; }
    // The game area in window coordinates, as touches are measured.
    const Letterbox& letterbox() const { return letterbox_; }

    // Moves every pending SDL event into `input` (touches in game-area pixels, keys),
    // opens game controllers as they are plugged in, and follows window resizes.
    // Allocates nothing unless a controller is plugged in.
    Pumped pumpEvents(Input& input);

private:
    SdlPlatform() = default;
    void measureWindow();
    void openController(int deviceIndex);
    void closeController(int instanceId);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    std::vector<_SDL_GameController*> controllers_;
    Letterbox letterbox_;
};

} // namespace jp
