/*
 * Runs the installed program as a player would and judges it by its exit code and error output.
 * The tests cover the data in its own prefix, a prefix without data, a data folder named by --data
 * and a content folder named by --content. Those that need damaged or missing data work on copies
 * in scratch(), because the install is shared with the other tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "install/Installation.h"

namespace jp::test {
namespace {

using InstalledGame = Installation;

// Started from a folder outside the source and build trees, the installed game reads
// its data from the prefix: a lookup that only works in the build tree fails here.
TEST_F(InstalledGame, RunsHeadlessFromItsPrefix) {
    const CommandResult r = runGame("--headless --frames 30");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The log names the folders it read, which shows that the data came from the prefix; a good
    // exit code alone would not.
    EXPECT_NE(r.err.find("Assets from " + (data() / "assets").string() + "\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Content loaded from " + (data() / "content").string() + "\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("[warning]"), std::string::npos) << r.err;
}

// A copy of the program in a prefix without share/: it says where it looked, once, and
// stops, rather than reading the build tree it was built in.
TEST_F(InstalledGame, WithoutItsDataSaysWhereItLookedAndStops) {
    const std::filesystem::path bare = scratch() / "bare";
    std::filesystem::create_directories(bare / "bin");
    std::filesystem::copy_file(program(), bare / "bin" / "jetpurr");
    const CommandResult r = run(shellQuoted((bare / "bin" / "jetpurr").string()) + " --headless --frames 5", scratch());
    EXPECT_EQ(r.exitCode, 1);
    // rfind with position 0 can match only at the very start, so a result of 0 means the output
    // begins with this text.
    EXPECT_EQ(r.err.rfind("[error] No game data in '" + (bare / "share" / "jetpurr" / "assets").string() + "'", 0), 0u)
        << r.err;
    // The first newline is also the last character, so nothing follows the one message.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line only:\n" << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(InstalledGame, DataNamesAnotherDataFolderWhoseFaultsAreItsOwn) {
    const std::filesystem::path copy = scratch() / "data copy";
    std::filesystem::copy(data(), copy, std::filesystem::copy_options::recursive);
    // The folder's name holds a space and runGame passes its arguments to the shell as they are,
    // so the path is quoted here.
    const std::string flag = "--headless --frames 5 --data " + shellQuoted(copy.string());

    // The untouched copy has to work first; only then can the failure below be put down to the one
    // file removed.
    const CommandResult whole = runGame(flag);
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    EXPECT_NE(whole.err.find("Assets from " + (copy / "assets").string() + "\n"), std::string::npos);
    EXPECT_NE(whole.err.find("Content loaded from " + (copy / "content").string() + "\n"), std::string::npos);

    std::filesystem::remove(copy / "assets" / "cats" / "ginger" / "face@4x.png");
    const CommandResult broken = runGame(flag);
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(broken.err.rfind("[error] The game data in '" + (copy / "assets").string() +
                                   "' is incomplete: 1 of ",
                               0),
              0u)
        << broken.err;
    // The message must also name the lost file by its path relative to the assets folder, so a
    // player can tell what is gone.
    EXPECT_NE(broken.err.find("the first 'cats/ginger/face@4x.png'"), std::string::npos) << broken.err;
    EXPECT_EQ(broken.err.find('\n'), broken.err.size() - 1) << "one line only:\n" << broken.err;
}

TEST_F(InstalledGame, ContentStillComesFromTheContentFlag) {
    const std::filesystem::path mod = scratch() / "mod";
    std::filesystem::copy(data() / "content", mod, std::filesystem::copy_options::recursive);
    // The stray comma after the bracket stands on the second line of the file, which is the 2
    // expected in the message below.
    std::ofstream(mod / "cats.json", std::ios::trunc) << "{\n  \"cats\": [,\n}\n";
    const CommandResult r = runGame("--check-content --content " + shellQuoted(mod.string()));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind((mod / "cats.json").string() + ": 2: ", 0), 0u) << r.err;
    // Without the flag the check passes, so the error came from the changed copy and not from the
    // installed content.
    EXPECT_EQ(runGame("--check-content").exitCode, 0);
}

} // namespace
} // namespace jp::test
