/*
 * Turns per-frame input snapshots into lines of a replay file through a queue of pending events.
 * writeFrame() appends what a frame saw and settles touches that ended; writeReady() then writes
 * from the front of the queue up to the first finger still down. Closing settles the remaining
 * touches, which empties the queue, and reports whether the whole file reached the disk.
 */
#include "app/InputRecorder.h"

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "platform/input/Input.h"
#include "platform/base/Log.h"

namespace jp {

namespace {

constexpr size_t fileBufferBytes = 64 * 1024;
constexpr size_t lineBytes = 64;
// Room for the events of a long held finger without growing during play.
constexpr size_t reservedEvents = 64;
// Starts with '#', so ReplayScript skips it as a comment. It must still fit in
// ReplayScript::maxLineLength, which is checked before comments are cut.
constexpr const char* heading =
    "# jetpurr input: FRAME EVENT, one event a line (tap, tap X Y, drag X1 Y1 X2 Y2 N, key NAME, pad NAME, focus "
    "lost)\n";

} // namespace

InputRecorder::InputRecorder() {
    line_.reserve(lineBytes);
    pending_.reserve(reservedEvents);
}

InputRecorder::~InputRecorder() { close(); }

bool InputRecorder::open(const std::filesystem::path& path) {
    // Must come before path_ changes: an error while finishing the previous recording names the
    // old path.
    close();
    path_ = path;
    pending_.clear();
    lastFrame_ = 0;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        // Copied first, as building the message could change errno.
        const int reason = errno;
        Log::error("Cannot write the input recording '" + path.string() + "': " + std::strerror(reason));
        return false;
    }
    // Has to precede the first write, since a stream's buffer can be set only before other
    // operations on it.
    std::setvbuf(file_, nullptr, _IOFBF, fileBufferBytes);
    std::fputs(heading, file_);
    return true;
}

void InputRecorder::settleTouch(Pending& pending, int endFrame) {
    ScriptEvent& event = pending.event;
    pending.down = false;
    // The event keeps the Tap type and the atCentre flag it got when the finger went down.
    if (pending.at == event.position) return; // a tap: it came up where it went down
    event.type = ScriptEvent::Type::Drag;
    event.atCentre = false;
    event.end = pending.at;
    // Down in frame 10 and up in frame 16 gives a length of 6.
    event.frames = endFrame - event.frame;
}

void InputRecorder::writeFrame(int frame, const Input& input, int screenWidth, int screenHeight) {
    if (!file_) return;
    lastFrame_ = frame;
    const Vector2 centre(static_cast<float>(screenWidth) / 2.0f, static_cast<float>(screenHeight) / 2.0f);
    for (int i = 0; i < input.touchCountNow(); ++i) {
        const Touch& touch = input.touchNow(i);
        if (touch.phase == TouchPhase::Began) {
            Pending tap;
            tap.event.frame = frame;
            tap.event.type = ScriptEvent::Type::Tap;
            // An exact comparison: in a 540 by 960 area only a touch at (270, 480) is written
            // without a position.
            tap.event.atCentre = touch.position == centre;
            tap.event.position = touch.position;
            tap.down = true;
            tap.fingerId = touch.fingerId;
            tap.at = touch.position;
            pending_.push_back(tap);
            continue;
        }
        for (Pending& held : pending_) {
            // A settled touch can still wait behind an older finger, and its id may be in use
            // again, so only a touch that is down may match.
            if (!held.down || held.fingerId != touch.fingerId) continue;
            // Updated before settling, so that the last position becomes the drag's end.
            held.at = touch.position;
            if (touch.phase == TouchPhase::Ended) settleTouch(held, frame);
            break;
        }
    }
    if (input.focusLostNow()) {
        Pending lost;
        lost.event.frame = frame;
        lost.event.type = ScriptEvent::Type::FocusLost;
        pending_.push_back(lost);
    }
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        if (!input.keyDownNow(key)) continue;
        Pending press;
        press.event.frame = frame;
        press.event.type = ScriptEvent::Type::Key;
        press.event.key = key;
        pending_.push_back(press);
    }
    writeReady();
}

void InputRecorder::writeReady() {
    size_t written = 0;
    // With a finger down since frame 5, a key pressed in frame 7 waits here until that finger
    // comes up.
    for (; written < pending_.size() && !pending_[written].down; ++written) {
        line_.clear();
        ReplayScript::appendLine(pending_[written].event, line_);
        line_ += '\n';
        std::fwrite(line_.data(), 1, line_.size(), file_);
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(written));
}

bool InputRecorder::close() {
    if (!file_) return true;
    for (Pending& held : pending_) {
        // The extra frame gives a finger that went down in the last frame a length of 1, the least
        // a drag may have.
        if (held.down) settleTouch(held, lastFrame_ + 1);
    }
    writeReady();
    // The flush brings out failures of text still in the buffer; ferror() remembers those of
    // earlier writes, whose results are not checked one by one.
    const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    // Makes a second close(), such as the destructor's, do nothing and return true.
    file_ = nullptr;
    if (!written || !closed) {
        Log::error("The input recording '" + path_.string() + "' could not be written completely");
        return false;
    }
    return true;
}

} // namespace jp
