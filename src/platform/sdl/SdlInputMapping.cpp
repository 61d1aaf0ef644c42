/*
 * Sorts each SDL event by type and hands it to a small converter for its kind of device, which
 * answers with one input event or nothing. Mouse and finger events are first brought to window
 * coordinates and then meet in press(), the one place that asks the Letterbox for a game position.
 * Keyboard and gamepad buttons meet in keyEvent(), where Key::Unknown means the event is dropped.
 * Nothing is remembered between calls, so a release can come out although its press was dropped.
 */
#include "platform/sdl/SdlInputMapping.h"

namespace jp {

namespace {

using Type = InputEvent::Type;

InputEvent touchEvent(Type type, int finger, Vector2 position) {
    InputEvent e;
    e.type = type;
    e.fingerId = finger;
    e.position = position;
    return e;
}

std::optional<InputEvent> keyEvent(Type type, Key key) {
    // Both keyFor() and padKey() answer Unknown for what they don't map, so this one test filters
    // keyboard and gamepad alike.
    if (key == Key::Unknown) return std::nullopt;
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

// SDL reports the mouse on whole pixels; the pointer stands for that pixel's centre.
float pixelCentre(Sint32 pixel) { return static_cast<float>(pixel) + 0.5f; }

// Expects window coordinates, not renderer pixels, which can differ on high-DPI screens. Only a
// TouchDown can come back empty.
std::optional<InputEvent> press(Type type, int finger, float windowX, float windowY, const Letterbox& area) {
    if (type == Type::TouchDown) {
        const std::optional<Vector2> inside = area.toGameArea(windowX, windowY);
        if (!inside) return std::nullopt;
        return touchEvent(type, finger, *inside);
    }
    return touchEvent(type, finger, area.toGameAreaClamped(windowX, windowY));
}

// SDL finger ids are 64-bit and platform-chosen; the engine's are ints, and negative
// ones belong to the mouse.
int fingerIdFor(SDL_FingerID id) { return static_cast<int>(static_cast<Uint64>(id) & 0x7fffffffu); }

std::optional<InputEvent> fromMouseButton(const SDL_MouseButtonEvent& b, const Letterbox& area) {
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return std::nullopt;
    const Type type = b.type == SDL_MOUSEBUTTONDOWN ? Type::TouchDown : Type::TouchUp;
    return press(type, SdlInputMapping::mouseFingerId, pixelCentre(b.x), pixelCentre(b.y), area);
}

std::optional<InputEvent> fromMouseMotion(const SDL_MouseMotionEvent& m, const Letterbox& area) {
    // Motion counts only while the left button is held: dragging with the right button alone gives
    // state 4, which misses the left mask of 1, so hovering and other drags yield nothing.
    if (m.which == SDL_TOUCH_MOUSEID || (m.state & SDL_BUTTON_LMASK) == 0) return std::nullopt;
    return press(Type::TouchMove, SdlInputMapping::mouseFingerId, pixelCentre(m.x), pixelCentre(m.y), area);
}

std::optional<InputEvent> fromFinger(const SDL_TouchFingerEvent& f, const Letterbox& area) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
    // Motion is the default; the two tests below replace it for a finger going down or up.
    Type type = Type::TouchMove;
    if (f.type == SDL_FINGERDOWN) type = Type::TouchDown;
    if (f.type == SDL_FINGERUP) type = Type::TouchUp;
    // Finger positions are normalised to the whole window.
    const float wx = f.x * static_cast<float>(area.windowWidth());
    // A y of 0.5 in a window 720 high gives 360. No half pixel is added, unlike the mouse, because
    // the position is already fractional.
    const float wy = f.y * static_cast<float>(area.windowHeight());
    return press(type, fingerIdFor(f.fingerId), wx, wy, area);
}

Key padKey(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::PadSouth;
    case SDL_CONTROLLER_BUTTON_B: return Key::PadEast;
    case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
    // The d-pad moves a screen's focus, as the arrow keys do.
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    default: return Key::Unknown;
    }
}

std::optional<InputEvent> fromControllerButton(const SDL_ControllerButtonEvent& c) {
    return keyEvent(c.type == SDL_CONTROLLERBUTTONDOWN ? Type::KeyDown : Type::KeyUp, padKey(c.button));
}

InputEvent focusLost() {
    InputEvent e;
    e.type = Type::FocusLost;
    return e;
}

// The game goes out of sight: the focus goes elsewhere (alt-tab, the lock screen takes
// the keyboard), the window is minimised or hidden.
std::optional<InputEvent> fromWindow(const SDL_WindowEvent& w) {
    // Minimising can also take the focus away, so one user action may yield more than one
    // FocusLost.
    if (w.event != SDL_WINDOWEVENT_FOCUS_LOST && w.event != SDL_WINDOWEVENT_MINIMIZED &&
        w.event != SDL_WINDOWEVENT_HIDDEN) {
        return std::nullopt;
    }
    return focusLost();
}

bool isReturn(SDL_Keycode code) { return code == SDLK_RETURN || code == SDLK_KP_ENTER; }

} // namespace

