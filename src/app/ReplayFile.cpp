#include "app/ReplayFile.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>

namespace jp {

bool ReplayFile::open(const std::filesystem::path& path, std::vector<std::string>& errors) {
    const std::string name = path.string();
    const auto fault = [&](const std::string& what) {
        errors.push_back(name + ": 0: " + what);
        return false;
    };
    // An empty folder would otherwise read as an empty script, and play as one.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return fault("is a folder, where a file is expected");
    std::istream* source = &file_;
    if (std::filesystem::is_regular_file(path, ec)) {
        const uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec && size > ReplayScript::maxFileBytes) {
            return fault("the file is " + std::to_string(size) + " bytes; a replay script holds at most " +
                         std::to_string(ReplayScript::maxFileBytes));
        }
        file_.open(path, std::ios::binary);
        if (!file_) return fault("cannot be read");
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) return fault("cannot be read");
        // A block at a time, so that a short script takes no more memory than it needs;
        // one byte over the limit is enough for the check to tell a pipe that is too long.
        constexpr size_t block = 64 * 1024;
        std::string text;
        while (in && text.size() <= ReplayScript::maxFileBytes) {
            const size_t had = text.size();
            text.resize(had + std::min(block, ReplayScript::maxFileBytes + 1 - had));
            in.read(text.data() + had, static_cast<std::streamsize>(text.size() - had));
            text.resize(had + static_cast<size_t>(in.gcount()));
        }
        if (in.bad()) return fault("cannot be read");
        held_.str(std::move(text));
        source = &held_;
    }
    script_.emplace(*source, name);
    const size_t before = errors.size();
    script_->check(errors);
    return errors.size() == before;
}

} // namespace jp
