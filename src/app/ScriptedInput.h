#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/ReplayScript.h"
#include "platform/input/Input.h"

namespace jp {

// Plays script events into the engine's input as a finger and a keyboard would: a tap's
// finger goes down in its frame and comes up in the next, a key likewise, a drag's finger
// goes down in its frame, moves a step along its line each frame and comes up at its end
// point N frames later, and a click is a tap on the centre of the named button as the
// scene shows it when its frame comes (a button that is not there, hidden or covered
// then is an error line in the log, and the run goes on). The events come from a replay
// script, from press() (the bot), or both. Taps of neighbouring frames use different
// fingers, so a tap in the frame right after another is a second finger on the screen,
// exactly as it was when recorded; a drag has a finger of its own. Allocates nothing per
// frame once warmed up.
class Scene;

class ScriptedInput {
public:
    ScriptedInput();

    // Plays `script` from the event it reads next, reading it as the frames come; the
    // script is not owned and must outlive this. Nullptr plays none.
    void setScript(ReplayScript* script);

    // Adds one event for the frame fed next (its `frame` is ignored). The caller must not
    // press a key that went down in the frame just fed (it is still coming up).
    void press(const ScriptEvent& event);

    // Queues into `input` the releases of the previous frame's presses, then the presses
    // of frame `frame` (the script's, then those given to press()). Centre taps use the
    // game area of that size in pixels; clicks look their button up in `scene` (the
    // current engine's, laid out on its screen). Frames must be fed in increasing order.
    void feed(int frame, Input& input, int screenWidth, int screenHeight, const Scene* scene = nullptr);

    // True when the script has no events left to feed (or there is none).
    bool finished() const { return !ahead_; }

private:
    // A drag's finger while it is down.
    struct Stroke {
        int fingerId = 0;
        int downFrame = 0;
        int frames = 0; // from down to up
        Vector2 from{};
        Vector2 to{};
    };

    // Moves each stroke's finger to its place for `frame`, or lifts it at its end.
    void moveStrokes(int frame, Input& input);
    // The finger for a new stroke: one no stroke under way holds.
    int strokeFinger() const;
    void pressNow(const ScriptEvent& event, int frame, Input& input, int screenWidth, int screenHeight,
                  const Scene* scene);

    // Reads the script's next event into next_; ahead_ tells whether there was one.
    void readAhead();

    ReplayScript* script_ = nullptr;
    ScriptEvent next_;  // the script's event that comes next, read ahead
    bool ahead_ = false;
    std::string fault_; // a line that went bad after the script was checked
    std::vector<ScriptEvent> pressed_;  // given to press() since the last feed
    std::vector<InputEvent> releases_;  // the last frame's presses, to come up next
    std::vector<Stroke> strokes_;       // drags under way
    int tapsThisFrame_ = 0;
};

} // namespace jp
