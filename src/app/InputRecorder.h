#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace jp {

class Input;

// Writes a session's input in the replay format (see ReplayScript), one line per event
// of each simulated frame: every touch that began in it ("tap" at the screen's centre,
// else "tap X Y"), every key or pad button that went down ("key NAME", "pad NAME") and
// the game going out of sight ("focus lost"). What is written is what the frame saw,
// whether it came from the player, a replay or the bot.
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

    // Flushes and closes; false, with an error logged, when something was not written.
    bool close();

private:
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    std::string line_;
};

} // namespace jp
