/*
 * Gives file-reading fuzz targets one scratch folder per process, made by the first call that
 * needs its path. Both write overloads end in the text one, and clearing works on that same
 * folder. Failing to make the folder or write a file aborts the process, so a target doesn't go on
 * to load stale or partial content.
 */
#include "FuzzFolder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/base/Log.h"

namespace jp::fuzz {

namespace {

class DiscardingSink : public LogSink {
public:
    void write(LogLevel, std::string_view) override {}
};

std::filesystem::path makeFolder() {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                      : std::filesystem::temp_directory_path();
    // mkdtemp replaces the X's in place, so this string must be writable and afterwards holds the
    // real folder name.
    std::string pattern = (base / "jetpurr-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("jetpurr fuzz: cannot make a scratch folder");
        std::abort();
    }
    return pattern;
}

struct Folder {
    std::filesystem::path path = makeFolder();
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

Folder& folder() {
    static Folder instance;
    return instance;
}

} // namespace

const std::filesystem::path& FuzzFolder::path() { return folder().path; }

void FuzzFolder::write(std::string_view name, const uint8_t* bytes, size_t size) {
    write(name, std::string_view(reinterpret_cast<const char*>(bytes), size));
}

void FuzzFolder::write(std::string_view name, std::string_view text) {
    const std::filesystem::path file = path() / name;
    std::error_code ec;
    // For "levels/patterns.json" this makes "levels" first; an error here surfaces when fopen
    // fails.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    // Buffered bytes may reach the file only in fclose, so its result counts too.
    if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0) {
        std::perror("jetpurr fuzz: cannot write a scratch file");
        std::abort();
    }
}

void FuzzFolder::clear() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path(), ec)) {
        std::filesystem::remove_all(entry.path(), ec);
    }
}

void FuzzFolder::silenceLog() {
    static DiscardingSink sink;
    Log::setSink(&sink);
}

} // namespace jp::fuzz
