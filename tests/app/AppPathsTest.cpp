#include "app/AppPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace jp {
namespace {

TEST(AppPaths, ProfileFolderPrefersTheFlagThenXdgThenHome) {
    struct Case {
        const char* what;
        std::filesystem::path flag;
        const char* xdg;
        const char* home;
        std::filesystem::path expected;
    };
    const std::vector<Case> cases = {
        {"flag wins", "/p", "/xdg", "/home/u", "/p"},
        {"xdg", "", "/xdg", "/home/u", "/xdg/jetpurr"},
        {"relative xdg is ignored", "", "xdg", "/home/u", "/home/u/.local/share/jetpurr"},
        {"empty xdg is ignored", "", "", "/home/u", "/home/u/.local/share/jetpurr"},
        {"no xdg", "", nullptr, "/home/u", "/home/u/.local/share/jetpurr"},
        {"nothing known", "", nullptr, nullptr, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AppPaths::profileFolder(c.flag, c.xdg, c.home), c.expected) << c.what;
}

TEST(AppPaths, AssetRootPrefersTheEnvironmentThenTheBuildTreeThenBesideTheProgram) {
    const std::filesystem::path existing = std::filesystem::temp_directory_path();
    const std::filesystem::path missing = existing / "jetpurr-no-such-folder-here";
    EXPECT_EQ(AppPaths::assetRoot("/env/assets", existing, "/bin"), "/env/assets");
    EXPECT_EQ(AppPaths::assetRoot("", existing, "/bin"), existing);
    EXPECT_EQ(AppPaths::assetRoot(nullptr, missing, "/bin"), "/bin/assets");
    EXPECT_EQ(AppPaths::assetRoot(nullptr, "", "/bin"), "/bin/assets");
}

TEST(AppPaths, ContentRootPrefersTheFlagThenTheSourceTreeThenBesideTheProgram) {
    const std::filesystem::path existing = std::filesystem::temp_directory_path();
    const std::filesystem::path missing = existing / "jetpurr-no-such-folder-here";
    EXPECT_EQ(AppPaths::contentRoot("/mods/content", existing, "/bin"), "/mods/content");
    EXPECT_EQ(AppPaths::contentRoot("", existing, "/bin"), existing);
    EXPECT_EQ(AppPaths::contentRoot("", missing, "/bin"), "/bin/content");
    EXPECT_EQ(AppPaths::contentRoot("", "", "/bin"), "/bin/content");
}

TEST(AppPaths, ExecutableFolderIsARealFolder) {
    const std::filesystem::path folder = AppPaths::executableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

} // namespace
} // namespace jp
