#pragma once

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/AppPaths.h"
#include "support/TempFolder.h"

namespace jp::test {

// A copy of the game's data (the built assets and the content) in a folder every user
// may enter and read, in the layout of an installed game's data folder: give it as
// Options::dataDir. A test that runs the game as another user needs it, since the
// checkout may sit in a folder only its owner can enter (a home folder, mktemp -d).
class ReachableData {
public:
    ReachableData() {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::copy(AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, ""),
                 folder_.path() / "assets", fs::copy_options::recursive, ec);
        if (!ec) fs::copy(JETPURR_CONTENT_DIR, folder_.path() / "content", fs::copy_options::recursive, ec);
        if (!ec) open(folder_.path(), ec);
        for (auto it = fs::recursive_directory_iterator(folder_.path(), ec); !ec && it != fs::end(it);
             it.increment(ec)) {
            open(it->path(), ec);
        }
        copied_ = !ec;
    }

    // False when the copy could not be made whole.
    bool copied() const { return copied_; }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    static void open(const std::filesystem::path& path, std::error_code& ec) {
        namespace fs = std::filesystem;
        const fs::perms everyone = fs::is_directory(path, ec) ? fs::perms::others_read | fs::perms::others_exec |
                                                                    fs::perms::group_read | fs::perms::group_exec
                                                              : fs::perms::others_read | fs::perms::group_read;
        if (!ec) fs::permissions(path, everyone, fs::perm_options::add, ec);
    }

    TempFolder folder_;
    bool copied_ = false;
};

} // namespace jp::test
