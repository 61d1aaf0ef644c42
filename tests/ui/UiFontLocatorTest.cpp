/*
 * Checks where a font file is looked for: the folder named by an environment variable, then fixed
 * folders, then a search below root folders. Most tests build their own tree of dummy files under
 * a temporary folder, while the last one needs the fonts installed on the machine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/pictures/UiFontLocator.h"

namespace jp {
namespace {

namespace fs = std::filesystem;

class UiFontLocatorTest : public ::testing::Test {
protected:
    UiFontLocatorTest() {
        // The random suffix keeps test processes running at once out of each other's folders.
        root_ = fs::temp_directory_path() / ("jetpurr-fonts-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_);
    }
    ~UiFontLocatorTest() override {
        // With an error code, a failed removal does not throw out of the destructor, which would
        // end the process.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path file(const std::string& relative) {
        const fs::path p = root_ / relative;
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(p) << "not really a font";
        return p;
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

TEST_F(UiFontLocatorTest, FixedFoldersComeBeforeTheSearch) {
    const fs::path fixed = file("fixed/DejaVuSans.ttf");
    file("tree/a/DejaVuSans.ttf");
    EXPECT_EQ(UiFontLocator::locateIn("DejaVuSans.ttf", {root() / "missing", root() / "fixed"}, {root() / "tree"}), fixed);
}

TEST_F(UiFontLocatorTest, TheSearchBelowARootTakesTheFirstPathInOrder) {
    file("tree/z/DejaVuSans.ttf");
    // Path order decides, not depth or creation order: b/deeper comes before z.
    const fs::path first = file("tree/b/deeper/DejaVuSans.ttf");
    file("tree/c/DejaVuSans-Bold.ttf");
    EXPECT_EQ(UiFontLocator::locateIn("DejaVuSans.ttf", {}, {root() / "tree"}), first);
}

TEST_F(UiFontLocatorTest, NothingFoundIsAnEmptyPath) {
    fs::create_directories(root() / "tree" / "DejaVuSans.ttf"); // a folder of that name is no font
    EXPECT_TRUE(UiFontLocator::locateIn("DejaVuSans.ttf", {root()}, {root() / "tree", root() / "missing"}).empty());
}

TEST_F(UiFontLocatorTest, TheFolderSettingComesFirst) {
    const fs::path chosen = file("chosen/DejaVuSans.ttf");
    ::setenv(std::string(UiFontLocator::folderVariable).c_str(), (root() / "chosen").c_str(), 1);
    // The variable is cleared before the expectation, so later tests do not see it.
    const fs::path found = UiFontLocator::locate(UiFontLocator::regularFile);
    ::unsetenv(std::string(UiFontLocator::folderVariable).c_str());
    EXPECT_EQ(found, chosen);
}

TEST_F(UiFontLocatorTest, TheSystemHasTheDejaVuFaces) {
    EXPECT_FALSE(UiFontLocator::locate(UiFontLocator::regularFile).empty());
    EXPECT_FALSE(UiFontLocator::locate(UiFontLocator::boldFile).empty());
}

} // namespace
} // namespace jp
