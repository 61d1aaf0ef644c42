#include "app/GameContent.h"

#include "cats/CatRoster.h"
#include "pickups/LevelContent.h"

namespace jp {

std::vector<std::string> GameContent::load(const std::filesystem::path& folder) {
    // Both are checked even when the first has faults, so one run lists them all.
    std::vector<std::string> faults = CatRoster::current().load(folder);
    std::vector<std::string> levelFaults = LevelContent::current().load(folder);
    faults.insert(faults.end(), levelFaults.begin(), levelFaults.end());
    return faults;
}

} // namespace jp
