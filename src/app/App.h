#pragma once

#include <chrono>
#include <memory>

#include "app/Options.h"

namespace jp {

class Engine;
class SettingsStore;

// One run of the program: sets up logging, the random seed, the assets and the player
// profile, then runs the game in a window or headless as the options say.
// - Window: a resizable, letterboxed window; the simulation steps at a fixed 60 frames
//   per second (see FixedStep) and frames are drawn at the display's rate. Closing the
//   window or Esc ends the run.
// - Headless: frameLimit() frames of exactly 1/60 s, as fast as they go, drawn to the
//   null render device; no window, no sound.
// Either way --screenshot draws the last frame offscreen to a PNG, and the profile is
// saved on the way out.
class App {
public:
    explicit App(Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The process exit code: 0 after a clean end, 1 when the window cannot open or the
    // screenshot cannot be written.
    int run();
    // Simulation frames the last run() stepped.
    int framesRun() const { return framesRun_; }

private:
    int runHeadless();
    int runWindowed();
    // Registers the scenes, sizes the game area and builds the first scene.
    void startScene(Engine& engine, int screenWidth, int screenHeight);
    // Commits the profile while everything is still up, before the teardown.
    void saveProfile();
    // Whether the run should end now: quit asked for, or the frame limit reached.
    bool finished() const;
    // Draws the scene offscreen at the game area's size and writes the PNG; false, with
    // an error logged, when that fails.
    bool saveScreenshot(Engine& engine) const;

    Options options_;
    std::chrono::steady_clock::time_point started_;
    std::unique_ptr<SettingsStore> profile_;
    bool quitRequested_ = false;
    int framesRun_ = 0;
};

} // namespace jp
