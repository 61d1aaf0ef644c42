#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/pictures/Bitmap.h"
#include "platform/input/Input.h"
#include "platform/base/Log.h"
#include "platform/sdl/SdlInputMapping.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace jp {

namespace {

constexpr Uint32 subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
// Started by the first pump, after the first frame is shown: looking for controllers
// takes a couple of milliseconds, and SDL reports those present then as plugged in.
constexpr Uint32 controllerSubsystem = SDL_INIT_GAMECONTROLLER;

// Wayland finds its display socket in XDG_RUNTIME_DIR unless WAYLAND_DISPLAY is a full
// path. Without either it cannot connect, and SDL's probe of it makes libwayland print
// "XDG_RUNTIME_DIR is invalid" before the game can say that there is no display. Then
// SDL tries its other drivers, in its own order, and not Wayland. A driver the user
// chose (SDL_VIDEODRIVER) is left alone; nothing is made up for the environment, so
// what else reads XDG_RUNTIME_DIR (the sound server's client) sees it as it was.
void skipWaylandWhenItCannotConnect() {
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER)) return;
    const char* socket = SDL_getenv("WAYLAND_DISPLAY");
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    if ((socket && socket[0] == '/') || (runtime && runtime[0] == '/')) return;
    std::string others;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || SDL_strcasecmp(name, "wayland") == 0) continue;
        if (!others.empty()) others += ',';
        others += name;
    }
    // A list of drivers to try in turn (SDL 2.0.22 and later).
    if (!others.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
}

// Whether a window at (x, y) of that size would show a piece large enough to grab on
// some display; a display unplugged since the last run must not leave it out of reach.
bool onSomeDisplay(int x, int y, int width, int height) {
    constexpr int reachable = 64;
    const SDL_Rect window{x, y, width, height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{}, shown{};
        if (SDL_GetDisplayBounds(i, &bounds) != 0 || !SDL_IntersectRect(&window, &bounds, &shown)) continue;
        if (shown.w >= std::min(width, reachable) && shown.h >= std::min(height, reachable)) return true;
    }
    return false;
}

} // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::open(const std::string& title, const WindowPlacement& placement) {
    std::unique_ptr<SdlPlatform> platform = openWindow(title, placement);
    if (!platform || !platform->startDrawing()) return nullptr;
    platform->show();
    return platform;
}

bool SdlPlatform::startVideo(std::string& error) {
    if (SDL_WasInit(subsystems) == subsystems) return true;
    skipWaylandWhenItCannotConnect();
    if (SDL_InitSubSystem(subsystems) != 0) {
        error = std::string("Cannot start the display: ") + SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to its offscreen driver, and the game would run
    // in a window nobody can see. Only an explicit choice of driver (tests) allows it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "No display found: start the game from a desktop session, or run it with --headless";
        SDL_QuitSubSystem(subsystems);
        return false;
    }
    return true;
}

std::unique_ptr<SdlPlatform> SdlPlatform::openWindow(const std::string& title, const WindowPlacement& placement) {
    std::string error;
    if (!startVideo(error)) {
        Log::error(error);
        return nullptr;
    }
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    if (placement.x && placement.y) {
        if (onSomeDisplay(*placement.x, *placement.y, placement.width, placement.height)) {
            x = *placement.x;
            y = *placement.y;
        } else {
            Log::warning("The window's remembered position " + std::to_string(*placement.x) + "," +
                         std::to_string(*placement.y) + " is off every display: it opens centred");
        }
    }
    // A hidden window asked for fullscreen is measured at the desktop's size already, and
    // goes fullscreen as it is shown.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | (placement.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    platform->window_ = SDL_CreateWindow(title.c_str(), x, y, placement.width, placement.height, flags);
    if (!platform->window_) {
        Log::error(std::string("Cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    platform->device_ = std::make_unique<SdlRenderDevice>(platform->window_);
    platform->windowed_ = placement;
    platform->windowed_.fullscreen = false;
    platform->noteWindowedPlacement();
    platform->measureWindow();
    return platform;
}

bool SdlPlatform::startDrawing() {
    // Only the renderer: the window's size is as measured until an event says otherwise.
    return device_->startDrawing(); // the device says why not
}

void SdlPlatform::show() {
    SDL_ShowWindow(window_);
    measureWindow();
}

SdlPlatform::~SdlPlatform() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    device_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (controllersStarted_) SDL_QuitSubSystem(controllerSubsystem);
    SDL_QuitSubSystem(subsystems);
    SDL_Quit();
}

RenderDevice& SdlPlatform::renderDevice() { return *device_; }

double SdlPlatform::refreshSeconds() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return 1.0 / mode.refresh_rate;
    }
    return 1.0 / 60.0;
}

