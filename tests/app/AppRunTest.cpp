#include "app/App.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/SoftwareWindow.h"
#include "core/GamepadRumble.h"
#include "support/TempFolder.h"
#include "platform/pictures/Bitmap.h"
#include "platform/pictures/FontRasteriser.h"
#include "platform/pictures/ImageCodec.h"
#include "platform/store/SettingsStore.h"
#include "profile/PlayerProfileData.h"
#include "support/CapturingLog.h"

namespace jp {
namespace {

class AppRun : public ::testing::Test {
protected:
    Options options() const {
        Options o;
        o.headless = true;
        o.profileDir = profile_.path();
        o.seed = 7;
        return o;
    }
    std::filesystem::path file(const char* name) const { return output_.path() / name; }
    bool profileWritten() const { return std::filesystem::is_regular_file(profile_.path() / "profile.sqlite"); }

    test::CapturingLog log_;
    test::TempFolder profile_;
    test::TempFolder output_;
};

TEST_F(AppRun, HeadlessRunsExactlyTheFramesAskedForAndKeepsTheProfile) {
    Options o = options();
    o.frames = 30;
    App app(o);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.framesRun(), 30);
    EXPECT_TRUE(profileWritten());
    EXPECT_EQ(log_.count(LogLevel::Error), 0u);
    EXPECT_EQ(log_.count(LogLevel::Warning), 0u);
    EXPECT_TRUE(log_.has(LogLevel::Info, "Random seed 7"));
}

TEST_F(AppRun, HeadlessWithoutAProfileFolderLeavesThePlayersProfileAlone) {
    Options o = options();
    o.profileDir.clear();
    o.frames = 5;
    const char* home = std::getenv("HOME");
    const std::string previousHome = home ? home : "";
    setenv("HOME", profile_.path().c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    App app(o);
    EXPECT_EQ(app.run(), 0);
    setenv("HOME", previousHome.c_str(), 1);
    EXPECT_FALSE(std::filesystem::exists(profile_.path() / ".local"));
    EXPECT_TRUE(log_.has(LogLevel::Info, "Headless without --profile-dir: the profile is kept in memory"));
}

TEST_F(AppRun, HeadlessWithoutFramesRunsTenSeconds) {
    App app(options());
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.framesRun(), 600);
}

TEST_F(AppRun, ScreenshotShowsTheTitleScreen) {
    Options o = options();
    o.frames = 120;
    o.screenshot = file("frame.png");
    // As in the game's own process, where nothing but the app installs a rasteriser;
    // the one installed before the run is back after it.
    FontRasteriser& testFonts = FontRasteriser::current();
    FontRasteriser::setCurrent(nullptr);
    FontRasteriser& none = FontRasteriser::current();
    App app(o);
    const int code = app.run();
    EXPECT_EQ(&FontRasteriser::current(), &none);
    FontRasteriser::setCurrent(&testFonts);
    ASSERT_EQ(code, 0);

    Bitmap frame;
    std::string error;
    ASSERT_TRUE(ImageCodec::loadPng(o.screenshot, frame, error)) << error;
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);

    // Counts the pixels of a band of rows (from the top) that pass `test`.
    const auto count = [&](int top, int bottom, auto test) {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < frame.width; ++x) n += test(frame.pixel(x, y)) ? 1 : 0;
        }
        return n;
    };
    // The dark ink of the title (a text) in the upper third, the green play button
    // below the middle.
    EXPECT_GT(count(150, 260, [](const uint8_t* p) { return p[0] < 80 && p[1] < 80 && p[2] < 100; }), 2000);
    EXPECT_GT(count(640, 720, [](const uint8_t* p) { return p[1] > p[0] + 60 && p[1] > p[2] + 60; }), 8000);
}

