#pragma once

#include <filesystem>

namespace jp {

// Where the program keeps and finds its files. The choices are pure functions of what
// they are given (flags, environment values, folders), so tests drive them directly;
// the app passes the real environment.
class AppPaths {
public:
    static constexpr const char* profileFileName = "profile.sqlite";

    // The profile folder: `flag` when not empty, else $XDG_DATA_HOME/jetpurr (an absolute
    // XDG_DATA_HOME only, as the XDG rules say), else $HOME/.local/share/jetpurr, else
    // empty. Either variable may be nullptr.
    static std::filesystem::path profileFolder(const std::filesystem::path& flag, const char* xdgDataHome,
                                               const char* home);

    // The asset root: `environment` ($JETPURR_ASSET_DIR) when not empty, else
    // `builtAssets` (the build tree's assets) when that folder exists, else "assets"
    // in `executableFolder`. `environment` may be nullptr.
    static std::filesystem::path assetRoot(const char* environment, const std::filesystem::path& builtAssets,
                                           const std::filesystem::path& executableFolder);

    // The content folder: `flag` (--content) when not empty, else `builtContent` (the
    // source tree's content/) when that folder exists, else "content" in
    // `executableFolder`.
    static std::filesystem::path contentRoot(const std::filesystem::path& flag, const std::filesystem::path& builtContent,
                                             const std::filesystem::path& executableFolder);

    // The folder of the running executable; empty when the system does not say.
    static std::filesystem::path executableFolder();
};

} // namespace jp
