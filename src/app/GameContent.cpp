#include "app/GameContent.h"

#include "cats/CatRoster.h"
#include "pickups/LevelContent.h"
#include "economy/ShopCatalogue.h"

namespace jp {

std::vector<std::string> GameContent::load(const std::filesystem::path& folder) {
    // Every file is checked even when an earlier one has faults, so one run lists them all.
    std::vector<std::string> faults = CatRoster::current().load(folder);
    // The house adverts name cats: checked against the roster only when it loaded.
    const CatRoster* cats = faults.empty() ? &CatRoster::current() : nullptr;
    std::vector<std::string> levelFaults = LevelContent::current().load(folder);
    std::vector<std::string> shopFaults = ShopCatalogue::current().load(folder, cats);
    faults.insert(faults.end(), levelFaults.begin(), levelFaults.end());
    faults.insert(faults.end(), shopFaults.begin(), shopFaults.end());
    return faults;
}

} // namespace jp