TEST_F(AppRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // A folder that is not there, and a disk that is full (every write fails).
    std::vector<std::filesystem::path> targets = {file("no-such-folder/frame.png")};
    if (std::filesystem::exists("/dev/full")) targets.emplace_back("/dev/full");
    for (const std::filesystem::path& target : targets) {
        SCOPED_TRACE(target.string());
        test::CapturingLog log;
        Options o = options();
        o.frames = 2;
        o.screenshot = target;
        App app(o);
        EXPECT_EQ(app.run(), 1);
        EXPECT_TRUE(log.contains(LogLevel::Error, "Cannot write the screenshot '" + target.string() + "'"));
        EXPECT_FALSE(log.contains(LogLevel::Info, "Screenshot written"));
    }
}

TEST_F(AppRun, WindowRunStepsAtTheFixedRateAndQuitsCleanly) {
    // SDL's offscreen video driver (set for the tests) gives a real window without a display.
    Options o = options();
    o.headless = false;
    o.frames = 6;
    o.windowWidth = 1000;
    o.windowHeight = 1000;
    o.screenshot = file("window.png");
    test::useSoftwareWindows();
    App app(o);
    ASSERT_EQ(app.run(), 0);
    EXPECT_EQ(app.framesRun(), 6);
    EXPECT_TRUE(profileWritten());
    EXPECT_EQ(log_.count(LogLevel::Error), 0u);
    // The ginger cat's face, from the game's own assets.
    EXPECT_TRUE(log_.contains(LogLevel::Info, "Window icon from "));
    EXPECT_TRUE(log_.contains(LogLevel::Info, "cats/ginger/face@4x.png"));
    EXPECT_FALSE(log_.contains(LogLevel::Warning, "icon"));

    // The screenshot is the letterboxed game area, not the window.
    Bitmap frame;
    std::string error;
    ASSERT_TRUE(ImageCodec::loadPng(o.screenshot, frame, error)) << error;
    EXPECT_EQ(frame.width, 750);
    EXPECT_EQ(frame.height, 1000);
}

TEST_F(AppRun, TheWindowsFirstFrameShowsTheStartedTitle) {
    // A scene just built has not started: its bite flash's white wash and its popovers
    // are still on. The first frame shown must come after the title has started.
    Options o = options();
    o.headless = false;
    o.frames = 1;
    test::useSoftwareWindows();
    App app(o);
    ASSERT_EQ(app.run(), 0);
    const auto& lines = log_.lines();
    const auto at = [&](std::string_view part) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const test::CapturingLog::Line& l) { return l.text.find(part) != std::string::npos; });
    };
    const auto title = at("command to show title");
    const auto shown = at("First frame shown after ");
    ASSERT_NE(title, lines.end());
    ASSERT_NE(shown, lines.end());
    EXPECT_LT(title, shown);
    EXPECT_EQ(app.framesRun(), 1);
}

// A pad plugged in (SDL's virtual joystick, with motors) shakes when the cat is bitten
// in a window: the game's request reaches the pad through the window's loop.
TEST_F(AppRun, AWindowRunShakesThePadAtABite) {
    {
        auto store = SettingsStore::open(profile_.path() / "profile.sqlite");
        store->setString(PlayerProfileData::tutorialCompletedKey, "true"); // a game left to itself ends soon
        ASSERT_TRUE(store->save());
    }
    const std::filesystem::path replay = file("play.txt");
    std::ofstream(replay) << "30 key return\n";
    struct Motors {
        std::vector<std::pair<Uint16, Uint16>> felt;
    } motors;
    test::useSoftwareWindows();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Pad with motors";
    desc.userdata = &motors;
    desc.Rumble = [](void* userdata, Uint16 low, Uint16 high) {
        static_cast<Motors*>(userdata)->felt.emplace_back(low, high);
        return 0;
    };
    ASSERT_GE(SDL_JoystickAttachVirtualEx(&desc), 0) << SDL_GetError();

    Options o = options();
    o.headless = false;
    o.frames = 130; // bitten at about frame 100
    o.replay = replay;
    App app(o);
    ASSERT_EQ(app.run(), 0); // the window's end shuts SDL down, the pad with it
    EXPECT_TRUE(log_.contains(LogLevel::Info, "Game controller connected: Pad with motors"));
    const auto motor = [](float strength) { return static_cast<Uint16>(std::lround(strength * 0xFFFF)); };
    const std::pair<Uint16, Uint16> bite{motor(GamepadRumble::biteRumble.lowStrength),
                                         motor(GamepadRumble::biteRumble.highStrength)};
    EXPECT_NE(std::find(motors.felt.begin(), motors.felt.end(), bite), motors.felt.end());
}

