#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/FixedStep.h"
#include "platform/audio/AudioDevice.h"
#include "platform/pictures/Bitmap.h"
#include "platform/engine/Engine.h"
#include "platform/pictures/ImageCodec.h"
#include "platform/input/Input.h"
#include "platform/base/Log.h"
#include "platform/pictures/Resources.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/drawing/WindowMode.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/store/SettingsStore.h"
#include "profile/WindowProfile.h"
#include "state/GameState.h"

namespace jp {

namespace {

using Clock = std::chrono::steady_clock;

// A minimised window waits a display frame between looks at its events.
constexpr auto hiddenFrame = std::chrono::microseconds(1'000'000 / 60);
// The screens without a game moving (title, menus, game over, the pause screen) change
// little and slowly: drawn at most this often, which halves what they cost.
constexpr double stillScreenSeconds = 1.0 / 30.0;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The window's icon is the desktop icon's picture, the ginger cat's face.
constexpr const char* windowIconFile = "cats/ginger/face@4x.png";

void showWindowIcon(SdlPlatform& platform) {
    const std::filesystem::path file = Resources::root() / windowIconFile;
    Bitmap icon;
    std::string error = "the window system refused it";
    if (ImageCodec::loadPng(file, icon, error) && platform.setIcon(icon)) {
        Log::info("Window icon from " + file.string());
    } else {
        Log::warning("The window has no icon: '" + file.string() + "': " + error);
    }
}

// The window as the player left it, unless --window asks for a size.
WindowPlacement startingPlacement(const Options& options, const SettingsStore& profile) {
    WindowPlacement defaults;
    defaults.width = options.windowWidth;
    defaults.height = options.windowHeight;
    if (options.windowSizeGiven) return defaults;
    return WindowProfile::load(profile, defaults);
}

} // namespace

int App::runWindowed(SdlFontRasteriser& fonts) {
    // Declared before the engine so that the scene's sources stop before it closes.
    SdlAudioDevice audio;
    Engine engine;
    // A start's steps, in the order that shows its first frame soonest. The data, the
    // session and the profile first, on this thread alone (a millisecond or two): a game
    // without all of its data stops before anything opens, and the window opens where
    // the player left it. Then SDL connects to the display while the game still has no
    // thread of its own (see SdlPlatform::startVideo). What is found wrong is said as a
    // start one step after the other would say it: the data, then the content, then the
    // display.
    if (const std::optional<int> stop = prepare(fonts)) return *stop;
    const Clock::time_point read = Clock::now();
    std::string noDisplay;
    if (!SdlPlatform::startVideo(noDisplay)) {
        if (loadContent(engine)) Log::error(noDisplay);
        return 1;
    }
    const Clock::time_point connected = Clock::now();
    // Hidden until the first frame: faulty content, found while the renderer is made,
    // closes a window the player never saw.
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::openWindow("Jetpurr", startingPlacement(options_, *profile_));
    if (!platform) return 1;
    // The settings screen's fullscreen switch is this window's (it hands back when the
    // window goes).
    WindowMode::setCurrent(platform.get());
    RenderDevice& device = platform->renderDevice();
    SceneRenderer renderer;
    // After a change of the game area the scene is laid out again for it.
    const auto followGameArea = [&engine, &platform] {
        const Letterbox& area = platform->letterbox();
        if (area.width() != engine.screenWidth() || area.height() != engine.screenHeight()) {
            engine.setScreenSize(area.width(), area.height());
        }
    };
    // The first frame shown is the first simulated one, as a screenshot of one frame
    // shows it: a scene just built has not started (the bite flash's white wash, the
    // popovers and the power-up visuals are hidden by their start()), so drawing it would
    // flash them all at the player and decode their pictures for nothing. The title's
    // music starts in that frame: the audio device must be open before it.
    //
    // Making the window's renderer loads the graphics driver, the longest wait of a
    // start; meanwhile another thread loads the content, builds the title, steps it and
    // prepares its frame (its pictures decoding, its texts rasterised). Until the join,
    // that thread alone uses the engine, the session, the fonts and the scene renderer,
    // and this one only the window's renderer; both may log (the log takes one line at
    // a time).
    const bool audioOpen = audio.open();
    FixedStep fixedStep;
    const float stepSeconds = static_cast<float>(fixedStep.stepSeconds());
    bool contentWhole = false;
    Clock::time_point prepared;
    std::thread firstFrame([&] {
        contentWhole = loadContent(engine);
        if (!contentWhole) return;
        // The device first: the scenes make their sounds ready for it as they load them.
        if (audioOpen) AudioDevice::setCurrent(&audio);
        startScene(engine, platform->letterbox().width(), platform->letterbox().height());
        session_.begin(engine);
        stepFrame(engine, stepSeconds);
        renderer.prepareNextFrame(engine.scene(), device);
        prepared = Clock::now();
    });
    const bool drawing = platform->startDrawing();
    const Clock::time_point made = Clock::now();
    firstFrame.join();
    if (!contentWhole || !drawing) return 1; // said by the content or the device
    // Where a start's time goes, for its figures: each line says when, from the start.
    Log::info("The data and profile read after " + millisecondsAt(read) + " ms; the display connected after " +
              millisecondsAt(connected) + " ms");
    Log::info("Renderer made after " + millisecondsAt(made) +
              " ms; the content loaded and the title built, stepped and prepared after " + millisecondsAt(prepared) +
              " ms");
    platform->show();
    followGameArea();
    renderer.drawFrame(engine.scene(), device);
    Log::info("First frame shown after " + millisecondsAt(Clock::now()) + " ms");
    showWindowIcon(*platform);

    // With vsync, presenting a frame waits for the display; without, the loop waits
    // itself, so that it never draws faster than the display shows.
    const double displaySeconds = platform->refreshSeconds();
    const double playSeconds = platform->vsync() ? 0.0 : displaySeconds;

    // A replay or the bot plays instead of the person at the window, whose input is
    // dropped here; Esc still ends the run.
    Input dropped;
    auto last = Clock::now();
    while (!finished()) {
        const auto frameStart = Clock::now();
        const SdlPlatform::Pumped pumped = platform->pumpEvents(session_.scripted() ? dropped : engine.input());
        if (pumped.quit) break;
        if (session_.scripted()) {
            dropped.beginFrame();
            if (dropped.keyDownNow(Key::Escape)) break;
        }
        if (pumped.areaChanged) engine.setScreenSize(platform->letterbox().width(), platform->letterbox().height());

        const auto now = Clock::now();
        const int steps = fixedStep.advance(seconds(now - last));
        last = now;
        for (int i = 0; i < steps && !finished(); ++i) stepFrame(engine, stepSeconds);
        platform->playRumble(engine.input());
        // The game may have switched fullscreen itself (the settings screen), which no
        // event of this pump reported.
        followGameArea();

        if (pumped.minimised) {
            std::this_thread::sleep_for(hiddenFrame);
            continue;
        }
        renderer.drawFrame(engine.scene(), device);
        const bool moving = engine.owned<GameState>().gameOn && !engine.paused();
        const double shortest = moving ? playSeconds : std::max(stillScreenSeconds, displaySeconds);
        const double spent = seconds(Clock::now() - frameStart);
        if (spent < shortest) std::this_thread::sleep_for(std::chrono::duration<double>(shortest - spent));
    }

    WindowProfile::store(*profile_, platform->placement());
    const bool sessionWritten = session_.finish(out_);
    const bool saved = options_.screenshot.empty() || saveScreenshot(engine);
    endRun(engine);
    return saved && sessionWritten ? 0 : 1;
}

} // namespace jp
