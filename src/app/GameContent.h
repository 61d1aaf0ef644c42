#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace jp {

// All the authored data the game reads at start, from one content folder: the cat
// roster, the level definitions with their coin patterns, the shop's catalogue and the
// translations of every text the game shows.
// Loading validates everything and installs what loaded for the scenes of the current
// engine (its roster, the spawner's levels and the catalogue).
class GameContent {
public:
    // Loads and validates every content file of `folder`; returns one
    // "file: line: what is wrong" per fault, empty when the content is clean. With
    // faults the game must not start (--check-content reports them and stops).
    static std::vector<std::string> load(const std::filesystem::path& folder);
};

} // namespace jp
