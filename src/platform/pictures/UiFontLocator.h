#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace jp {

// Finds the font files texts are drawn with, without fontconfig. In order: the folder
// named by the environment variable JETPURR_FONT_DIR, Debian's DejaVu folder, then
// anywhere below /usr/share/fonts.
class UiFontLocator {
public:
    static constexpr std::string_view regularFile = "DejaVuSans.ttf";
    static constexpr std::string_view boldFile = "DejaVuSans-Bold.ttf";
    static constexpr std::string_view folderVariable = "JETPURR_FONT_DIR";

    // The path of that font file, or empty when it is nowhere.
    static std::filesystem::path locate(std::string_view fileName);
    // The same over given places: each of `folders` directly, then below each of
    // `searchRoots` (the first match in path order, so the answer does not depend on
    // the file system's listing order). Unreadable folders are skipped.
    static std::filesystem::path locateIn(std::string_view fileName, const std::vector<std::filesystem::path>& folders,
                                          const std::vector<std::filesystem::path>& searchRoots);
};

} // namespace jp
