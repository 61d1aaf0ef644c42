#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "install/Installation.h"

namespace jp::test {
namespace {

using Uninstall = Installation;

// Everything below `folder`, relative to it, folders marked with a trailing slash.
std::set<std::string> treeBelow(const std::filesystem::path& folder) {
    std::set<std::string> tree;
    if (!std::filesystem::exists(folder)) return tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        tree.insert(entry.is_directory() ? name + "/" : name);
    }
    return tree;
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The install and the uninstall of one prefix: afterwards everything is as it was,
// whether the install made the prefix, found it empty, or shared it with other programs
// (their entries in share/applications, their icons, folders that were there empty).
TEST_F(Uninstall, LeavesThePrefixAsTheInstallFoundIt) {
    const struct {
        const char* name;
        std::vector<std::string> files;   // below the prefix
        std::vector<std::string> folders; // below the prefix, empty
    } cases[] = {
        {"a prefix the install makes", {}, {}},
        {"an empty prefix", {}, {""}},
        {"a prefix other programs use",
         {"share/applications/other.desktop", "share/icons/hicolor/48x48/apps/other.png", "share/doc/other/README"},
         {"bin", "share/man/man6", "share/metainfo"}},
    };
    for (const auto& c : cases) {
        // The made prefix lies two folders down, neither there before the install.
        const std::filesystem::path root = scratch() / c.name;
        const std::filesystem::path prefix = root / "opt" / "jet purr";
        for (const std::string& file : c.files) writeFile(prefix / file, "another program's\n");
        for (const std::string& folder : c.folders) std::filesystem::create_directories(prefix / folder);
        const std::set<std::string> before = treeBelow(scratch());

        const std::filesystem::path lists = scratch() / ".lists";
        const CommandResult install = run(installKeepingListsCommand(prefix, lists), scratch());
        ASSERT_EQ(install.exitCode, 0) << c.name << "\n" << install.out << install.err;
        ASSERT_TRUE(std::filesystem::is_regular_file(prefix / "bin" / "jetpurr")) << c.name;
        const CommandResult uninstall = run(uninstallCommand(lists), scratch());
        EXPECT_EQ(uninstall.exitCode, 0) << c.name << "\n" << uninstall.out << uninstall.err;
        std::filesystem::remove_all(lists);

        EXPECT_EQ(treeBelow(scratch()), before) << c.name << "\n" << uninstall.out;
        for (const std::string& file : c.files) {
            EXPECT_EQ(readFile(prefix / file), "another program's\n") << c.name << ": " << file;
        }
    }
}

// A file that came into a folder of the game's after the install stays, and with it
// the folders that lead to it; the rest of the game goes. Under ~/.local the player's
// profile lies in the game's data folder; a person may add a level of their own.
TEST_F(Uninstall, KeepsWhatCameAfterAndTheFoldersThatHoldIt) {
    const std::filesystem::path prefix = scratch() / "prefix";
    const std::filesystem::path lists = scratch() / "lists";
    const CommandResult install = run(installKeepingListsCommand(prefix, lists), scratch());
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    writeFile(prefix / "share" / "jetpurr" / "profile.sqlite", "progress");
    writeFile(prefix / "share" / "jetpurr" / "content" / "levels" / "mine.json", "{}\n");

    const CommandResult uninstall = run(uninstallCommand(lists), scratch());
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.out << uninstall.err;
    const std::set<std::string> left = {"share/",
                                        "share/jetpurr/",
                                        "share/jetpurr/profile.sqlite",
                                        "share/jetpurr/content/",
                                        "share/jetpurr/content/levels/",
                                        "share/jetpurr/content/levels/mine.json"};
    EXPECT_EQ(treeBelow(prefix), left) << uninstall.out;
    EXPECT_NE(uninstall.out.find("Kept (not empty): " + (prefix / "share" / "jetpurr" / "content" / "levels").string()),
              std::string::npos)
        << uninstall.out;
}

// Installing again over an install finds the folders already there; they are still the
// game's, and go with the second install's uninstall.
TEST_F(Uninstall, UndoesAnInstallOverAnEarlierOne) {
    const std::filesystem::path prefix = scratch() / "made" / "prefix";
    const std::filesystem::path lists = scratch() / "lists";
    const CommandResult install = run(installKeepingListsCommand(prefix, lists, 2), scratch());
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    const CommandResult uninstall = run(uninstallCommand(lists), scratch());
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.out << uninstall.err;
    EXPECT_FALSE(std::filesystem::exists(scratch() / "made")) << uninstall.out;
}

// A staged install (DESTDIR, as a package build makes) lists its paths as they will be
// once the package is unpacked; the uninstall with the same DESTDIR undoes the stage.
TEST_F(Uninstall, UndoesAStagedInstallWithTheSameDestdir) {
    const std::filesystem::path stage = scratch() / "stage";
    std::filesystem::create_directories(stage);
    const std::filesystem::path lists = scratch() / "lists";
    const std::string destdir = "DESTDIR=" + shellQuoted(stage.string()) + " ";
    const CommandResult install = run(destdir + installKeepingListsCommand("/opt/jetpurr-staged", lists), scratch());
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    ASSERT_TRUE(std::filesystem::is_regular_file(stage / "opt" / "jetpurr-staged" / "bin" / "jetpurr"));
    EXPECT_EQ(readFile(lists / "install_folders_game.txt").rfind("/opt\n", 0), 0u);

    const CommandResult uninstall = run(destdir + uninstallCommand(lists), scratch());
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.out << uninstall.err;
    EXPECT_EQ(treeBelow(stage), std::set<std::string>()) << uninstall.out;
}

// With no install to undo, it says so and touches nothing.
TEST_F(Uninstall, WithoutAnInstallSaysSoAndRemovesNothing) {
    const std::set<std::string> installed = treeBelow(prefix());
    const CommandResult uninstall = run(uninstallCommand(scratch() / "no lists"), scratch());
    EXPECT_NE(uninstall.exitCode, 0);
    EXPECT_NE(uninstall.err.find("Nothing to uninstall: no list of installed files at '" +
                                 (scratch() / "no lists" / "install_manifest_game.txt").string() + "'"),
              std::string::npos)
        << uninstall.err;
    EXPECT_EQ(treeBelow(prefix()), installed);
}

} // namespace
} // namespace jp::test