TEST_F(AppRun, TheWindowOpensAsItWasLeftAndADamagedPlacementFallsBackToTheDefault) {
    using P = PlayerProfileData;
    const std::filesystem::path profileFile = profile_.path() / "profile.sqlite";
    // What a run left in the profile file, read the way the next start reads it.
    const auto stored = [&](std::string_view key) { return SettingsStore::open(profileFile)->getInt(key, -1); };
    const auto edit = [&](const std::function<void(SettingsStore&)>& change) {
        auto store = SettingsStore::open(profileFile);
        change(*store);
        ASSERT_TRUE(store->save());
    };
    Options o = options();
    o.headless = false;
    o.frames = 3;
    // SDL forgets its hints at each shutdown: every run asks for software windows again.
    const auto run = [](const Options& options) {
        test::useSoftwareWindows();
        return App(options).run();
    };

    // A first run with --window: that size is remembered, with where the window stood.
    Options first = o;
    first.windowWidth = 600;
    first.windowHeight = 900;
    first.windowSizeGiven = true;
    ASSERT_EQ(run(first), 0);
    EXPECT_EQ(stored(P::windowWidthKey), 600);
    EXPECT_EQ(stored(P::windowHeightKey), 900);
    EXPECT_EQ(stored(P::windowFullscreenKey), 0);
    const int x = stored(P::windowXKey);
    const int y = stored(P::windowYKey);

    // The next start, without --window, opens so again; here fullscreen, as if F11 had
    // been pressed last time. The window's own size survives the fullscreen run.
    edit([](SettingsStore& s) { s.setInt(P::windowFullscreenKey, 1); });
    o.screenshot = file("fullscreen.png");
    ASSERT_EQ(run(o), 0);
    EXPECT_EQ(stored(P::windowFullscreenKey), 1);
    EXPECT_EQ(stored(P::windowWidthKey), 600);
    EXPECT_EQ(stored(P::windowHeightKey), 900);
    EXPECT_EQ(stored(P::windowXKey), x);
    EXPECT_EQ(stored(P::windowYKey), y);
    EXPECT_EQ(log_.count(LogLevel::Warning), 0u);

    // Damaged values: each falls back to its default, with a warning naming the key.
    edit([](SettingsStore& s) {
        s.setInt(P::windowWidthKey, -5);
        s.setString(P::windowHeightKey, "tall");
        s.setInt(P::windowFullscreenKey, 7);
        s.deleteKey(P::windowYKey);
    });
    o.screenshot = file("damaged.png");
    ASSERT_EQ(run(o), 0);
    EXPECT_TRUE(log_.contains(LogLevel::Warning, "The profile's windowWidth -5 is not from 200 to 16384: 540 is used"));
    EXPECT_TRUE(log_.contains(LogLevel::Warning, "windowHeight"));
    EXPECT_TRUE(log_.contains(LogLevel::Warning, "The profile's windowFullscreen 7 is not from 0 to 1: 0 is used"));
    EXPECT_TRUE(log_.contains(LogLevel::Warning, "The profile holds windowX without windowY"));
    Bitmap frame;
    std::string error;
    ASSERT_TRUE(ImageCodec::loadPng(o.screenshot, frame, error)) << error;
    EXPECT_EQ(frame.width, 540);
    EXPECT_EQ(frame.height, 960);
    EXPECT_EQ(stored(P::windowWidthKey), 540);
    EXPECT_EQ(stored(P::windowFullscreenKey), 0);
}

} // namespace
} // namespace jp
