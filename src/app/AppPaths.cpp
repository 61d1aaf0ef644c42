/*
 * Works out which folders the program uses: one for the player's profile, and those for its data,
 * assets and content. Each choice goes through its sources in a fixed order and takes the first
 * that applies, with a path given by flag or environment ahead of the defaults. The result of
 * dataFolder is meant to be passed on to assetRoot and contentRoot, where an empty path means the
 * build tree's own folders.
 */
#include "app/AppPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

namespace jp {

namespace {

// A variable that is set but empty counts as not given.
bool given(const char* value) { return value && *value; }

bool isDirectory(const std::filesystem::path& folder) {
    // With an error code, a folder that is missing or cannot be examined gives false instead of an
    // exception.
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

// Whether `path` is `folder` or lies below it, links resolved where they exist.
bool isWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    if (path.empty() || folder.empty()) return false;
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    const std::filesystem::path f = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    // A trailing separator leaves an empty last element, which must not count.
    auto fEnd = f.end();
    // The root "/" also has an empty filename, but no relative part, so it keeps its only element.
    if (f.has_relative_path() && f.filename().empty()) --fEnd;
    // Compares whole path elements, not characters: /a/build contains /a/build/bin but not
    // /a/build2.
    return std::mismatch(f.begin(), fEnd, p.begin(), p.end()).first == fEnd;
}

} // namespace

// An empty result means that no source named a home, and the caller must then do without a folder.
std::filesystem::path AppPaths::profileFolder(const std::filesystem::path& flag, const char* xdgDataHome,
                                              const char* home, const char* accountHome) {
    if (!flag.empty()) return flag;
    // A relative XDG_DATA_HOME is passed over, as the XDG base directory rules ask.
    if (given(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "jetpurr";
    }
    if (given(home)) return std::filesystem::path(home) / ".local" / "share" / "jetpurr";
    if (given(accountHome) && std::filesystem::path(accountHome).is_absolute()) {
        return std::filesystem::path(accountHome) / ".local" / "share" / "jetpurr";
    }
    return {};
}

std::string AppPaths::accountHome() {
    const passwd* account = getpwuid(getuid());
    // getpwuid returns storage that a later call may overwrite, so the folder is copied into the
    // string here. A user without an account entry gives an empty string.
    return account && account->pw_dir ? account->pw_dir : "";
}

std::filesystem::path AppPaths::installedData(const std::filesystem::path& executableFolder) {
    // From /usr/bin this gives /usr/share/jetpurr. The ".." is removed by text alone, without
    // looking at the disk.
    return (executableFolder / ".." / "share" / "jetpurr").lexically_normal();
}

std::filesystem::path AppPaths::dataFolder(const std::filesystem::path& flag,
                                           const std::filesystem::path& executableFolder,
                                           const std::filesystem::path& buildFolder) {
    if (!flag.empty()) return flag;
    const std::filesystem::path installed = installedData(executableFolder);
    // An installed folder that exists wins even when the executable lies in the build tree.
    if (isDirectory(installed)) return installed;
    if (isWithin(executableFolder, buildFolder)) return {};
    // Returned although it does not exist: an empty path here would send the caller to the build
    // tree's folders.
    return installed;
}

std::filesystem::path AppPaths::assetRoot(const char* environment, const std::filesystem::path& builtAssets,
                                          const std::filesystem::path& dataFolder) {
    // The environment's folder replaces the asset root itself, so "assets" is not appended to it.
    if (given(environment)) return environment;
    if (!dataFolder.empty()) return dataFolder / "assets";
    return builtAssets;
}

std::filesystem::path AppPaths::contentRoot(const std::filesystem::path& flag, const std::filesystem::path& builtContent,
                                            const std::filesystem::path& dataFolder) {
    if (!flag.empty()) return flag;
    if (!dataFolder.empty()) return dataFolder / "content";
    return builtContent;
}

std::filesystem::path AppPaths::executableFolder() {
    std::error_code ec;
    // Linux's link to the running executable. If it cannot be read the result is empty, which
    // isWithin treats as outside the build tree.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

} // namespace jp
