#pragma once

#include <string_view>

namespace jp {

// Whether `path` names something below the asset root: relative, forward slashes, no
// empty, "." or ".." parts. Content that names pictures is checked with it, so that no
// authored path reaches outside the asset folder.
inline bool isResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t from = 0;
    while (from <= path.size()) {
        size_t end = path.find('/', from);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(from, end - from);
        if (part.empty() || part == "." || part == "..") return false;
        from = end + 1;
    }
    return true;
}

} // namespace jp
