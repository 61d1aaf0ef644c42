/*
 * Builds the shell commands that install and uninstall the game, runs them, and hands back what
 * they printed for tests to compare. The install made in SetUpTestSuite() is shared by the suite
 * through file-level variables, while each test has a scratch folder of its own. Installs run
 * under a file lock because they write their lists under fixed names in one build tree.
 */
#include "install/Installation.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

namespace jp::test {

namespace {

// Owns the folder that holds the shared install; resetting it in TearDownTestSuite() ends that
// ownership, so the prefix below is valid only between the two suite hooks.
std::unique_ptr<TempFolder> installRoot;
std::filesystem::path installPrefix;

const std::filesystem::path buildTree = JETPURR_BUILD_TREE;
// The lists of an install of the component "game" (CMake names its manifest so).
constexpr const char* manifestName = "install_manifest_game.txt";
constexpr const char* foldersName = "install_folders_game.txt";

// The command is quoted once more so that a whole "a && b" chain is one argument of sh and runs
// under the lock. It also leaves a single outer command, so a "DESTDIR=... " put in front reaches
// every install in the chain through the environment.
std::string lockedCommand(const std::string& command) {
    return "flock " + Installation::shellQuoted((buildTree / "tests" / "install.lock").string()) + " sh -c " +
           Installation::shellQuoted(command);
}

std::string bareInstallCommand(const std::filesystem::path& prefix) {
    return Installation::shellQuoted(JETPURR_CMAKE_COMMAND) + " --install " +
           Installation::shellQuoted(buildTree.string()) + " --component game --prefix " +
           Installation::shellQuoted(prefix.string());
}

} // namespace

void Installation::SetUpTestSuite() {
    installRoot = std::make_unique<TempFolder>();
    installPrefix = installRoot->path() / "pre fix";
    // The log lies beside the prefix, not in it, so the installed tree holds only what the install
    // put there.
    const std::string command =
        installCommand(installPrefix) + " > " + shellQuoted((installRoot->path() / "install.log").string()) + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "cmake --install failed:\n"
        << readFile(installRoot->path() / "install.log");
}

void Installation::TearDownTestSuite() {
    installRoot.reset();
    installPrefix.clear();
}

const std::filesystem::path& Installation::prefix() { return installPrefix; }

std::string Installation::installCommand(const std::filesystem::path& prefix) {
    return lockedCommand(bareInstallCommand(prefix));
}

std::string Installation::installKeepingListsCommand(const std::filesystem::path& prefix,
                                                     const std::filesystem::path& lists, int times) {
    std::string command = "mkdir -p -- " + shellQuoted(lists.string());
    // Uses the bare command, since taking the lock again inside it would wait forever. With times
    // = 2 the chain is mkdir, install, install, cp, cp, and the first failure ends it with a
    // non-zero exit code.
    for (int time = 0; time < times; ++time) command += " && " + bareInstallCommand(prefix);
    for (const char* list : {manifestName, foldersName}) {
        command += " && cp -- " + shellQuoted((buildTree / list).string()) + " " + shellQuoted(lists.string());
    }
    return lockedCommand(command);
}

std::string Installation::uninstallCommand(const std::filesystem::path& lists) {
    return shellQuoted(JETPURR_CMAKE_COMMAND) + " -DJETPURR_MANIFEST=" + shellQuoted((lists / manifestName).string()) +
           " -DJETPURR_FOLDERS=" + shellQuoted((lists / foldersName).string()) + " -P " +
           shellQuoted(JETPURR_SOURCE_TREE "/cmake/Uninstall.cmake");
}

CommandResult Installation::run(const std::string& command, const std::filesystem::path& folder) const {
    const std::filesystem::path out = scratch() / ".out";
    const std::filesystem::path err = scratch() / ".err";
    // The redirections bind to the last command of a chain only, so `command` should be one simple
    // command, as lockedCommand() makes it. Input from /dev/null keeps a command that reads from
    // waiting.
    const std::string line = "cd " + shellQuoted(folder.string()) + " && " + command + " > " +
                             shellQuoted(out.string()) + " 2> " + shellQuoted(err.string()) + " < /dev/null";
    const int status = std::system(line.c_str());
    CommandResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(out);
    result.err = readFile(err);
    // Tests compare the whole tree below scratch() before and after, so the capture files must not
    // stay.
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

CommandResult Installation::runGame(const std::string& arguments) const {
    return run(shellQuoted(program().string()) + " " + arguments, scratch());
}

std::string Installation::shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            // A single quote can't stand inside single quotes: close, add an escaped one, reopen.
            // it's becomes 'it'\''s', and empty text becomes '', still one argument.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    quoted += '\'';
    return quoted;
}

// Gives the bytes unchanged, and an empty string when the file can't be opened.
std::string Installation::readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> Installation::leadingFlags(const std::string& text) {
    // Matches "  -h,--help  text" and gives "--help"; a flag further along the line, or one at the
    // very start without a space before it, is not taken.
    static const std::regex flagLine(R"(^ +(?:-[A-Za-z],)?(--[a-z][a-z-]*))");
    std::set<std::string> flags;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (std::regex_search(line, match, flagLine)) flags.insert(match[1]);
    }
    return flags;
}

} // namespace jp::test
