/*
 * Checks which source AppPaths takes for each folder when several are given, and what it falls
 * back to. Flags, environment values and home folders are passed in as arguments, so the tests
 * leave the real environment alone. Only the data folder's choice depends on what exists on disk,
 * so its cases run on trees that the AppDataPaths fixture makes. An empty data folder links the
 * tests: dataFolder gives it for a build tree, and assetRoot and contentRoot then take their build
 * or source path.
 */
#include "app/AppPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/TempFolder.h"

namespace jp {
namespace {

TEST(AppPaths, ProfileFolderPrefersTheFlagThenXdgThenHomeThenTheAccountsHome) {
    struct Case {
        const char* what;
        std::filesystem::path flag;
        // Pointers rather than paths, since null stands for an unset variable and "" for one set
        // to nothing; both fall through to the next source.
        const char* xdg;
        const char* home;
        const char* account;
        std::filesystem::path expected;
    };
    // The flag is taken as it stands, xdg gets "jetpurr" added and a home ".local/share/jetpurr".
    // An empty result means that no folder is known.
    const std::vector<Case> cases = {
        {"flag wins", "/p", "/xdg", "/home/u", "/home/a", "/p"},
        {"xdg", "", "/xdg", "/home/u", "/home/a", "/xdg/jetpurr"},
        {"relative xdg is ignored", "", "xdg", "/home/u", "/home/a", "/home/u/.local/share/jetpurr"},
        {"empty xdg is ignored", "", "", "/home/u", "/home/a", "/home/u/.local/share/jetpurr"},
        {"no xdg", "", nullptr, "/home/u", "/home/a", "/home/u/.local/share/jetpurr"},
        {"HOME unset", "", nullptr, nullptr, "/home/a", "/home/a/.local/share/jetpurr"},
        {"HOME empty", "", "", "", "/home/a", "/home/a/.local/share/jetpurr"},
        {"relative account home is ignored", "", nullptr, "", "home/a", ""},
        {"an account without a home", "", nullptr, nullptr, "", ""},
        {"nothing known", "", nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppPaths::profileFolder(c.flag, c.xdg, c.home, c.account), c.expected) << c.what;
    }
}

// An installed tree, a build tree and an unrelated folder, made on disk.
class AppDataPaths : public ::testing::Test {
protected:
    AppDataPaths() {
        std::filesystem::create_directories(prefix() / "bin");
        std::filesystem::create_directories(prefix() / "share" / "jetpurr");
        std::filesystem::create_directories(build() / "tests");
        std::filesystem::create_directories(moved() / "bin");
    }
    std::filesystem::path prefix() const { return root_.path() / "prefix"; }
    // Two levels deep, so that a sibling such as build/release2 shares its parent and the start of
    // its name.
    std::filesystem::path build() const { return root_.path() / "build" / "release"; }
    // A prefix whose share/ went missing.
    std::filesystem::path moved() const { return root_.path() / "moved"; }

    test::TempFolder root_;
};

TEST_F(AppDataPaths, InstalledDataIsBesideTheProgramsFolder) {
    EXPECT_EQ(AppPaths::installedData("/usr/games/bin"), "/usr/games/share/jetpurr");
    // With the trailing slash, parent_path() alone would only strip the slash and leave "bin" in
    // the result.
    EXPECT_EQ(AppPaths::installedData("/home/u/.local/bin/"), "/home/u/.local/share/jetpurr");
}

TEST_F(AppDataPaths, DataFolderPrefersTheFlagThenTheInstallThenTheBuildTree) {
    struct Case {
        const char* what;
        std::filesystem::path flag;
        std::filesystem::path executableFolder;
        std::filesystem::path buildFolder;
        std::filesystem::path expected;
    };
    // An existing share/jetpurr wins even when the build folder, here root_, contains the install.
    // Being below the build folder is a matter of whole path components: "release2" begins with
    // "release" but is outside it, so it gets the install path although nothing exists there.
    const std::vector<Case> cases = {
        {"flag wins over an install", "/data", prefix() / "bin", build(), "/data"},
        {"installed", "", prefix() / "bin", build(), prefix() / "share" / "jetpurr"},
        {"installed, even inside a build tree", "", prefix() / "bin", root_.path(), prefix() / "share" / "jetpurr"},
        {"the build tree's game", "", build(), build(), ""},
        {"a test program below the build tree", "", build() / "tests", build(), ""},
        {"the build folder named with a trailing slash", "", build() / "tests", build() / "", ""},
        {"installed without its data: says where it looked", "", moved() / "bin", build(),
         moved() / "share" / "jetpurr"},
        {"a sibling whose name starts like the build folder", "", root_.path() / "build" / "release2", build(),
         root_.path() / "build" / "share" / "jetpurr"},
        {"no build folder known", "", moved() / "bin", "", moved() / "share" / "jetpurr"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppPaths::dataFolder(c.flag, c.executableFolder, c.buildFolder), c.expected) << c.what;
    }
}

// The environment's value is used whole, while the data folder gets "assets" added. Null and empty
// both count as not set.
TEST(AppPaths, AssetRootPrefersTheEnvironmentThenTheDataFolderThenTheBuildTree) {
    EXPECT_EQ(AppPaths::assetRoot("/env/assets", "/build/assets", "/data"), "/env/assets");
    EXPECT_EQ(AppPaths::assetRoot("", "/build/assets", "/data"), "/data/assets");
    EXPECT_EQ(AppPaths::assetRoot(nullptr, "/build/assets", "/data"), "/data/assets");
    EXPECT_EQ(AppPaths::assetRoot(nullptr, "/build/assets", ""), "/build/assets");
}

TEST(AppPaths, ContentRootPrefersTheFlagThenTheDataFolderThenTheSourceTree) {
    EXPECT_EQ(AppPaths::contentRoot("/mods/content", "/src/content", "/data"), "/mods/content");
    EXPECT_EQ(AppPaths::contentRoot("", "/src/content", "/data"), "/data/content");
    EXPECT_EQ(AppPaths::contentRoot("", "/src/content", ""), "/src/content");
}

// The result depends on where the test program runs, so only its being an existing folder can be
// checked.
TEST(AppPaths, ExecutableFolderIsARealFolder) {
    const std::filesystem::path folder = AppPaths::executableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

} // namespace
} // namespace jp
