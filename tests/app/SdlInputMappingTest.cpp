/*
 * Builds SDL events by hand and checks which of them become input events for the game, and with
 * what type, finger, key and position. Window positions count down from the top, while the game's
 * count up from the bottom of the letterboxed area, so the expected values are shifted and
 * flipped. Events that mean nothing to the game, or repeat a press already reported, must
 * translate to nothing. The last test sends translated events through a real Input to show that
 * the two together turn one tap into one touch.
 */
#include "platform/sdl/SdlInputMapping.h"

#include <gtest/gtest.h>

#include <vector>

namespace jp {
namespace {

using Type = InputEvent::Type;

// A 1000x1000 window: the game area is 750x1000 at x 125.
const Letterbox area(1000, 1000);

// The event is zeroed first, so fields not set here hold no chance values. A which of 0 stands for
// a real mouse; SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.button.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Motion events carry a mask of the buttons held, not a single button, so dragging and hovering
// differ only in state.
SDL_Event mouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, unlike the mouse's whole
// pixels. The default touch id only has to differ from SDL_MOUSE_TOUCHID.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The modifiers stay at zero, so tests that need Alt or Ctrl set keysym.mod afterwards.
SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.key.type = type;
    e.key.repeat = repeat;
    e.key.keysym.sym = code;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event controllerButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.cbutton.type = type;
    e.cbutton.button = button;
    return e;
}

TEST(SdlInputMapping, LeftMouseButtonIsTheMouseFinger) {
    struct Case {
        SDL_Event event;
        Type type;
        Vector2 position;
    };
    // A mouse position means the middle of its pixel, hence the halves. Across, 125 - 125 + 0.5 =
    // 0.5 and 874 - 125 + 0.5 = 749.5; upwards, 1000 - 999 - 0.5 = 0.5 and 1000 - 0 - 0.5 = 999.5.
    // The first and last cases are thus opposite corners of the area.
    const std::vector<Case> cases = {
        {mouseButton(SDL_MOUSEBUTTONDOWN, 125, 999), Type::TouchDown, {0.5f, 0.5f}},
        {mouseMotion(500, 500, SDL_BUTTON_LMASK), Type::TouchMove, {375.5f, 499.5f}},
        {mouseButton(SDL_MOUSEBUTTONUP, 874, 0), Type::TouchUp, {749.5f, 999.5f}},
    };
    for (const Case& c : cases) {
        const auto e = SdlInputMapping::translate(c.event, area);
        // Has to stop the test here, as the lines below read through the optional.
        ASSERT_TRUE(e);
        EXPECT_EQ(e->type, c.type);
        EXPECT_EQ(e->fingerId, SdlInputMapping::mouseFingerId);
        EXPECT_FLOAT_EQ(e->position.x, c.position.x);
        EXPECT_FLOAT_EQ(e->position.y, c.position.y);
    }
}

TEST(SdlInputMapping, DropsWhatIsNoPress) {
    const std::vector<SDL_Event> dropped = {
        mouseButton(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_BUTTON_RIGHT),
        mouseButton(SDL_MOUSEBUTTONUP, 500, 500, SDL_BUTTON_MIDDLE),
        mouseMotion(500, 500, 0),                // hovering
        mouseMotion(500, 500, SDL_BUTTON_RMASK), // dragging with another button
        key(SDL_KEYDOWN, SDLK_F5),
        key(SDL_KEYDOWN, SDLK_SPACE, 1), // auto-repeat
        controllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X),
        controllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK),
        window(SDL_WINDOWEVENT_FOCUS_GAINED),
        window(SDL_WINDOWEVENT_MOVED),
        window(SDL_WINDOWEVENT_SHOWN),
    };
    // The event type is printed on failure, since the loop alone would not tell which entry got
    // through.
    for (const SDL_Event& e : dropped) EXPECT_FALSE(SdlInputMapping::translate(e, area)) << e.type;
}