bool SdlPlatform::vsync() const { return device_->vsync(); }

bool SdlPlatform::setIcon(const Bitmap& picture) {
    if (picture.empty() || picture.rgba.size() < static_cast<size_t>(picture.width) * picture.height * 4) {
        return false;
    }
    // SDL copies the pixels for the window system, so a view of the bitmap will do; it
    // only reads through the pointer, whose const its API drops.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.rgba.data()), picture.width,
                                                           picture.height, 32, picture.width * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!view) return false;
    SDL_SetWindowIcon(window_, view);
    SDL_FreeSurface(view);
    return true;
}

void SdlPlatform::measureWindow() {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    letterbox_ = Letterbox(w, h);
    // The renderer counts real pixels, which differ from window coordinates on high-DPI
    // screens: the same letterbox, measured in pixels.
    int pw = w, ph = h;
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    const Letterbox pixels(pw, ph);
    device_->setViewport(pixels.x(), pixels.y(), pixels.width(), pixels.height());
}

void SdlPlatform::noteWindowedPlacement() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // A fullscreen, maximised or minimised window's size is not the one to come back to.
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) return;
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    windowed_.x = x;
    windowed_.y = y;
}

void SdlPlatform::setFullscreen(bool fullscreen) {
    if (fullscreen == this->fullscreen()) return;
    if (fullscreen) noteWindowedPlacement();
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    // Some drivers send no size event for the switch.
    measureWindow();
}

bool SdlPlatform::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

WindowPlacement SdlPlatform::placement() const {
    WindowPlacement now = windowed_;
    now.fullscreen = fullscreen();
    return now;
}

void SdlPlatform::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::warning(std::string("Cannot open a game controller: ") + SDL_GetError());
        return;
    }
    // SDL reports controllers present at start as plugged in, and may report one twice.
    if (std::find(controllers_.begin(), controllers_.end(), c) != controllers_.end()) {
        SDL_GameControllerClose(c); // opening again only added a reference
        return;
    }
    controllers_.push_back(c);
    const char* name = SDL_GameControllerName(c);
    Log::info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void SdlPlatform::closeController(int instanceId) {
    SDL_GameController* c = SDL_GameControllerFromInstanceID(instanceId);
    auto it = std::find(controllers_.begin(), controllers_.end(), c);
    if (!c || it == controllers_.end()) return;
    SDL_GameControllerClose(c);
    controllers_.erase(it);
}

void SdlPlatform::playRumble(const Input& input) {
    if (input.rumbleCount() == rumblesPlayed_) return;
    rumblesPlayed_ = input.rumbleCount();
    const Rumble& rumble = input.lastRumble();
    const auto motor = [](float strength) { return static_cast<Uint16>(std::lround(strength * 0xFFFF)); };
    for (SDL_GameController* c : controllers_) {
        // A pad without motors refuses, which is all there is to it.
        SDL_GameControllerRumble(c, motor(rumble.lowStrength), motor(rumble.highStrength),
                                 static_cast<Uint32>(rumble.milliseconds));
    }
}

SdlPlatform::Pumped SdlPlatform::pumpEvents(Input& input) {
    if (!controllersTried_) {
        controllersTried_ = true;
        controllersStarted_ = SDL_InitSubSystem(controllerSubsystem) == 0;
        if (!controllersStarted_) Log::warning(std::string("Game controllers cannot be used: ") + SDL_GetError());
    }
    Pumped pumped;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            pumped.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) pumped.quit = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                const Letterbox before = letterbox_;
                measureWindow();
                pumped.areaChanged = pumped.areaChanged || !(letterbox_ == before);
            }
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_MOVED) {
                noteWindowedPlacement();
            }
            if (auto translated = SdlInputMapping::translate(event, letterbox_)) input.queue(*translated);
            break;
        case SDL_KEYDOWN:
            if (SdlInputMapping::isFullscreenToggle(event)) {
                const Letterbox before = letterbox_;
                setFullscreen(!fullscreen());
                pumped.areaChanged = pumped.areaChanged || !(letterbox_ == before);
            } else if (auto translated = SdlInputMapping::translate(event, letterbox_)) {
                input.queue(*translated);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            openController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(event.cdevice.which);
            break;
        default:
            if (auto translated = SdlInputMapping::translate(event, letterbox_)) input.queue(*translated);
            break;
        }
    }
    pumped.minimised = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    return pumped;
}

} // namespace jp
