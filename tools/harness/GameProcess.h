#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace jp::harness {

// One run of the real game as a child process: its arguments, extra environment
// variables, and its stderr (the log) and stdout (--stats) read line by line through pipes.
class GameProcess {
public:
    struct Exit {
        bool signalled = false;
        int code = 0; // the exit status, or the signal's number
    };

    GameProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The next line of the log, waiting at most `timeout`; nullopt at its end or on time-out.
    std::optional<std::string> nextLogLine(std::chrono::milliseconds timeout);
    // SIGKILL, at once.
    void kill();
    // Reads what is left of both pipes, then reaps the process.
    Exit finish();

    pid_t pid() const { return pid_; }
    // True once the child's log has ended (it exited or closed it).
    bool logEnded() const { return logFd_ < 0; }

    // Every log line read so far, in order.
    const std::vector<std::string>& logLines() const { return logLines_; }
    // Every stdout line, once finished.
    const std::vector<std::string>& outputLines() const { return outputLines_; }
    // The value of a "name: value" line of stdout (the --stats figures), once finished.
    std::optional<double> stat(const std::string& name) const;

private:
    bool readInto(int& fd, std::string& pending, std::vector<std::string>& lines, std::chrono::milliseconds timeout);

    pid_t pid_ = -1;
    int logFd_ = -1;
    int outFd_ = -1;
    std::string logPending_;
    std::string outPending_;
    std::vector<std::string> logLines_;
    size_t logRead_ = 0;
    std::vector<std::string> outputLines_;
    std::optional<Exit> exit_;
};

// "signal 9", "status 1".
std::string describe(const GameProcess::Exit& exit);

} // namespace jp::harness
