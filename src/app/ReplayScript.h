#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Key.h"
#include "platform/base/Vector2.h"

namespace jp {

// One input event of a session file: a one-finger tap, a one-finger drag, a press of a
// key or a gamepad button, a click on a named button, or the game going out of the
// player's sight (see InputEvent), in a frame.
struct ScriptEvent {
    enum class Type { Tap, Key, Click, FocusLost, Drag };

    int frame = 1; // simulation frame, counted from 1; a drag's finger goes down in it
    Type type = Type::Tap;
    bool atCentre = true; // a tap at the screen's centre; else at `position`
    Vector2 position{};   // game-area pixels, origin bottom left (taps off the centre, a drag's start)
    Vector2 end{};        // a drag: where its finger comes up
    int frames = 0;       // a drag: frames from its finger going down to coming up, 1 or more
    Key key = Key::Unknown;
    std::string buttonName; // clicks: the button's scene object, found when the frame comes

    bool operator==(const ScriptEvent&) const = default;
};

// A session's input as a file: one event a line, "FRAME EVENT", where EVENT is "tap",
// "tap X Y" (pixels), "drag X1 Y1 X2 Y2 N" (a finger down at X1 Y1 in FRAME, moved in a
// straight line to X2 Y2 over N frames and up in FRAME + N), "key NAME" (a
// jp::keyFromName name), "pad NAME" (the gamepad's "south", "east" or "start" button, a
// pad key of jp::Key), "click NAME" (the UI button whose scene object is named NAME: the
// rest of the line, spaces inside kept) or "focus lost" (the window lost the focus, so a
// live session that paused so replays alike). '#' starts a comment; blank lines are
// fine. Frames count from 1 and never go back. A key pressed in one frame comes up in
// the next, so the same key cannot be pressed again one frame later.
// A UTF-8 byte-order mark at the start of the file is skipped.
//
// The script is read from its stream an event at a time, as it plays, so a session of
// days takes no more memory than one of seconds: it holds one line, never the file.
// check() reads it through once first, so that a fault on its last line is known
// before its first event plays.
class ReplayScript {
public:
    // Bounds the time the check takes before the first frame, and stops a device that
    // never ends (a session of days stays far below it).
    static constexpr size_t maxFileBytes = size_t{16} << 20;
    static constexpr size_t maxLineLength = 256;

    enum class Read { Event, Fault, End };

    // Reads `in` from where it stands (not owned: it must outlive this), naming it
    // `fileName` in faults. At most maxFileBytes + 1 bytes of it are read.
    ReplayScript(std::istream& in, std::string fileName);

    // Reads up to the next event and gives it in `event` (Event); or a malformed line's
    // "file: line: what is wrong" in `fault`, the line left out (Fault); or End, at the
    // end of the stream or of maxFileBytes. Allocates only for a fault, or for a click's
    // name longer than any before.
    Read next(ScriptEvent& event, std::string& fault);

    // Reads the whole stream, adding its faults to `faults`: at most
    // FaultText::faultsPerFile listed, the rest counted, and the size alone when it holds
    // more than maxFileBytes. Then goes back to where it started, to be played; a stream
    // that cannot go back is a fault too, when it has no other.
    void check(std::vector<std::string>& faults);

    // Appends the event as one line of the format, without the newline: "12 tap",
    // "12 tap 100 250.5", "12 drag 700 1000 400 1000 6", "12 key space", "12 pad south",
    // "12 click Play Button", "12 focus lost". Allocates only when `out` must grow.
    static void appendLine(const ScriptEvent& event, std::string& out);

private:
    // Reads the next line into line_ (cut to what a fault must see of a long one);
    // false at the end. Counts the whole line's length in lineLength_.
    bool readLine();
    // Back to the start state: line 0, no frames, no keys down.
    void restart();

    std::istream* in_;
    std::string fileName_;
    std::istream::pos_type start_;
    size_t bytesRead_ = 0;
    int lineNumber_ = 0;
    int lastFrame_ = 1;
    // The frame each key last went down in, so that one pressed again before it came up
    // is found without keeping the events.
    std::array<int, static_cast<size_t>(Key::Count)> keyFrames_{};
    // A line, with room for the byte-order mark before it and one character more than a
    // line may hold, to tell a line that is too long.
    std::array<char, maxLineLength + 4> line_{};
    size_t lineSize_ = 0;
    size_t lineLength_ = 0;
};

} // namespace jp
