/*
 * Places a coin pattern at a fixed distance from one jaw. start() registers the placer and settles
 * the distance before the first placement, and updatePosToJaw recomputes the root from the current
 * jaw edges on each call.
 */
#include "pickups/StickCoinsToJaws.h"

#include "pickups/CoinPatterns.h"
#include "pickups/CoinPositionManagerManager.h"
#include "platform/scene/SceneObject.h"
#include "state/GameState.h"

namespace jp {

void StickCoinsToJaws::start() {
    CoinPositionManagerManager::addNewStickManager(*state, *this);
    theCoinPattern = sceneObject().getComponent<CoinPatterns>();
    // Only an exact 0 counts as unset, so a distance of 0 cannot be authored.
    if (distanceFromJaws == 0.0f) distanceFromJaws = INIT_distanceFromJaws;
    updatePosToJaw();
    if (CoinPatterns* pattern = theCoinPattern.get()) pattern->enablePlacedPickups();
}

void StickCoinsToJaws::onDestroy() { CoinPositionManagerManager::removeStickManager(*state, *this); }

void StickCoinsToJaws::updatePosToJaw() {
    CoinPatterns* pattern = theCoinPattern.get();
    if (!pattern) return;
    Transform& root = pattern->transform();
    const Vector3 at = root.position();
    // The top case also subtracts the height because the root is the lower edge: jaw 5, distance 1
    // and height 2 give 2, with the upper edge at 4.
    const float y = topjaw ? state->topCollider - distanceFromJaws - pattern->patternHeight
                           : state->bottomCollider + distanceFromJaws;
    targetPos = {at.x, y};
    root.setPosition({at.x, y, at.z});
}

} // namespace jp
