#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/TempFolder.h"

namespace jp::test {

// What a command printed and how it ended.
struct CommandResult {
    int exitCode = -1; // -1 when it did not end normally
    std::string out;
    std::string err;
};

// The game as `cmake --install BUILD --prefix P` lays it out, in a fresh prefix (whose
// name holds a space, as a home folder's may) outside the source and build trees. Each
// test program installs once; the tests leave that install as they found it.
class Installation : public ::testing::Test {
public:
    // `text` quoted for the shell.
    static std::string shellQuoted(const std::string& text);
    static std::string readFile(const std::filesystem::path& file);
    // The shell command that installs the build into `prefix`, as the README's but for
    // the component "game" only (all there is), so the build's install_manifest.txt,
    // a person's list for uninstalling, is left alone. Installs run one at a time (they
    // hold a lock in the build tree), so the lists an install leaves in the build tree
    // are its own until the next one.
    static std::string installCommand(const std::filesystem::path& prefix);
    // As installCommand(), `times` times in a row (each over the one before), and within
    // the same lock copies the last install's lists (the files it installed, the folders
    // it made) into the folder `lists`.
    static std::string installKeepingListsCommand(const std::filesystem::path& prefix,
                                                  const std::filesystem::path& lists, int times = 1);
    // The shell command that uninstalls what the lists in `lists` name, as the build's
    // uninstall target does with the person's own lists.
    static std::string uninstallCommand(const std::filesystem::path& lists);
    // The long flags ("--frames") that lines of `text` begin with after spaces (and a
    // short flag, "-h,"), as help screens list them.
    static std::set<std::string> leadingFlags(const std::string& text);

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static const std::filesystem::path& prefix();
    static std::filesystem::path program() { return prefix() / "bin" / "jetpurr"; }
    static std::filesystem::path data() { return prefix() / "share" / "jetpurr"; }
    // A fresh folder outside both trees, for a test's own files and as the place the
    // game is started from.
    const std::filesystem::path& scratch() const { return scratch_.path(); }

    // Runs `command` (a shell command line) with `folder` as the working folder.
    CommandResult run(const std::string& command, const std::filesystem::path& folder) const;
    // Runs the installed program with `arguments` (already quoted) from scratch().
    CommandResult runGame(const std::string& arguments) const;

private:
    TempFolder scratch_;
};

} // namespace jp::test
