/*
 * Looks for the game's folders and files on disk and words a message for the player when something
 * is absent. The checks go from coarse to fine, and the first that fails decides the message: the
 * two folders, the manifest, then the files it lists. Only presence is tested, not contents, and
 * an empty result means no gap was found.
 */
#include "app/DataFolderCheck.h"

#include <fstream>
#include <system_error>

namespace jp {

namespace {

constexpr const char* remedy = "reinstall or rebuild the game, or name a complete data folder with --data DIR";

// The error_code overload returns false on a failure instead of throwing, so a folder that cannot
// be queried is reported as missing.
bool isDirectory(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec);
}

bool isFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

// Appended rather than "'" + ... + "'", which GCC 12 mistakes for an overlapping copy.
std::string inQuotes(const std::filesystem::path& path) {
    std::string text(1, '\'');
    text += path.string();
    text += '\'';
    return text;
}

} // namespace

std::string DataFolderCheck::problem(const std::filesystem::path& assetRoot, const std::filesystem::path& contentRoot) {
    if (assetRoot.empty() || !isDirectory(assetRoot)) {
        return "No game data in " + inQuotes(assetRoot) + ": the pictures and sounds are missing; " + remedy;
    }
    if (contentRoot.empty() || !isDirectory(contentRoot)) {
        return "No game content in " + inQuotes(contentRoot) + ": the cats and levels are missing; " + remedy;
    }
    std::ifstream manifest(assetRoot / manifestName);
    if (!manifest) {
        return "The game data in " + inQuotes(assetRoot) + " is incomplete: its list of files, " + manifestName +
               ", is missing; " + remedy;
    }
    int listed = 0;
    int missing = 0;
    std::string firstMissing;
    for (std::string line; std::getline(manifest, line);) {
        // Joined to assetRoot, an empty line would name the folder itself, which is no regular
        // file and would count as missing.
        if (line.empty()) continue;
        ++listed;
        if (isFile(assetRoot / line)) continue;
        if (missing++ == 0) firstMissing = line;
    }
    // Tested before the missing count, since a manifest without entries has nothing missing and
    // would otherwise pass as complete.
    if (listed == 0) {
        return "The game data in " + inQuotes(assetRoot) + " is incomplete: its list of files, " + manifestName +
               ", is empty; " + remedy;
    }
    if (missing == 0) return {};
    return "The game data in " + inQuotes(assetRoot) + " is incomplete: " + std::to_string(missing) + " of " +
           std::to_string(listed) + " files are missing, the first " + inQuotes(firstMissing) + "; " + remedy;
}

} // namespace jp
