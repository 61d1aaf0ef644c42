#include "pickups/StickCoinsToJaws.h"

#include "core/GameController.h"
#include "pickups/CoinPatterns.h"
#include "pickups/CoinPositionManagerManager.h"
#include "pickups/Collectables.h"
#include "platform/SceneObject.h"

namespace jp {

void StickCoinsToJaws::start() {
    CoinPositionManagerManager::addNewStickManager(*this);
    theCoinPattern = sceneObject().getComponent<CoinPatterns>();
    if (distanceFromJaws == 0.0f) distanceFromJaws = INIT_distanceFromJaws;
    updatePosToJaw();
    // The pickups come switched off so that nothing touches them before this placement.
    if (!theCoinPattern) return;
    for (const Ref<Collectables>& pickup : *theCoinPattern->coinsInPattern) {
        if (pickup) pickup->enableCollisions();
    }
}

void StickCoinsToJaws::onDestroy() { CoinPositionManagerManager::removeStickManager(*this); }

void StickCoinsToJaws::updatePosToJaw() {
    CoinPatterns* pattern = theCoinPattern.get();
    if (!pattern) return;
    Transform& root = pattern->transform();
    const Vector3 at = root.position();
    const float y = topjaw ? GameController::topCollider - distanceFromJaws - pattern->patternHeight
                           : GameController::bottomCollider + distanceFromJaws;
    targetPos = {at.x, y};
    root.setPosition({at.x, y, at.z});
}

} // namespace jp
