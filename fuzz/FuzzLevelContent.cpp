// The level loader: the game's own levels folder with one of its files replaced by the
// input. The first byte picks the file, in name order: level_0.json, level_1.json, ...,
// patterns.json.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzFolder.h"
#include "pickups/LevelContent.h"

namespace {

// The shipped files, copied into the scratch folder once.
std::vector<std::string> shippedNames() {
    std::vector<std::string> names;
    std::error_code ec;
    const std::filesystem::path shipped = std::filesystem::path(JETPURR_CONTENT_DIR) / "levels";
    for (const auto& entry : std::filesystem::directory_iterator(shipped, ec)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
    }
    // In name order, so that an input picks the same file on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

void restore(const std::string& name) {
    const std::filesystem::path levels = jp::fuzz::FuzzFolder::path() / "levels";
    std::error_code ec;
    std::filesystem::create_directories(levels, ec);
    std::filesystem::copy_file(std::filesystem::path(JETPURR_CONTENT_DIR) / "levels" / name, levels / name,
                               std::filesystem::copy_options::overwrite_existing, ec);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    jp::fuzz::FuzzFolder::silenceLog();
    for (const std::string& name : shippedNames()) restore(name);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const std::vector<std::string> names = shippedNames();
    if (names.empty()) __builtin_trap();
    const std::string& name = names[data[0] % names.size()];
    jp::fuzz::FuzzFolder::write("levels/" + name, data + 1, size - 1);
    jp::LevelContent content;
    const std::vector<std::string> errors = content.load(jp::fuzz::FuzzFolder::path());
    // A clean load holds what the spawner needs.
    if (errors.empty() && content.levels().size() < jp::LevelContent::minimumLevels) __builtin_trap();
    restore(name);
    return 0;
}
