/*
 * Exercises SdlPlatform on a real SDL window: opening, drawing, events, resizing, fullscreen,
 * rumble and placement. Events pushed into SDL's queue are taken out by pumpEvents(), which turns
 * them into Input events or changes of the window, and reports quitting and a changed area in its
 * result. Input holds its events as pending until beginFrame(), or an engine step, makes them the
 * touches and keys of a frame. One test runs the game scene on top, to follow a window event all
 * the way to the pause.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "app/AppPaths.h"
#include "app/GameContent.h"
#include "app/SoftwareWindow.h"
#include "core/GameController.h"
#include "platform/content/Translations.h"
#include "platform/pictures/Bitmap.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/pictures/RenderDevice.h"
#include "platform/pictures/Resources.h"
#include "platform/store/SettingsStore.h"
#include "platform/sdl/SdlInputMapping.h"
#include "platform/adverts/AdService.h"
#include "scenes/GameScene.h"
#include "scenes/GameServices.h"
#include "state/GameState.h"
#include "support/CapturingLog.h"
#include "profile/PlayerProfileData.h"

namespace jp {
namespace {

// A real window through SDL's offscreen video driver (set for the tests), with events
// pushed into SDL's own queue as the system would.
class SdlPlatformTest : public ::testing::Test {
protected:
    // A fatal failure in here keeps the test's body from running, so the tests use platform_
    // without checking it. The window's opening events are pumped away so that they don't mix with
    // those a test pushes.
    void SetUp() override {
        test::useSoftwareWindows();
        platform_ = SdlPlatform::open("Jetpurr test", WindowPlacement{1000, 1000});
        ASSERT_NE(platform_, nullptr);
        platform_->pumpEvents(input_); // what SDL says about the new window
    }

    // SDL_PushEvent() returns 1 only when the event was queued: 0 means that a filter dropped it,
    // a negative number an error. SDL copies the event, so a local one will do.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // The position is in window pixels, with y counted down from the top and the letterbox bars
    // included. Fields not set here are zero.
    static SDL_Event mouseDown(int x, int y) {
        SDL_Event e{};
        e.button.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    // Declared before platform_, so it is destroyed after it and still there while the window
    // closes.
    test::CapturingLog log_;
    std::unique_ptr<SdlPlatform> platform_;
    Input input_;
};

TEST_F(SdlPlatformTest, TheWindowIsLetterboxedFromTheStart) {
    EXPECT_EQ(platform_->letterbox(), Letterbox(1000, 1000));
    // The height is the limit in a square window, and the area is three quarters as wide as it is
    // high: 1000 * 3 / 4 = 750.
    EXPECT_EQ(platform_->renderDevice().width(), 750);
    EXPECT_EQ(platform_->renderDevice().height(), 1000);
}

// The window opens hidden and measured, its device sized to the game area, before the
// renderer exists; until startDrawing() nothing is drawn or uploaded, and afterwards it
// draws. It is on the screen once shown.
TEST(SdlPlatformWindow, AWindowKnowsItsGameAreaBeforeItsRendererIsMade) {
    test::useSoftwareWindows();
    const std::unique_ptr<SdlPlatform> platform = SdlPlatform::openWindow("Jetpurr test", WindowPlacement{1000, 1000});
    ASSERT_NE(platform, nullptr);
    EXPECT_NE(SDL_GetWindowFlags(platform->window()) & SDL_WINDOW_HIDDEN, 0u);
    EXPECT_EQ(platform->letterbox(), Letterbox(1000, 1000));
    RenderDevice& device = platform->renderDevice();
    EXPECT_EQ(device.width(), 750);
    EXPECT_EQ(device.height(), 1000);
    EXPECT_TRUE(device.needsPixels()); // the pictures a first frame needs can be decoded now
    Bitmap white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    // A refused texture comes back as an id that tests false. The same picture is accepted further
    // down, once startDrawing() has succeeded.
    EXPECT_FALSE(device.createTexture(white));
    device.beginFrame(Colour::white()); // nothing to draw with: a frame does nothing
    device.endFrame();

    ASSERT_TRUE(platform->startDrawing());
    EXPECT_TRUE(platform->startDrawing()); // made once
    EXPECT_EQ(device.width(), 750);
    EXPECT_TRUE(device.createTexture(white));
    // Being ready to draw does not put the window on the screen: that is left to show().
    EXPECT_NE(SDL_GetWindowFlags(platform->window()) & SDL_WINDOW_HIDDEN, 0u);

    platform->show();
    EXPECT_NE(SDL_GetWindowFlags(platform->window()) & SDL_WINDOW_SHOWN, 0u);
    EXPECT_EQ(platform->letterbox(), Letterbox(1000, 1000));
}

// A window that opens fullscreen is measured at the display's size while still hidden,
// so that the first frame is made for the area it is shown in.
TEST(SdlPlatformWindow, AWindowOpeningFullscreenIsMeasuredAtTheDisplaysSize) {
    test::useSoftwareWindows();
    // With fullscreen set, these sides must not decide the letterbox: the display's bounds do,
    // both before and after show().
    WindowPlacement placement{300, 400};
    placement.fullscreen = true;
    const std::unique_ptr<SdlPlatform> platform = SdlPlatform::openWindow("Jetpurr test", placement);
    ASSERT_NE(platform, nullptr);
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    EXPECT_EQ(platform->letterbox(), Letterbox(display.w, display.h));
    ASSERT_TRUE(platform->startDrawing());
    platform->show();
    EXPECT_TRUE(platform->fullscreen());
    EXPECT_EQ(platform->letterbox(), Letterbox(display.w, display.h));
}

// Looking for controllers waits until the first frame is shown: the first pump starts
// them, and controllers then plug in through the events as at any time.
TEST(SdlPlatformWindow, GameControllersStartWithTheFirstPump) {
    test::useSoftwareWindows();
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::open("Jetpurr test", WindowPlacement{300, 400});
    ASSERT_NE(platform, nullptr);
    // SDL_WasInit() returns those of the subsystems asked about that are running, so 0 means not
    // started. The check relies on earlier platforms in this process having stopped the subsystem,
    // as the last line of the test expects of this one.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    Input input;
    platform->pumpEvents(input);
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    platform.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
}

// A frame starts with the game area in its colour and the letterbox bars black.
TEST_F(SdlPlatformTest, AFrameClearsTheAreaToItsColourAndTheBarsBlack) {
    RenderDevice& device = platform_->renderDevice();
    device.beginFrame(Colour::fromBytes(0, 128, 255));
    device.endFrame();
    // Read from the window's surface, not through the device, so that the bars outside the game
    // area can be checked too.
    SDL_Surface* shown = SDL_GetWindowSurface(platform_->window());
    ASSERT_NE(shown, nullptr) << SDL_GetError();
    const auto pixel = [&](int x, int y) {
        Uint8 r = 0, g = 0, b = 0;
        SDL_LockSurface(shown);
        // Rows are pitch bytes apart, which can be more than the width times the pixel size. The
        // pixel is copied out byte by byte because its address need not be aligned for a Uint32.
        const auto* row = static_cast<const Uint8*>(shown->pixels) + static_cast<size_t>(y) * shown->pitch;
        Uint32 value = 0;
        std::memcpy(&value, row + static_cast<size_t>(x) * shown->format->BytesPerPixel, shown->format->BytesPerPixel);
        SDL_UnlockSurface(shown);
        SDL_GetRGB(value, shown->format, &r, &g, &b);
        return std::array<int, 3>{r, g, b};
    };
    // The area is 750 wide in the middle of the 1000-pixel window: bars of 125.
    for (int x : {0, 124, 875, 999}) EXPECT_EQ(pixel(x, 500), (std::array<int, 3>{0, 0, 0})) << x;
    // These are the first column of the area, one inside it and its last, 125 + 750 - 1 = 874; the
    // loop above has their black neighbours 124 and 875.
    for (int x : {125, 500, 874}) EXPECT_EQ(pixel(x, 500), (std::array<int, 3>{0, 128, 255})) << x;
}

TEST_F(SdlPlatformTest, PressesReachTheInputInGameAreaPixels) {
    push(mouseDown(500, 250));
    SDL_Event bar = mouseDown(20, 250); // in the left bar: dropped
    push(bar);
    const SdlPlatform::Pumped pumped = platform_->pumpEvents(input_);
    EXPECT_FALSE(pumped.quit);
    ASSERT_EQ(input_.pendingEvents(), 1u);
    // Pumping only queues the press; it becomes a touch here.
    input_.beginFrame();
    ASSERT_EQ(input_.touchCountNow(), 1);
    EXPECT_EQ(input_.touchNow(0).fingerId, SdlInputMapping::mouseFingerId);
    // The left bar is taken off and the middle of the pixel is meant: 500 - 125 + 0.5 = 375.5.
    // Input counts y up from the bottom: 1000 - 250 - 0.5 = 749.5.
    EXPECT_FLOAT_EQ(input_.touchNow(0).position.x, 375.5f);
    EXPECT_FLOAT_EQ(input_.touchNow(0).position.y, 749.5f);
}

TEST_F(SdlPlatformTest, AResizeMovesTheGameArea) {
    // The window is really resized as well as the event pushed, so the outcome is the same whether
    // the platform goes by the event's numbers or asks the window.
    SDL_SetWindowSize(platform_->window(), 1920, 1080);
    SDL_Event resized{};
    resized.window.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 1920;
    resized.window.data2 = 1080;
    push(resized);
    const SdlPlatform::Pumped pumped = platform_->pumpEvents(input_);
    EXPECT_TRUE(pumped.areaChanged);
    EXPECT_EQ(platform_->letterbox(), Letterbox(1920, 1080));
    // The height is the limit again: 1080 * 3 / 4 = 810, with bars of (1920 - 810) / 2 = 555.
    EXPECT_EQ(platform_->renderDevice().width(), 810);
    EXPECT_EQ(platform_->renderDevice().height(), 1080);
}

TEST_F(SdlPlatformTest, TheIconTakesAPictureAndRefusesAnEmptyOne) {
    Bitmap face;
    face.width = 4;
    face.height = 2;
    face.rgba.assign(4 * 2 * 4, 200);
    EXPECT_TRUE(platform_->setIcon(face));
    EXPECT_FALSE(platform_->setIcon(Bitmap{}));
    // 4 x 2 pixels need 32 bytes, and 8 hold only two of them. An icon made from the sides alone
    // would read past the end of the data.
    Bitmap short_ = face;
    short_.rgba.resize(8); // fewer pixels than its sides say
    EXPECT_FALSE(platform_->setIcon(short_));
}

// Two pads plugged in as SDL's virtual joysticks: one with motors, which shakes with the
// latest rumble the game asked for and only once for it, and one without, left alone.
TEST_F(SdlPlatformTest, APadWithMotorsPlaysTheLatestRumbleOnce) {
    // Written by the Rumble callback, which gets its address through userdata, so it has to live
    // until the pad is detached.
    struct Motors {
        int calls = 0;
        Uint16 low = 0;
        Uint16 high = 0;
    } motors;
    // Returns the new pad's device index, or a negative number on failure. Without motors the
    // Rumble callback stays null, and SDL then reports that the pad can't rumble. The callback
    // captures nothing because SDL takes a plain function pointer.
    const auto pad = [](const char* name, Motors* withMotors) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        desc.userdata = withMotors;
        if (withMotors) {
            desc.Rumble = [](void* userdata, Uint16 low, Uint16 high) {
                auto& m = *static_cast<Motors*>(userdata);
                ++m.calls;
                m.low = low;
                m.high = high;
                // Zero tells SDL that the rumble was played.
                return 0;
            };
        }
        return SDL_JoystickAttachVirtualEx(&desc);
    };
    const int shaking = pad("Pad with motors", &motors);
    const int still = pad("Pad without motors", nullptr);
    ASSERT_GE(shaking, 0) << SDL_GetError();
    ASSERT_GE(still, 0) << SDL_GetError();
    // Here the platform learns of the two pads and opens them; before this there is nothing for
    // playRumble() to shake.
    platform_->pumpEvents(input_);
    ASSERT_TRUE(log_.has(LogLevel::Info, "Game controller connected: Pad with motors"));
    ASSERT_TRUE(log_.has(LogLevel::Info, "Game controller connected: Pad without motors"));

    platform_->playRumble(input_);
    EXPECT_EQ(motors.calls, 0) << "nothing asked for yet";
    input_.requestRumble({0.2f, 0.9f, 100});
    input_.requestRumble({0.5f, 1.0f, 200});
    platform_->playRumble(input_);
    EXPECT_EQ(motors.calls, 1);
    // The second request replaced the first, and its strengths are scaled to 16 bits: 0.5 * 65535
    // = 32767.5 rounds to 0x8000, and 1.0 gives 65535, which is 0xFFFF.
    EXPECT_EQ(motors.low, 0x8000);
    EXPECT_EQ(motors.high, 0xFFFF);
    platform_->playRumble(input_);
    EXPECT_EQ(motors.calls, 1) << "played again without being asked";
    EXPECT_FALSE(log_.contains(LogLevel::Warning, ""));

    // By device index, which the later one's detaching would not shift.
    SDL_JoystickDetachVirtual(still);
    SDL_JoystickDetachVirtual(shaking);
    // Lets the platform take in the removals before the fixture closes it.
    platform_->pumpEvents(input_);
}

TEST_F(SdlPlatformTest, ClosingTheWindowAsksToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_TRUE(platform_->pumpEvents(input_).quit);
    // The answer belongs to one pump: the first call took the event out of the queue, and quitting
    // is not remembered.
    EXPECT_FALSE(platform_->pumpEvents(input_).quit);
}

TEST_F(SdlPlatformTest, F11AndAltEnterSwitchFullscreenAndTheWindowedPlacementIsKept) {
    const WindowPlacement windowed = platform_->placement();
    EXPECT_FALSE(windowed.fullscreen);
    EXPECT_EQ(windowed.width, 1000);
    EXPECT_EQ(windowed.height, 1000);
    SDL_Event f11{};
    f11.key.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    push(f11);
    platform_->pumpEvents(input_);
    EXPECT_TRUE(platform_->fullscreen());
    WindowPlacement expected = windowed;
    expected.fullscreen = true;
    EXPECT_EQ(platform_->placement(), expected) << "the window's own size comes back after fullscreen";
    EXPECT_EQ(input_.pendingEvents(), 0u) << "the switch is no key of the game's";

    SDL_Event altEnter{};
    altEnter.key.type = SDL_KEYDOWN;
    altEnter.key.keysym.sym = SDLK_RETURN;
    // Return by itself is a key of the game's; with Alt among the modifiers the platform keeps it
    // for the switch.
    altEnter.key.keysym.mod = KMOD_LALT;
    push(altEnter);
    platform_->pumpEvents(input_);
    EXPECT_FALSE(platform_->fullscreen());
    EXPECT_EQ(platform_->placement(), windowed);

    // The game's own switch (the settings screen) is the same one.
    WindowMode::setCurrent(platform_.get());
    WindowMode::current().setFullscreen(true);
    EXPECT_TRUE(platform_->fullscreen());
    WindowMode::current().setFullscreen(false);
    EXPECT_FALSE(platform_->fullscreen());
    // WindowMode was given a bare pointer to a platform the fixture is about to destroy, so it is
    // taken back first.
    WindowMode::setCurrent(nullptr);
    EXPECT_EQ(input_.pendingEvents(), 0u);
}

TEST(SdlPlatformPlacement, APositionOffEveryDisplayOpensTheWindowCentred) {
    // Made before the window, because the warning comes while the window opens.
    test::CapturingLog log;
    test::useSoftwareWindows();
    WindowPlacement far{400, 300};
    far.x = 90000;
    far.y = 90000;
    const std::unique_ptr<SdlPlatform> platform = SdlPlatform::open("Jetpurr test", far);
    ASSERT_NE(platform, nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Warning,
                             "The window's remembered position 90000,90000 is off every display: it opens centred"));
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    const WindowPlacement opened = platform->placement();
    // The position is optional, so both halves must be there before they are read. Centred means
    // half of the space left over: on a display 1024 wide, x would be (1024 - 400) / 2 = 312 from
    // its left edge.
    ASSERT_TRUE(opened.x && opened.y);
    EXPECT_EQ(*opened.x, display.x + (display.w - 400) / 2);
    EXPECT_EQ(*opened.y, display.y + (display.h - 300) / 2);
}

// Follows a lost focus from SDL's queue through pumpEvents() and the engine's input to the pause
// screen. The game must stay on while its time stands still.
TEST_F(SdlPlatformTest, TheWindowLosingTheFocusPausesARunningGame) {
    // The order matters: the player's data is built on the store, and the content and scene on the
    // player's data. The inner block ends the engine before either of them goes.
    auto profile = SettingsStore::openInMemory();
    PlayerProfileData player(*profile);
    Resources::setRoot(AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, ""));
    {
        Engine engine;
        ASSERT_TRUE(GameContent::load(engine, JETPURR_CONTENT_DIR, &player).empty());
        engine.setScreenSize(platform_->letterbox().width(), platform_->letterbox().height());
        GameScene::registerScene(GameServices::of(engine, AdService::none(), player), {});
        ASSERT_TRUE(engine.loadSceneNow(GameScene::sceneName));
        engine.step(1.0f / 60.0f);
        // Return starts the game, but only in the step after the pump, once the scene has had a
        // first step of its own.
        SDL_Event enter{};
        enter.key.type = SDL_KEYDOWN;
        enter.key.keysym.sym = SDLK_RETURN;
        push(enter);
        platform_->pumpEvents(engine.input());
        engine.step(1.0f / 60.0f);
        ASSERT_TRUE(engine.owned<GameState>().gameOn);
        engine.step(1.0f / 60.0f);
        // The cat's height with the game under way, kept to show that the steps after the focus is
        // lost don't move it.
        const float catAt = engine.owned<GameState>().playerPositionY;

        SDL_Event lost{};
        lost.window.type = SDL_WINDOWEVENT;
        lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        lost.window.windowID = SDL_GetWindowID(platform_->window());
        push(lost);
        platform_->pumpEvents(engine.input());
        // Ten seconds of game time, plenty for a cat that is not paused to leave its place.
        for (int i = 0; i < 600; ++i) engine.step(1.0f / 60.0f);
        EXPECT_TRUE(engine.paused());
        EXPECT_TRUE(engine.owned<GameState>().gameOn);
        EXPECT_FLOAT_EQ(engine.owned<GameState>().playerPositionY, catAt);
        EXPECT_TRUE(engine.scene().find("Pause Screen")->activeInHierarchy());
    }
}

} // namespace
} // namespace jp
