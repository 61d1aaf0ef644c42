#include "platform/pictures/Resources.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <unordered_map>

namespace jp {

namespace {

std::filesystem::path& rootPath() {
    static std::filesystem::path p = "assets";
    return p;
}

std::vector<void (*)()>& cacheClearers() {
    static std::vector<void (*)()> c;
    return c;
}

// Folder listings, keyed by folder and extension: the built assets do not change while
// the game runs, and a pattern that spawns lists its coin animation's folder each time.
using Listings = std::unordered_map<std::string, std::vector<std::filesystem::path>>;
Listings& listings() {
    static Listings cache;
    return cache;
}

} // namespace

void Resources::setRoot(std::filesystem::path root) {
    if (root == rootPath()) return;
    // The caches are keyed by the path below the root: another root makes them stale.
    clearCache();
    rootPath() = std::move(root);
}
const std::filesystem::path& Resources::root() { return rootPath(); }

bool Resources::naturalLess(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (da && db) {
            size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
            // Compare the numbers by value: strip leading zeros, then length, then digits.
            std::string_view na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            while (na.size() > 1 && na.front() == '0') na.remove_prefix(1);
            while (nb.size() > 1 && nb.front() == '0') nb.remove_prefix(1);
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ie;
            j = je;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

std::vector<std::filesystem::path> Resources::listFolder(std::string_view folder, std::string_view extension) {
    std::string key(folder);
    key += '\n';
    key += extension;
    if (const auto cached = listings().find(key); cached != listings().end()) return cached->second;
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    const std::filesystem::path dir = root() / std::filesystem::path(std::string(folder));
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == extension) found.push_back(it->path());
    }
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return naturalLess(x.stem().string(), y.stem().string());
    });
    listings().emplace(std::move(key), found);
    return found;
}

void Resources::addCacheClearer(void (*clear)()) { cacheClearers().push_back(clear); }

void Resources::clearCache() {
    listings().clear();
    for (auto clear : cacheClearers()) clear();
}

} // namespace jp
