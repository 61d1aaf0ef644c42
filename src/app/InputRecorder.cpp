#include "app/InputRecorder.h"

#include <cerrno>
#include <cstring>

#include "app/ReplayScript.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace jp {

namespace {

constexpr size_t fileBufferBytes = 64 * 1024;
constexpr size_t lineBytes = 64;
constexpr const char* heading = "# jetpurr input: FRAME EVENT, one event a line (tap, tap X Y, key NAME, pad NAME, focus lost)\n";

} // namespace

InputRecorder::InputRecorder() { line_.reserve(lineBytes); }

InputRecorder::~InputRecorder() { close(); }

bool InputRecorder::open(const std::filesystem::path& path) {
    close();
    path_ = path;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        const int reason = errno;
        Log::error("Cannot write the input recording '" + path.string() + "': " + std::strerror(reason));
        return false;
    }
    std::setvbuf(file_, nullptr, _IOFBF, fileBufferBytes);
    std::fputs(heading, file_);
    return true;
}

void InputRecorder::writeFrame(int frame, const Input& input, int screenWidth, int screenHeight) {
    if (!file_) return;
    const Vector2 centre(static_cast<float>(screenWidth) / 2.0f, static_cast<float>(screenHeight) / 2.0f);
    const auto write = [&](const ScriptEvent& event) {
        line_.clear();
        ReplayScript::appendLine(event, line_);
        line_ += '\n';
        std::fwrite(line_.data(), 1, line_.size(), file_);
    };
    for (int i = 0; i < input.touchCountNow(); ++i) {
        const Touch& touch = input.touchNow(i);
        if (touch.phase != TouchPhase::Began) continue;
        ScriptEvent tap;
        tap.frame = frame;
        tap.type = ScriptEvent::Type::Tap;
        tap.atCentre = touch.position == centre;
        tap.position = touch.position;
        write(tap);
    }
    if (input.focusLostNow()) {
        ScriptEvent lost;
        lost.frame = frame;
        lost.type = ScriptEvent::Type::FocusLost;
        write(lost);
    }
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        if (!input.keyDownNow(key)) continue;
        ScriptEvent press;
        press.frame = frame;
        press.type = ScriptEvent::Type::Key;
        press.key = key;
        write(press);
    }
}

bool InputRecorder::close() {
    if (!file_) return true;
    const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!written || !closed) {
        Log::error("The input recording '" + path_.string() + "' could not be written completely");
        return false;
    }
    return true;
}

} // namespace jp
