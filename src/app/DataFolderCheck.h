#pragma once

#include <filesystem>
#include <string>

namespace jp {

// Whether the game's data is all there before anything starts: the built assets (their
// folder holds manifest.txt, written by the build, one file a line relative to it) and
// the content folder. The content's files are checked by their loaders, which say what
// is wrong line by line; here only that the folder is there.
class DataFolderCheck {
public:
    static constexpr const char* manifestName = "manifest.txt";

    // One line that says what is missing and what to do, or empty when the data is
    // complete. Reads only names, never the files themselves.
    static std::string problem(const std::filesystem::path& assetRoot, const std::filesystem::path& contentRoot);
};

} // namespace jp
