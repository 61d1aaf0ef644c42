#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/SessionHarness.h"
#include "profile/PlayerProfileData.h"

namespace jp {

class Engine;
class HouseAdService;
class RenderDevice;
class SceneRenderer;
class SdlFontRasteriser;
class SettingsStore;

// One run of the program: checks that its data is all there (an installed game's
// under its prefix, --data's, or the build tree's: AppPaths), sets up logging, the
// random seed, the assets and the player profile, then runs the game in a window or
// headless as the options say.
// - Window: a resizable, letterboxed window; the simulation steps at a fixed 60 frames
//   per second (see FixedStep) and frames are drawn at the display's rate. Closing the
//   window ends the run, as does Esc on the title (ScreenKeys) or, while a replay or
//   the bot plays, anywhere.
// - Headless: frameLimit() frames of exactly 1/60 s, as fast as they go; drawn to the
//   null render device only when a screenshot is asked for; no window, no sound.
// Either way --screenshot draws the last frame offscreen to a PNG, and the profile is
// saved on the way out, after a game still running has ended as a loss (a bite's game
// over: a run that stops is no way out of one). SIGTERM, SIGHUP and SIGINT end a run
// the same way (QuitSignals). Before anything runs the content is loaded and validated, and
// the session tools (replay, bot, record, trace, stats: SessionHarness) are set up.
// Content faults and replay faults go to `err` as "file: line: what is wrong" lines;
// the figures of --stats go to `out`. Both streams must outlive the App.
class App {
public:
    explicit App(Options options, std::ostream& out, std::ostream& err);
    // Prints to the process's stdout and stderr.
    explicit App(Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The process exit code: 0 after a clean end; 1 when the data is missing or
    // incomplete (DataFolderCheck: said in one error line), the content has faults, the
    // window cannot open, or the screenshot or a session file cannot be written; 2 for
    // a malformed replay file. With --check-content: 0 when the content is clean, else 1.
    int run();
    // Simulation frames the last run() stepped.
    int framesRun() const { return framesRun_; }

private:
    int runHeadless(SdlFontRasteriser& fonts);
    int runWindowed(SdlFontRasteriser& fonts);
    // What every run needs before its scene: the data checked, the session's files
    // (record, replay, trace) opened, `fonts` installed, the seed, the assets and the
    // profile. The exit code to stop with when one of them is missing or faulty (said).
    std::optional<int> prepare(SdlFontRasteriser& fonts);
    // Loads the content into `engine` (and says what is wrong with it); false when the
    // game cannot start. It restores the cats' state, so the profile is open.
    bool loadContent(Engine& engine);
    // One simulated frame with the session tools around it; headless runs that draw
    // also draw it (to `device`), and that counts in the frame's cost.
    void stepFrame(Engine& engine, float stepSeconds, SceneRenderer* renderer = nullptr, RenderDevice* device = nullptr);
    // Registers the scenes, sizes the game area, installs the advertising service and
    // builds the first scene.
    void startScene(Engine& engine, int screenWidth, int screenHeight);
    // Commits the profile while everything is still up, before the teardown.
    void saveProfile();
    // The end of a run that got to its scene, however it ends (the frame limit, the
    // window closed, Esc, a signal to quit): a game still running ends as a loss, then
    // the profile is saved.
    void endRun(Engine& engine);
    // Whole milliseconds from the start of the run to `moment`, as the start's log lines say them.
    std::string millisecondsAt(std::chrono::steady_clock::time_point moment) const;
    // Whether the run should end now: quit asked for, or the frame limit reached.
    bool finished() const;
    // Draws the scene offscreen at the game area's size and writes the PNG; false, with
    // an error logged, when that fails.
    bool saveScreenshot(Engine& engine) const;

    Options options_;
    std::ostream& out_;
    std::ostream& err_;
    std::chrono::steady_clock::time_point started_;
    SessionHarness session_;
    std::unique_ptr<SettingsStore> profile_;
    std::optional<PlayerProfileData> playerProfile_; // over profile_, handed to the scenes
    std::unique_ptr<HouseAdService> ads_; // the scenes' adverts while a run is on
    bool quitRequested_ = false;
    uint64_t seed_ = 0; // the run's engine starts from it
    int framesRun_ = 0;
};

} // namespace jp
