#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace jp::fuzz {

// A scratch folder for the targets whose code under test reads files: made once per
// process (in /dev/shm where there is one, so that millions of small writes stay in
// memory) and removed at exit.
class FuzzFolder {
public:
    // The process's folder, made on first use.
    static const std::filesystem::path& path();
    // Writes `bytes` to `name` inside the folder, replacing what was there.
    static void write(std::string_view name, const uint8_t* bytes, size_t size);
    static void write(std::string_view name, std::string_view text);
    // Removes everything inside the folder (not the folder).
    static void clear();
    // Drops the game's log lines: a malformed input is expected to be reported, and the
    // fuzzer's own output must stay readable.
    static void silenceLog();
};

} // namespace jp::fuzz
