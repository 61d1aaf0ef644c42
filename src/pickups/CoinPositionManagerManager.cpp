/*
 * Keeps three lists in the GameState, one for each kind of pattern placer, and runs the placement
 * of everything in them again on request. A placer such as CoinYPositionAdjuster appends itself in
 * its start and takes itself out in its onDestroy. The functions hold no state of their own, so
 * what they work on depends wholly on the GameState passed in.
 */
#include "pickups/CoinPositionManagerManager.h"

#include <algorithm>

#include "pickups/CoinYPositionAdjuster.h"
#include "pickups/StickCoinsToCentre.h"
#include "pickups/StickCoinsToJaws.h"
#include "platform/scene/SceneObject.h"
#include "state/GameState.h"

namespace jp {

namespace {

template <class Placer>
void removeFrom(std::vector<Ref<Placer>>& registry, const Placer& placer) {
    // Compared by identity, since the entry may already read as empty; entries that do
    // go with it.
    std::erase_if(registry, [&](const Ref<Placer>& entry) {
        // Every match goes, not just the first, and the entries that stay keep their registration
        // order.
        return !entry || entry.handle() == placer.sceneObject().handle();
    });
}

} // namespace

// Nothing checks for an entry already there: a placer added twice is placed twice in a walk,
// though one removal takes out both.
void CoinPositionManagerManager::addNewManager(GameState& state, CoinYPositionAdjuster& yAdjuster) {
    state.yPosManagers.emplace_back(yAdjuster);
}

void CoinPositionManagerManager::addNewStickManager(GameState& state, StickCoinsToJaws& jawStickScript) {
    state.jawStickPosManagers.emplace_back(jawStickScript);
}

void CoinPositionManagerManager::addNewCentreManager(GameState& state, StickCoinsToCentre& centreStickScript) {
    state.centreStickPosManagers.emplace_back(centreStickScript);
}

void CoinPositionManagerManager::removeManager(GameState& state, const CoinYPositionAdjuster& yAdjuster) {
    removeFrom(state.yPosManagers, yAdjuster);
}

void CoinPositionManagerManager::removeStickManager(GameState& state, const StickCoinsToJaws& jawStickScript) {
    removeFrom(state.jawStickPosManagers, jawStickScript);
}

void CoinPositionManagerManager::removeCentreManager(GameState& state, const StickCoinsToCentre& centreStickScript) {
    removeFrom(state.centreStickPosManagers, centreStickScript);
}

void CoinPositionManagerManager::updateAllCoinPositions(GameState& state) {
    // By index: a placement starts eases, never placers, but keep the walk safe anyway.
    for (size_t i = 0; i < state.yPosManagers.size(); ++i) {
        // An entry whose placer is gone is passed over here but stays listed until the next
        // removal from the same list.
        if (CoinYPositionAdjuster* placer = state.yPosManagers[i].get()) placer->updateCoinYPos();
    }
    for (size_t i = 0; i < state.jawStickPosManagers.size(); ++i) {
        if (StickCoinsToJaws* placer = state.jawStickPosManagers[i].get()) placer->updatePosToJaw();
    }
    for (size_t i = 0; i < state.centreStickPosManagers.size(); ++i) {
        if (StickCoinsToCentre* placer = state.centreStickPosManagers[i].get()) placer->updatePosToCentre();
    }
}

} // namespace jp
