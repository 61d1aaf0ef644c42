#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ReplayScript.h"

namespace jp {

class Input;

// Writes a session's input in the replay format (see ReplayScript), one line per event
// of each simulated frame: every touch that began in it, as "tap" (at the screen's
// centre), "tap X Y", or, when its finger came up somewhere else, "drag X1 Y1 X2 Y2 N"
// (the path between its ends is kept as a straight line), every key or pad button that
// went down ("key NAME", "pad NAME") and the game going out of sight ("focus lost").
// What is written is what the frame saw, whether it came from the player, a replay or
// the bot. A touch is known to be a tap or a drag only when its finger comes up, so the
// lines from its frame on wait until then, and the file stays in frame order.
class InputRecorder {
public:
    InputRecorder();
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Creates or truncates the file and writes its heading comment; false, with an
    // error logged, when it cannot be opened.
    bool open(const std::filesystem::path& path);
    bool isOpen() const { return file_ != nullptr; }

    // Records the input snapshot of simulated frame `frame` (from 1), taken from the
    // engine's input right after that frame ran. Allocates nothing once warmed up.
    void writeFrame(int frame, const Input& input, int screenWidth, int screenHeight);

    // Writes what waits (a finger still down ends in the frame after the last one),
    // flushes and closes; false, with an error logged, when something was not written.
    bool close();

private:
    // An event of the file, or a touch whose finger is still down.
    struct Pending {
        ScriptEvent event;
        bool down = false; // a touch not yet ended: its line is not known yet
        int fingerId = 0;
        Vector2 at{}; // where the finger was last seen
    };

    // Makes the touch's line from where its finger went down and `endFrame`, when it
    // comes up at `pending.at`.
    static void settleTouch(Pending& pending, int endFrame);
    // Writes the events before the first touch still down.
    void writeReady();

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    std::string line_;
    std::vector<Pending> pending_;
    int lastFrame_ = 0;
};

} // namespace jp