TEST(SdlInputMapping, SyntheticDuplicatesAreDropped) {
    // SDL mirrors a finger as the mouse and the mouse as a finger; one press is one touch.
    const std::vector<SDL_Event> duplicates = {
        mouseButton(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        mouseButton(SDL_MOUSEBUTTONUP, 500, 500, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        mouseMotion(500, 500, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID),
        finger(SDL_FINGERDOWN, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID),
        finger(SDL_FINGERMOTION, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID),
        finger(SDL_FINGERUP, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID),
    };
    for (const SDL_Event& e : duplicates) EXPECT_FALSE(SdlInputMapping::translate(e, area)) << e.type;
}

TEST(SdlInputMapping, FingersUseNormalisedWindowPositionsAndKeepTheirIds) {
    struct Case {
        SDL_Event event;
        Type type;
        int id;
        Vector2 position;
    };
    // Fractions are scaled by the whole window before the bar is taken off: 0.25 x 1000 - 125 =
    // 125 across, and (1 - 0.1) x 1000 = 900 upwards. There is no half pixel here, because a
    // fraction is already an exact point.
    const std::vector<Case> cases = {
        {finger(SDL_FINGERDOWN, 0.5f, 0.5f, 3), Type::TouchDown, 3, {375.0f, 500.0f}},
        {finger(SDL_FINGERMOTION, 0.25f, 0.1f, 3), Type::TouchMove, 3, {125.0f, 900.0f}},
        {finger(SDL_FINGERUP, 0.8f, 0.75f, 12), Type::TouchUp, 12, {675.0f, 250.0f}},
    };
    for (const Case& c : cases) {
        const auto e = SdlInputMapping::translate(c.event, area);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->type, c.type);
        EXPECT_EQ(e->fingerId, c.id);
        EXPECT_FLOAT_EQ(e->position.x, c.position.x);
        EXPECT_FLOAT_EQ(e->position.y, c.position.y);
    }
}

TEST(SdlInputMapping, PressesInTheBarsAreDroppedButReleasesThereStillEndTheTouch) {
    // The area spans 125 to 875 across. The mouse at 60 is in the left bar and the finger at 0.95
    // x 1000 = 950 in the right one.
    EXPECT_FALSE(SdlInputMapping::translate(mouseButton(SDL_MOUSEBUTTONDOWN, 60, 500), area));
    EXPECT_FALSE(SdlInputMapping::translate(finger(SDL_FINGERDOWN, 0.95f, 0.5f, 1), area));

    // A touch that began inside may be let go over a bar. If that release were dropped, the finger
    // would stay down in the game for good.
    const auto up = SdlInputMapping::translate(mouseButton(SDL_MOUSEBUTTONUP, 60, 500), area);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, Type::TouchUp);
    // Held to the area's edge: 60 - 125 is negative and becomes 0.
    EXPECT_FLOAT_EQ(up->position.x, 0.0f);
    const auto move = SdlInputMapping::translate(finger(SDL_FINGERMOTION, 0.95f, 0.5f, 1), area);
    ASSERT_TRUE(move);
    // Likewise at the right, where 950 - 125 = 825 is cut to the area's width of 750.
    EXPECT_FLOAT_EQ(move->position.x, 750.0f);
}

TEST(SdlInputMapping, KeysAndTheGamepad) {
    struct Case {
        SDL_Event event;
        Type type;
        Key key;
    };
    // Several sources share one key of the game: the keypad's digits and Enter act as the main
    // ones, and the gamepad's direction buttons as the arrows. The gamepad's A, B and Start keep
    // keys of their own. Releases are covered for some entries, as a key whose release did not
    // translate would stay held.
    const std::vector<Case> cases = {
        {key(SDL_KEYDOWN, SDLK_a), Type::KeyDown, Key::A},
        {key(SDL_KEYUP, SDLK_z), Type::KeyUp, Key::Z},
        {key(SDL_KEYDOWN, SDLK_0), Type::KeyDown, Key::Num0},
        {key(SDL_KEYDOWN, SDLK_9), Type::KeyDown, Key::Num9},
        {key(SDL_KEYDOWN, SDLK_KP_7), Type::KeyDown, Key::Num7},
        {key(SDL_KEYDOWN, SDLK_SPACE), Type::KeyDown, Key::Space},
        {key(SDL_KEYDOWN, SDLK_RETURN), Type::KeyDown, Key::Return},
        {key(SDL_KEYDOWN, SDLK_KP_ENTER), Type::KeyDown, Key::Return},
        {key(SDL_KEYUP, SDLK_ESCAPE), Type::KeyUp, Key::Escape},
        {key(SDL_KEYDOWN, SDLK_BACKSPACE), Type::KeyDown, Key::Backspace},
        {key(SDL_KEYDOWN, SDLK_TAB), Type::KeyDown, Key::Tab},
        {key(SDL_KEYDOWN, SDLK_LEFT), Type::KeyDown, Key::Left},
        {key(SDL_KEYDOWN, SDLK_RIGHT), Type::KeyDown, Key::Right},
        {key(SDL_KEYDOWN, SDLK_UP), Type::KeyDown, Key::Up},
        {key(SDL_KEYDOWN, SDLK_DOWN), Type::KeyDown, Key::Down},
        {controllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), Type::KeyDown, Key::PadSouth},
        {controllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), Type::KeyUp, Key::PadSouth},
        {controllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B), Type::KeyDown, Key::PadEast},
        {controllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START), Type::KeyDown, Key::PadStart},
        {controllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START), Type::KeyUp, Key::PadStart},
        {controllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP), Type::KeyDown, Key::Up},
        {controllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN), Type::KeyDown, Key::Down},
        {controllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT), Type::KeyDown, Key::Left},
        {controllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Type::KeyDown, Key::Right},
    };
    for (const Case& c : cases) {
        const auto e = SdlInputMapping::translate(c.event, area);
        ASSERT_TRUE(e) << keyName(c.key);
        EXPECT_EQ(e->type, c.type) << keyName(c.key);
        EXPECT_EQ(e->key, c.key) << keyName(c.key);
    }
}

