#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Key.h"
#include "platform/Vector2.h"

namespace jp {

// One input event of a session file: a one-finger tap, a key press or a click on a
// named button in a frame.
struct ScriptEvent {
    enum class Type { Tap, Key, Click };

    int frame = 1; // simulation frame, counted from 1
    Type type = Type::Tap;
    bool atCentre = true; // a tap at the screen's centre; else at `position`
    Vector2 position{};   // game-area pixels, origin bottom left (taps off the centre)
    Key key = Key::Unknown;
    std::string buttonName; // clicks: the button's scene object, found when the frame comes

    bool operator==(const ScriptEvent&) const = default;
};

// A session's input as a file: one event a line, "FRAME EVENT", where EVENT is "tap",
// "tap X Y" (pixels), "key NAME" (a jp::keyFromName name) or "click NAME" (the UI
// button whose scene object is named NAME: the rest of the line, spaces inside kept).
// '#' starts a comment; blank lines are fine. Frames count from 1 and never go back. A key pressed in one
// frame comes up in the next, so the same key cannot be pressed again one frame later.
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
    // "12 tap 100 250.5", "12 key space", "12 click Play Button". Allocates only when `out` must grow.
    static void appendLine(const ScriptEvent& event, std::string& out);

    // In frame order, as in the file.
    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    std::vector<ScriptEvent> events_;
};

} // namespace jp
