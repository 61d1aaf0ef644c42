#include "app/App.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SoftwareWindow.h"
#include "support/TempFolder.h"
#include "platform/Bitmap.h"
#include "platform/FontRasteriser.h"
#include "platform/ImageCodec.h"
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

} // namespace
} // namespace jp
