#pragma once

#include <cstddef>
#include <vector>

#include "app/ReplayScript.h"
#include "platform/Input.h"

namespace jp {

// Plays script events into the engine's input as a finger and a keyboard would: a tap's
// finger goes down in its frame and comes up in the next, a key likewise, and a click
// is a tap on the centre of the named button as the scene shows it when its frame comes
// (a button that is not there, hidden or covered then is an error line in the log, and
// the run goes on). The events come
// from a replay script, from press() (the bot), or both. Taps of neighbouring frames use
// different fingers, so a tap in the frame right after another is a second finger on the
// screen, exactly as it was when recorded. Allocates nothing per frame.
class Scene;

class ScriptedInput {
public:
    ScriptedInput();

    // Plays `script` from its first event; the script is not owned and must outlive
    // this. Nullptr plays none.
    void setScript(const ReplayScript* script) { script_ = script; next_ = 0; }

    // Adds one event for the frame fed next (its `frame` is ignored). The caller must not
    // press a key that went down in the frame just fed (it is still coming up).
    void press(const ScriptEvent& event);

    // Queues into `input` the releases of the previous frame's presses, then the presses
    // of frame `frame` (the script's, then those given to press()). Centre taps use the
    // game area of that size in pixels; clicks look their button up in `scene` (the
    // current engine's, laid out on its screen). Frames must be fed in increasing order.
    void feed(int frame, Input& input, int screenWidth, int screenHeight, const Scene* scene = nullptr);

    // Script events not yet fed.
    size_t remaining() const;

private:
    void pressNow(const ScriptEvent& event, int frame, Input& input, int screenWidth, int screenHeight,
                  const Scene* scene);

    const ReplayScript* script_ = nullptr;
    size_t next_ = 0;
    std::vector<ScriptEvent> pressed_;  // given to press() since the last feed
    std::vector<InputEvent> releases_;  // the last frame's presses, to come up next
    int tapsThisFrame_ = 0;
};

} // namespace jp
