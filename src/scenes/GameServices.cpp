#include "scenes/GameServices.h"

#include "cats/CatRoster.h"
#include "economy/ShopCatalogue.h"
#include "pickups/LevelContent.h"
#include "platform/content/Translations.h"
#include "platform/engine/Engine.h"

namespace jp {

GameServices GameServices::of(Engine& engine, AdService& adverts) {
    return {engine.owned<CatRoster>(), engine.owned<ShopCatalogue>(), engine.owned<LevelContent>(), adverts,
            engine.owned<Translations>()};
}

} // namespace jp
