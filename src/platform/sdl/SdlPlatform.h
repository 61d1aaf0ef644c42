#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/drawing/Letterbox.h"
#include "platform/pictures/RenderDevice.h"
#include "platform/drawing/WindowMode.h"
#include "platform/drawing/WindowPlacement.h"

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
class SdlPlatform : public WindowMode {
public:
    // What one pumpEvents() call saw.
    struct Pumped {
        bool quit = false;        // the window was closed
        bool areaChanged = false; // the game area has a new size (letterbox())
        bool minimised = false;   // nothing is shown: no need to draw
    };

    // Starts SDL and opens the window as `placement` says (fullscreen on the desktop's
    // resolution, letterboxed, when it asks), ready to draw and shown: openWindow(),
    // startDrawing(), then show(). Nullptr, with an error logged, when there is no
    // display or no renderer.
    static std::unique_ptr<SdlPlatform> open(const std::string& title, const WindowPlacement& placement);
    // Starts SDL's video and events: connects to the display, 10 to 15 ms. Best called
    // before the process starts a thread of its own: on X11, SDL has libX11 read the
    // keyboard's compose tables a character at a time through stdio, which takes a lock
    // for every character once a process has a second thread. False, with `error` set
    // to what to tell the player (not logged), when there is none; nothing is left
    // started then. openWindow() starts them itself unless they are, and the platform
    // stops them when it goes.
    static bool startVideo(std::string& error);
    // Starts SDL and opens the window hidden, measured (letterbox()), whose render device
    // knows the game area's size but draws nothing until startDrawing(). Nothing is on
    // the screen until show(): a start that fails before its first frame closes a window
    // the player never saw. A position that would put the window off every display is
    // dropped with a warning: the window opens centred. Nullptr, with an error logged,
    // when there is no display.
    static std::unique_ptr<SdlPlatform> openWindow(const std::string& title, const WindowPlacement& placement);
    // Makes the window's renderer: that loads the graphics driver, about half of a start
    // with software GL, which a caller may spend getting its first frame ready on other
    // threads. It touches nothing but the renderer: the letterbox and the device's size
    // stay as they were. False, with an error logged, when SDL refuses it.
    bool startDrawing();
    // Puts the window on the screen, fullscreen if it opened so, and measures it again:
    // the window manager may have given it another size (a pump reports later changes).
    void show();

    // Closes the controllers, the render device and the window, then shuts SDL down.
    // Destroy every other user of SDL (audio device, offscreen devices) first.
    ~SdlPlatform() override;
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

    // Moves every pending SDL event into `input` (touches in game-area pixels, keys, the
    // window going out of sight), opens game controllers as they are plugged in, follows
    // window moves and resizes, and switches fullscreen on F11 or Alt+Enter. The first
    // call starts SDL's game controllers (those already plugged in are reported then):
    // a start shows its first frame without waiting for them.
    // Allocates nothing unless a controller is plugged in.
    Pumped pumpEvents(Input& input);
    // Shakes every open pad that has motors with the latest rumble `input` was asked for,
    // when one was asked for since the last call; a pad without motors stays still.
    void playRumble(const Input& input);

    // Desktop fullscreen (the display's own resolution, the game letterboxed in it) or
    // the window as it was before.
    void setFullscreen(bool fullscreen) override;
    bool fullscreen() const override;
    // The window's placement now, to open it so again next time.
    WindowPlacement placement() const;

private:
    SdlPlatform() = default;
    void measureWindow();
    // Remembers the window's size and position while it is an ordinary window.
    void noteWindowedPlacement();
    void openController(int deviceIndex);
    void closeController(int instanceId);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    std::vector<_SDL_GameController*> controllers_;
    bool controllersTried_ = false;   // by the first pump
    bool controllersStarted_ = false; // SDL's controller subsystem is ours to stop
    unsigned rumblesPlayed_ = 0;      // the input's rumble count at the last playRumble()
    Letterbox letterbox_;
    WindowPlacement windowed_; // the last size and position as an ordinary window
};

} // namespace jp
