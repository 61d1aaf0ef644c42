/*
 * Centres a coin pattern between the jaws by moving its root. start() finds the pattern, registers
 * this placer and does the first placement; updatePosToCentre can be called again whenever the jaw
 * edges have changed.
 */
#include "pickups/StickCoinsToCentre.h"

#include "pickups/CoinPatterns.h"
#include "pickups/CoinPositionManagerManager.h"
#include "platform/scene/SceneObject.h"
#include "state/GameState.h"

namespace jp {

void StickCoinsToCentre::start() {
    theCoinPattern = sceneObject().getComponent<CoinPatterns>();
    CoinPositionManagerManager::addNewCentreManager(*state, *this);
    updatePosToCentre();
    // Comes after the move, so the pickups are enabled at their final place.
    if (CoinPatterns* pattern = theCoinPattern.get()) pattern->enablePlacedPickups();
}

void StickCoinsToCentre::onDestroy() { CoinPositionManagerManager::removeCentreManager(*state, *this); }

void StickCoinsToCentre::updatePosToCentre() {
    CoinPatterns* pattern = theCoinPattern.get();
    if (!pattern) return;
    Transform& root = pattern->transform();
    const Vector3 at = root.position();
    // With the jaws at -4 and 6 the middle is 1; a pattern 2 high gets its root at 0 and spans 0
    // to 2.
    centreTargetY = state->bottomCollider +
                    (state->topCollider - state->bottomCollider) * 0.5f -
                    pattern->patternHeight * 0.5f;
    targetVector = {at.x, centreTargetY};
    root.setPosition({at.x, centreTargetY, at.z});
}

} // namespace jp
