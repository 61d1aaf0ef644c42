#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace jp {

class Engine;
class PlayerProfileData;

// All the authored data the game reads at start, from one content folder: the cat
// roster, the level definitions with their coin patterns, the shop's catalogue and the
// translations of every text the game shows.
// Loading validates everything and installs what loaded for the scenes of one engine
// (its roster, the spawner's levels, the catalogue and the translations).
class GameContent {
public:
    // Loads and validates every content file of `folder` into `engine`; returns one
    // "file: line: what is wrong" per fault, empty when the content is clean. With
    // faults the game must not start (--check-content reports them and stops). A roster
    // that loads takes back what `profile` keeps of its cats (nullptr: no profile open).
    static std::vector<std::string> load(Engine& engine, const std::filesystem::path& folder,
                                         PlayerProfileData* profile);
};

} // namespace jp
