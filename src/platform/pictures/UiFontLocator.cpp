/*
 * Probes the given folders directly and walks whole directory trees only when those probes fail.
 * locate() lists the places and locateIn() searches them in order. File system errors are taken as
 * error codes, so a place that cannot be read counts as no match instead of throwing.
 */
#include "platform/pictures/UiFontLocator.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace jp {

namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

fs::path searchBelow(const fs::path& root, std::string_view fileName) {
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    fs::path best;
    // An error in the walk ends it, and the best match found until then still counts.
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename() != fileName) continue;
        if (!isFile(it->path())) continue;
        // The walk cannot stop at its first hit: /a/x.ttf must win over /b/x.ttf even when b is
        // listed first.
        if (best.empty() || it->path() < best) best = it->path();
    }
    return best;
}

} // namespace

fs::path UiFontLocator::locateIn(std::string_view fileName, const std::vector<fs::path>& folders,
                                 const std::vector<fs::path>& searchRoots) {
    for (const fs::path& folder : folders) {
        if (folder.empty()) continue;
        const fs::path candidate = folder / fileName;
        if (isFile(candidate)) return candidate;
    }
    for (const fs::path& root : searchRoots) {
        fs::path found = searchBelow(root, fileName);
        if (!found.empty()) return found;
    }
    return {};
}

fs::path UiFontLocator::locate(std::string_view fileName) {
    std::vector<fs::path> folders;
    if (const char* configured = std::getenv(std::string(folderVariable).c_str()); configured && *configured) {
        folders.emplace_back(configured);
    }
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    return locateIn(fileName, folders, {"/usr/share/fonts"});
}

} // namespace jp
