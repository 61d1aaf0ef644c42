#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/input/Input.h"
#include "platform/base/Ref.h"
#include "platform/ui/UiWidgetPass.h"
#include "platform/base/Vector2.h"

namespace jp {

class Button;
class Canvas;
class Engine;
class SceneObject;

// Turns the frame's touches into button events (see Button for the rules). Each engine
// has its own pointer state, tracked per finger through weak handles, so a finger
// whose button or scene went away simply sends nothing more, and no engine sees
// another's fingers.
class UiEventSystem {
public:
    explicit UiEventSystem(Engine& engine) : engine_(engine) {}
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    // Routes the current frame's touches once: the first call of a frame does the work,
    // later calls in the same frame (from other canvases) return at once.
    void routeFrame();
    // The button a press at this game-area point (pixels, origin bottom left) would go
    // to, or nullptr. Transient: do not store.
    Button* buttonAt(Vector2 screenPoint);
    // The widgets under this point that catch touches (interactable buttons, images that
    // are raycast targets), whether or not they are buttons', bottom first: a press there
    // lands on the last. Into `out`, which keeps its room. Transient: do not store.
    void catchersAt(Vector2 screenPoint, std::vector<const SceneObject*>& out);
    // The same into the event system's own list, which outlives scenes: a scene's first
    // taps allocate nothing for it. Valid until the next call (buttonAt() too).
    const std::vector<const SceneObject*>& catchersAt(Vector2 screenPoint);
    // A gesture (a swipe) has taken the finger: what it pressed gets its up and exit now,
    // without a click, and it presses and hovers nothing more until it lifts. A finger
    // that presses nothing is taken all the same; an unknown one is ignored.
    void cancelPress(int fingerId);

private:
    // Fingers beyond this many at once get no button events; phones report ten at most.
    static constexpr size_t trackedFingers = 10;

    struct Finger {
        bool used = false;
        int id = 0;
        bool taken = false; // by a gesture: no more button events
        Ref<Button> pressed;
        Ref<Button> hovered;
    };

    Finger* findFinger(int id);
    Finger* freeFinger();
    static void release(Finger& finger, Button* under);
    static void moveHover(Finger& finger, Button* under);
    void route(const Touch& touch);

    Engine& engine_;
    std::array<Finger, trackedFingers> fingers_;
    uint64_t routedFrame_ = 0;
    // Scratch of buttonAt, kept so that it allocates only while it grows.
    std::vector<Canvas*> canvases_;
    std::vector<const SceneObject*> caught_;
    UiWidgetPass pass_;
};

} // namespace jp
