// The pattern grids: the input's lines are the rows of one pattern (the first byte picks
// its placer and spacing), loaded through the level loader with four level files that
// play it. A grid that loads must fit the limits the loader promises.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzFolder.h"
#include "pickups/LevelContent.h"
#include "pickups/PatternDefinition.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    jp::fuzz::FuzzFolder::silenceLog();
    for (int i = 0; i < static_cast<int>(jp::LevelContent::minimumLevels); ++i) {
        jp::fuzz::FuzzFolder::write("levels/level_" + std::to_string(i) + ".json",
                                    R"({"maxLoop": 1, "patterns": ["fuzzed"]})");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static constexpr const char* placers[] = {"y", "jawTop", "jawBottom", "centre"};
    const uint8_t choice = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    nlohmann::json rows = nlohmann::json::array();
    size_t from = 0;
    while (from <= text.size()) {
        const size_t end = std::min(text.find('\n', from), text.size());
        // The grid's text reaches the loader as JSON strings: bytes that are not UTF-8
        // could not be written into the file, so they stand for themselves as '?'.
        std::string row(text.substr(from, end - from));
        for (char& c : row) {
            if (static_cast<unsigned char>(c) >= 0x80) c = '?';
        }
        rows.push_back(row);
        from = end + 1;
    }
    nlohmann::json pattern = {{"name", "fuzzed"}, {"placer", placers[choice & 3]}, {"grid", rows}};
    if (choice & 4) pattern["spacing"] = (choice >> 3) * 0.125;
    if (choice & 0x80) pattern["stretchXAxis"] = true;
    const nlohmann::json file = {{"patterns", nlohmann::json::array({pattern})}};
    jp::fuzz::FuzzFolder::write("levels/patterns.json", file.dump());

    jp::LevelContent content;
    const std::vector<std::string> errors = content.load(jp::fuzz::FuzzFolder::path());
    if (!errors.empty()) return 0;
    const auto loaded = content.findPattern("fuzzed");
    if (!loaded || loaded->pickups.size() > jp::LevelContent::maxPickups) __builtin_trap();
    for (const jp::PatternDefinition::Pickup& pickup : loaded->pickups) {
        const float share = pickup.percentageOfHeightInPattern;
        if (!(share >= 0.0f && share <= 100.0f) || pickup.position.y < 0.0f || pickup.position.x < 0.0f) {
            __builtin_trap();
        }
    }
    return 0;
}
