#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Template.h"

namespace jp {

class Level;
class PatternDefinition;

// The level definitions and their coin patterns, read from the content folder's
// "levels" folder: "patterns.json" (every named pattern: grids of pickups and random
// banks, and the fuel a coin gives) and "level_0.json", "level_1.json", ... (each a
// maxLoop and a list of pattern names), numbered from 0 without gaps. The format is
// described in content/levels/README.md. The definitions live as long as this object (an
// engine's: as long as that engine) and the spawner shares them.
class LevelContent {
public:
    static constexpr std::string_view folderName = "levels";
    static constexpr std::string_view patternsFileName = "patterns.json";
    // The spawner needs definitions 0, 1 and 2 and a random pool of two or more.
    static constexpr size_t minimumLevels = 4;
    // A pattern fits the screen's height at the default spacing, spans a few screens at
    // most and holds as many pickups as a frame handles with ease.
    static constexpr size_t maxGridRows = 24;
    static constexpr size_t maxGridColumns = 64;
    static constexpr size_t maxPickups = 256;

    // Reads and checks <contentDir>/levels. Returns every problem as a
    // "file: line: what is wrong" line; empty on success. On success the definitions
    // replace this object's; on failure it is left as it was.
    std::vector<std::string> load(const std::filesystem::path& contentDir);

    // Every definition by index, for CoinPatternSpawner::levels.
    const std::vector<std::shared_ptr<Level>>& levels() const { return levels_; }
    // Every named pattern in file order.
    const std::vector<std::shared_ptr<const PatternDefinition>>& patterns() const { return patterns_; }
    // The named pattern, or nullptr.
    std::shared_ptr<const PatternDefinition> findPattern(std::string_view name) const;
    // The template of a named pattern (a layout or a random bank); empty for an
    // unknown name.
    Template patternTemplate(std::string_view name) const;
    // The fuel a coin puts in the tank (a full tank is 1).
    float coinFuel() const { return coinFuel_; }

private:
    std::vector<std::shared_ptr<Level>> levels_;
    std::vector<std::shared_ptr<const PatternDefinition>> patterns_;
    std::vector<Template> templates_; // patterns_[i]'s
    float coinFuel_ = 0.0f;
};

} // namespace jp