std::optional<InputEvent> SdlInputMapping::translate(const SDL_Event& event, const Letterbox& area) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return fromMouseButton(event.button, area);
    case SDL_MOUSEMOTION:
        return fromMouseMotion(event.motion, area);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return fromFinger(event.tfinger, area);
    case SDL_KEYDOWN:
        // Held keys repeat; the engine wants the press once. Alt+Enter is the window's.
        if (event.key.repeat != 0 || isFullscreenToggle(event)) return std::nullopt;
        return keyEvent(Type::KeyDown, keyFor(event.key.keysym.sym));
    case SDL_KEYUP:
        // Releases are not checked for the fullscreen switch: after Alt+Enter, the Enter key's
        // release still arrives as a KeyUp for Return.
        return keyEvent(Type::KeyUp, keyFor(event.key.keysym.sym));
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return fromControllerButton(event.cbutton);
    case SDL_WINDOWEVENT:
        return fromWindow(event.window);
    case SDL_APP_WILLENTERBACKGROUND:
        return focusLost();
    default:
        return std::nullopt;
    }
}

bool SdlInputMapping::isFullscreenToggle(const SDL_Event& event) {
    // The type is tested first because event.key is only meaningful in a keyboard event.
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return false;
    const SDL_Keycode code = event.key.keysym.sym;
    // KMOD_ALT holds the bits of both Alt keys, so either one will do; F11 counts whatever
    // modifiers are held.
    return code == SDLK_F11 || (isReturn(code) && (event.key.keysym.mod & KMOD_ALT) != 0);
}

Key SdlInputMapping::keyFor(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        // SDL's letter codes are consecutive, so SDLK_d lies 3 past SDLK_a and becomes Key::A + 3.
        // Key must keep its letters consecutive and in alphabetical order.
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        // The same offset for digits: SDLK_7 becomes Key::Num0 + 7, so Num0 to Num9 must stay in
        // order.
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    }
    switch (code) {
    // Keypad digits are listed singly because SDL numbers them 1 to 9 and then 0, which an offset
    // from zero would get wrong.
    case SDLK_KP_0: return Key::Num0;
    case SDLK_KP_1: return Key::Num1;
    case SDLK_KP_2: return Key::Num2;
    case SDLK_KP_3: return Key::Num3;
    case SDLK_KP_4: return Key::Num4;
    case SDLK_KP_5: return Key::Num5;
    case SDLK_KP_6: return Key::Num6;
    case SDLK_KP_7: return Key::Num7;
    case SDLK_KP_8: return Key::Num8;
    case SDLK_KP_9: return Key::Num9;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return Key::Unknown;
    }
}

} // namespace jp
