#pragma once

#include <filesystem>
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
class ReplayScript {
public:
    // A recorded session of days stays far below these.
    static constexpr size_t maxFileBytes = size_t{16} << 20;
    static constexpr size_t maxLineLength = 256;

    // Parses the file's text. Each malformed line adds "file: line: what is wrong" to
    // `errors` (`fileName` is the file part); the script keeps the good lines.
    static ReplayScript parse(std::string_view text, const std::string& fileName, std::vector<std::string>& errors);
    // Reads and parses a file; one error line when it cannot be read, is a folder or is
    // larger than maxFileBytes. At most FaultText::faultsPerFile faults are listed, the
    // rest counted; a line longer than maxLineLength is a fault of its own.
    static ReplayScript load(const std::filesystem::path& path, std::vector<std::string>& errors);

    // Appends the event as one line of the format, without the newline: "12 tap",
    // "12 tap 100 250.5", "12 drag 700 1000 400 1000 6", "12 key space", "12 pad south",
    // "12 click Play Button", "12 focus lost". Allocates only when `out` must grow.
    static void appendLine(const ScriptEvent& event, std::string& out);

    // In frame order, as in the file.
    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    std::vector<ScriptEvent> events_;
};

} // namespace jp
