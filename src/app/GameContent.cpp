#include "app/GameContent.h"

#include "app/GameTexts.h"

#include "roster/CatRoster.h"
#include "pickups/LevelContent.h"
#include "economy/ShopCatalogue.h"
#include "platform/content/Translations.h"
#include "platform/engine/Engine.h"
#include "profile/PlayerProfileData.h"

namespace jp {

std::vector<std::string> GameContent::load(Engine& engine, const std::filesystem::path& folder,
                                           PlayerProfileData* profile) {
    CatRoster& roster = engine.owned<CatRoster>();
    ShopCatalogue& shop = engine.owned<ShopCatalogue>();
    // Every file is checked even when an earlier one has faults, so one run lists them all.
    std::vector<std::string> faults = roster.load(folder);
    if (faults.empty() && profile) profile->restoreSavedState(roster);
    // The house adverts name cats: checked against the roster only when it loaded.
    const CatRoster* cats = faults.empty() ? &roster : nullptr;
    std::vector<std::string> levelFaults = engine.owned<LevelContent>().load(folder);
    std::vector<std::string> shopFaults = shop.load(folder, cats);
    faults.insert(faults.end(), levelFaults.begin(), levelFaults.end());
    faults.insert(faults.end(), shopFaults.begin(), shopFaults.end());
    // The tables hold the roster's and the catalogue's texts: against a roster or a
    // catalogue that did not load, every one of those would read as a fault of its own.
    if (faults.empty()) faults = engine.owned<Translations>().load(folder, GameTexts::all(roster, shop));
    return faults;
}

} // namespace jp
