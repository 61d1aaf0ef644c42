/*
 * Starts a program with its stdout and stderr on two pipes and turns what arrives there into lists
 * of lines. Reading happens only inside calls on the object: nextLogLine and finish both go
 * through readInto, and a descriptor of -1 tells them that a stream has ended. finish drains both
 * streams, reaps the child and stores the exit, which the destructor and kill then check. No lock
 * guards this state.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace jp::harness {

namespace {

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

} // namespace

GameProcess::GameProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
    int logPipe[2];
    int outPipe[2];
    // Close-on-exec keeps these descriptors out of other children, which could otherwise hold a
    // write end open and delay the end of the stream. The dup2 copies made below don't carry the
    // flag.
    if (::pipe2(logPipe, O_CLOEXEC) != 0 || ::pipe2(outPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, logPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<std::string> args;
    args.push_back(program.string());
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The extra variables go ahead of the inherited ones, because getenv returns the first match.
    std::vector<std::string> env(environment);
    for (char** item = environ; *item; ++item) env.emplace_back(*item);
    std::vector<char*> envp;
    for (std::string& item : env) envp.push_back(item.data());
    envp.push_back(nullptr);

    const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(logPipe[1]);
    ::close(outPipe[1]);
    logFd_ = logPipe[0];
    outFd_ = outPipe[0];
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (failed != 0) {
        closeFd(logFd_);
        closeFd(outFd_);
        throw std::runtime_error("cannot start " + program.string() + ": " + std::strerror(failed));
    }
}

GameProcess::~GameProcess() {
    if (!exit_) {
        // Without the kill, finish would wait for the child to end by itself.
        kill();
        finish();
    }
    closeFd(logFd_);
    closeFd(outFd_);
}

// Returns false once the stream has ended, true after a time-out. An unfinished line waits in
// `pending`: "ab" followed by "c\nde" gives the line "abc" and leaves "de".
bool GameProcess::readInto(int& fd, std::string& pending, std::vector<std::string>& lines,
                           std::chrono::milliseconds timeout) {
    if (fd < 0) return false;
    pollfd ready{fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(timeout.count()));
    if (polled <= 0) return polled == 0 || errno == EINTR;
    char buffer[65536];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) {
        // A last line without a newline still counts.
        if (!pending.empty()) lines.push_back(std::move(pending));
        pending.clear();
        closeFd(fd);
        return false;
    }
    pending.append(buffer, static_cast<size_t>(got));
    size_t start = 0;
    for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(pending.substr(start, end - start));
    }
    pending.erase(0, start);
    return true;
}

std::optional<std::string> GameProcess::nextLogLine(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (logRead_ == logLines_.size()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0 || logFd_ < 0) return std::nullopt;
        // stdout is drained too, so that a child writing there never blocks on a full pipe.
        readInto(outFd_, outPending_, outputLines_, std::chrono::milliseconds(0));
        // Waits of at most 50 ms bring the loop back to stdout often enough.
        readInto(logFd_, logPending_, logLines_, std::min(left, std::chrono::milliseconds(50)));
    }
    return logLines_[logRead_++];
}

void GameProcess::kill() {
    // Once reaped, the pid may belong to another process.
    if (pid_ > 0 && !exit_) ::kill(pid_, SIGKILL);
}

GameProcess::Exit GameProcess::finish() {
    if (exit_) return *exit_;
    // Both pipes must be emptied before waitpid: a child blocked on a full pipe would never exit.
    while (logFd_ >= 0 || outFd_ >= 0) {
        readInto(logFd_, logPending_, logLines_, std::chrono::milliseconds(20));
        readInto(outFd_, outPending_, outputLines_, std::chrono::milliseconds(20));
    }
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    Exit exit;
    exit.signalled = WIFSIGNALED(status);
    exit.code = exit.signalled ? WTERMSIG(status) : WEXITSTATUS(status);
    exit_ = exit;
    return exit;
}

std::optional<double> GameProcess::stat(const std::string& name) const {
    // The colon belongs to the prefix, so "frames" does not match a line starting "frames_".
    const std::string prefix = name + ": ";
    for (const std::string& line : outputLines_) {
        if (line.rfind(prefix, 0) == 0) return std::strtod(line.c_str() + prefix.size(), nullptr);
    }
    return std::nullopt;
}

std::string describe(const GameProcess::Exit& exit) {
    return (exit.signalled ? "signal " : "status ") + std::to_string(exit.code);
}

} // namespace jp::harness
