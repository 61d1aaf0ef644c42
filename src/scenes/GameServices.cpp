/*
 * Gathers the scenes' services: four are looked up in the engine by type, so they must be loaded
 * there first; none is copied.
 */
#include "scenes/GameServices.h"

#include "roster/CatRoster.h"
#include "economy/ShopCatalogue.h"
#include "pickups/LevelContent.h"
#include "platform/content/Translations.h"
#include "platform/engine/Engine.h"

namespace jp {

GameServices GameServices::of(Engine& engine, AdService& adverts, PlayerProfileData& profile) {
    return {engine.owned<CatRoster>(), engine.owned<ShopCatalogue>(), engine.owned<LevelContent>(), adverts,
            engine.owned<Translations>(), profile};
}

} // namespace jp
