#pragma once

#include <filesystem>
#include <string>

namespace jp {

// Where the program keeps and finds its files. The choices are pure functions of what
// they are given (flags, environment values, folders), so tests drive them directly;
// the app passes the real environment.
class AppPaths {
public:
    static constexpr const char* profileFileName = "profile.sqlite";

    // The profile folder: `flag` when not empty, else $XDG_DATA_HOME/jetpurr (an absolute
    // XDG_DATA_HOME only, as the XDG rules say), else $HOME/.local/share/jetpurr, else
    // the same below `accountHome` (an absolute one only) when HOME is unset or empty, as
    // other programs fall back to the account's home folder, else empty. Any of them may
    // be nullptr.
    static std::filesystem::path profileFolder(const std::filesystem::path& flag, const char* xdgDataHome,
                                               const char* home, const char* accountHome);

    // The home folder of the account the program runs as, from the system's user
    // database; empty when the account has none.
    static std::string accountHome();

    // Where an installed game keeps its data, seen from the folder of its executable:
    // PREFIX/bin/jetpurr reads PREFIX/share/jetpurr, wherever PREFIX was moved to.
    static std::filesystem::path installedData(const std::filesystem::path& executableFolder);

    // The data folder (built assets in assets/, the content in content/): `flag`
    // (--data) when not empty; else installedData() when that folder exists; else empty
    // for a program that runs inside `buildFolder` (the build tree's own game, tests,
    // benchmarks: their data is where the build left it); else installedData() all the
    // same, so that an installed game whose data went missing says where it looked
    // rather than quietly reading a build tree.
    static std::filesystem::path dataFolder(const std::filesystem::path& flag,
                                            const std::filesystem::path& executableFolder,
                                            const std::filesystem::path& buildFolder);

    // The asset root: `environment` ($JETPURR_ASSET_DIR) when not empty, else "assets"
    // in `dataFolder` when that is not empty, else `builtAssets` (the build tree's
    // assets). `environment` may be nullptr.
    static std::filesystem::path assetRoot(const char* environment, const std::filesystem::path& builtAssets,
                                           const std::filesystem::path& dataFolder);

    // The content folder: `flag` (--content) when not empty, else "content" in
    // `dataFolder` when that is not empty, else `builtContent` (the source tree's
    // content/).
    static std::filesystem::path contentRoot(const std::filesystem::path& flag, const std::filesystem::path& builtContent,
                                             const std::filesystem::path& dataFolder);

    // The folder of the running executable; empty when the system does not say.
    static std::filesystem::path executableFolder();
};

} // namespace jp