TEST(SdlInputMapping, TheGameGoingOutOfSightIsAFocusLoss) {
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    // The events differ in kind: three are window events told apart by their inner code, the last
    // is an application event with no window at all. All must give the same focus loss.
    for (const SDL_Event& e : {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED),
                               window(SDL_WINDOWEVENT_HIDDEN), background}) {
        const auto translated = SdlInputMapping::translate(e, area);
        ASSERT_TRUE(translated) << e.type;
        EXPECT_EQ(translated->type, Type::FocusLost);
    }
}

TEST(SdlInputMapping, F11AndAltEnterSwitchFullscreenAndAreNoKeysOfTheGame) {
    SDL_Event altEnter = key(SDL_KEYDOWN, SDLK_RETURN);
    // Either Alt key counts, so one case uses the left and the other the right.
    altEnter.key.keysym.mod = KMOD_LALT;
    SDL_Event altKeypadEnter = key(SDL_KEYDOWN, SDLK_KP_ENTER);
    altKeypadEnter.key.keysym.mod = KMOD_RALT;
    for (const SDL_Event& e : {key(SDL_KEYDOWN, SDLK_F11), altEnter, altKeypadEnter}) {
        EXPECT_TRUE(SdlInputMapping::isFullscreenToggle(e));
        // The two functions must agree: an event that toggles fullscreen and also translated would
        // press a button on the screen as the window changed.
        EXPECT_FALSE(SdlInputMapping::translate(e, area));
    }
    // Auto-repeat must not toggle, or holding the keys would flip the window back and forth.
    SDL_Event heldAltEnter = altEnter;
    heldAltEnter.key.repeat = 1;
    SDL_Event ctrlEnter = key(SDL_KEYDOWN, SDLK_RETURN);
    ctrlEnter.key.keysym.mod = KMOD_LCTRL;
    // The release of F11 is here because counting it as well would undo each press. Ctrl with
    // Enter shows that Alt is needed, not just some modifier.
    for (const SDL_Event& e : {key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYUP, SDLK_F11), heldAltEnter, ctrlEnter}) {
        EXPECT_FALSE(SdlInputMapping::isFullscreenToggle(e));
    }
    // Enter alone still presses the screens' buttons.
    ASSERT_TRUE(SdlInputMapping::translate(ctrlEnter, area));
    EXPECT_EQ(SdlInputMapping::translate(ctrlEnter, area)->key, Key::Return);
}

TEST(SdlInputMapping, OnePhysicalTapIsOneBeganTouchInTheEngine) {
    // What SDL sends for a finger on a touch screen: the finger and its mouse echo.
    const std::vector<SDL_Event> stream = {
        finger(SDL_FINGERDOWN, 0.5f, 0.5f, 0),
        mouseButton(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        finger(SDL_FINGERUP, 0.5f, 0.5f, 0),
        mouseButton(SDL_MOUSEBUTTONUP, 500, 500, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
    };
    Input input;
    for (const SDL_Event& e : stream) {
        // Translation drops the two mouse echoes, so of the four events only the finger's down and
        // up are queued.
        if (auto event = SdlInputMapping::translate(e, area)) input.queue(*event);
    }
    // Down and up are both waiting before the first frame, yet that frame reports only the
    // beginning and the next one the end. A tap shorter than a frame is therefore still seen by
    // the game.
    input.beginFrame();
    ASSERT_EQ(input.touchCountNow(), 1);
    EXPECT_EQ(input.touchNow(0).phase, TouchPhase::Began);
    input.beginFrame();
    ASSERT_EQ(input.touchCountNow(), 1);
    EXPECT_EQ(input.touchNow(0).phase, TouchPhase::Ended);
    input.beginFrame();
    EXPECT_EQ(input.touchCountNow(), 0);
}

} // namespace
} // namespace jp
