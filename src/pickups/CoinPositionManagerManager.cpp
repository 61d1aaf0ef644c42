#include "pickups/CoinPositionManagerManager.h"

#include <algorithm>

#include "pickups/CoinYPositionAdjuster.h"
#include "pickups/StickCoinsToCentre.h"
#include "pickups/StickCoinsToJaws.h"
#include "platform/scene/SceneObject.h"

namespace jp {

std::vector<Ref<CoinYPositionAdjuster>> CoinPositionManagerManager::yPosManagers;
std::vector<Ref<StickCoinsToJaws>> CoinPositionManagerManager::jawStickPosManagers;
std::vector<Ref<StickCoinsToCentre>> CoinPositionManagerManager::centreStickPosManagers;

namespace {

template <class Placer>
void removeFrom(std::vector<Ref<Placer>>& registry, const Placer& placer) {
    // Compared by identity, since the entry may already read as empty; entries that do
    // go with it.
    std::erase_if(registry, [&](const Ref<Placer>& entry) {
        return !entry || entry.handle() == placer.sceneObject().handle();
    });
}

} // namespace

void CoinPositionManagerManager::addNewManager(CoinYPositionAdjuster& yAdjuster) {
    yPosManagers.emplace_back(yAdjuster);
}

void CoinPositionManagerManager::addNewStickManager(StickCoinsToJaws& jawStickScript) {
    jawStickPosManagers.emplace_back(jawStickScript);
}

void CoinPositionManagerManager::addNewCentreManager(StickCoinsToCentre& centreStickScript) {
    centreStickPosManagers.emplace_back(centreStickScript);
}

void CoinPositionManagerManager::removeManager(const CoinYPositionAdjuster& yAdjuster) {
    removeFrom(yPosManagers, yAdjuster);
}

void CoinPositionManagerManager::removeStickManager(const StickCoinsToJaws& jawStickScript) {
    removeFrom(jawStickPosManagers, jawStickScript);
}

void CoinPositionManagerManager::removeCentreManager(const StickCoinsToCentre& centreStickScript) {
    removeFrom(centreStickPosManagers, centreStickScript);
}

void CoinPositionManagerManager::updateAllCoinPositions() {
    // By index: a placement starts eases, never placers, but keep the walk safe anyway.
    for (size_t i = 0; i < yPosManagers.size(); ++i) {
        if (CoinYPositionAdjuster* placer = yPosManagers[i].get()) placer->updateCoinYPos();
    }
    for (size_t i = 0; i < jawStickPosManagers.size(); ++i) {
        if (StickCoinsToJaws* placer = jawStickPosManagers[i].get()) placer->updatePosToJaw();
    }
    for (size_t i = 0; i < centreStickPosManagers.size(); ++i) {
        if (StickCoinsToCentre* placer = centreStickPosManagers[i].get()) placer->updatePosToCentre();
    }
}

} // namespace jp
