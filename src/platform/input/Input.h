#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/input/Key.h"
#include "platform/input/Rumble.h"
#include "platform/base/Vector2.h"

namespace jp {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger (or the left mouse button) in this frame. Position in screen pixels of
// the game area, origin at the bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position{};
    TouchPhase phase = TouchPhase::Began;
};

// What a backend reports between simulation frames. FocusLost: the player can no longer
// see the game (the window lost the focus, was minimised or hidden, the desktop locked).
struct InputEvent {
    enum class Type { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, FocusLost };
    Type type = Type::TouchDown;
    int fingerId = 0;     // touches
    Vector2 position{};   // touches: game-area pixels, origin bottom left
    Key key = Key::Unknown; // keys
};

// The input of one simulation frame. Backends queue events at any time; each frame
// takes one snapshot, so a press that began is seen as "began" by exactly one frame,
// never lost and never doubled, however many frames a rendered frame runs. A release
// (or second press) queued in the same frame as its press waits for the next frame.
//
// A frame's input acts once: a press that opens something over the screen (an advert,
// a popover) takes the frame (takeFrame), and from then on the game's view of that frame
// has no key going down and no finger on the screen, and the UI clicks nothing more. The
// snapshot itself (the ...Now() readers, which recordings use) stays whole.
class Input {
public:
    // The game's view of the current engine's frame.
    static int touchCount();
    // Index 0..touchCount()-1; transient, do not store.
    static const Touch& getTouch(int index);
    static bool getKeyDown(Key key); // went down in this frame
    static bool getKey(Key key);     // held in this frame
    static bool getKeyUp(Key key);   // went up in this frame
    // The game went out of the player's sight since the last frame (see Behaviour::onFocusLost).
    static bool focusLost();
    // The press being handled takes the rest of the current engine's frame.
    static void takeFrame();
    // Asks for the gamepad to shake: each motor's strength 0..1 and the time (both kept to
    // their range). Where no pad has motors nothing is felt. A pad plays one rumble at a
    // time: a request replaces the one playing, and of several in one frame the last is felt.
    static void rumble(float lowStrength, float highStrength, int milliseconds);

    // Backend side.
    void queue(const InputEvent& event) { queue_.push_back(event); }
    size_t pendingEvents() const { return queue_.size(); }
    // Takes this frame's snapshot from the queue.
    void beginFrame();

    int touchCountNow() const { return static_cast<int>(touches_.size()); }
    const Touch& touchNow(int index) const { return touches_[static_cast<size_t>(index)]; }
    bool keyDownNow(Key key) const { return keysDown_[index(key)]; }
    bool keyHeldNow(Key key) const { return keysHeld_[index(key)]; }
    bool keyUpNow(Key key) const { return keysUp_[index(key)]; }
    bool focusLostNow() const { return focusLost_; }
    // Whether a press has taken this frame (see takeFrame); cleared by beginFrame().
    bool takenNow() const { return taken_; }
    void take() { taken_ = true; }
    // The rumbles asked for: how many so far and the latest (all zero before the first).
    // A window plays the latest on its pads when the count has moved; a headless run
    // only keeps them.
    void requestRumble(const Rumble& rumble);
    unsigned rumbleCount() const { return rumbleCount_; }
    const Rumble& lastRumble() const { return lastRumble_; }

private:
    static size_t index(Key k) { return static_cast<size_t>(k); }
    Touch* findTouch(int fingerId);
    // False when the event must wait for the next frame.
    bool apply(const InputEvent& e);

    std::vector<InputEvent> queue_;
    std::vector<Touch> touches_;
    std::array<bool, static_cast<size_t>(Key::Count)> keysDown_{};
    std::array<bool, static_cast<size_t>(Key::Count)> keysHeld_{};
    std::array<bool, static_cast<size_t>(Key::Count)> keysUp_{};
    bool focusLost_ = false;
    bool taken_ = false;
    unsigned rumbleCount_ = 0;
    Rumble lastRumble_{};
};

} // namespace jp
