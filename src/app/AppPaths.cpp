#include "app/AppPaths.h"

#include <system_error>

namespace jp {

namespace {

bool given(const char* value) { return value && *value; }

} // namespace

std::filesystem::path AppPaths::profileFolder(const std::filesystem::path& flag, const char* xdgDataHome,
                                              const char* home) {
    if (!flag.empty()) return flag;
    if (given(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "jetpurr";
    }
    if (given(home)) return std::filesystem::path(home) / ".local" / "share" / "jetpurr";
    return {};
}

std::filesystem::path AppPaths::assetRoot(const char* environment, const std::filesystem::path& builtAssets,
                                          const std::filesystem::path& executableFolder) {
    if (given(environment)) return environment;
    std::error_code ec;
    if (!builtAssets.empty() && std::filesystem::is_directory(builtAssets, ec)) return builtAssets;
    return executableFolder / "assets";
}

std::filesystem::path AppPaths::contentRoot(const std::filesystem::path& flag, const std::filesystem::path& builtContent,
                                            const std::filesystem::path& executableFolder) {
    if (!flag.empty()) return flag;
    std::error_code ec;
    if (!builtContent.empty() && std::filesystem::is_directory(builtContent, ec)) return builtContent;
    return executableFolder / "content";
}

std::filesystem::path AppPaths::executableFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

} // namespace jp
