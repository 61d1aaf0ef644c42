/*
 * Sets GameController's static values one by one to fixed starting values, so that a test does not
 * depend on what ran before it. Pointers are only cleared and nothing is freed, since what they
 * pointed to is not owned here.
 */
#include "support/SharedGameValues.h"

#include "core/GameController.h"

namespace jp::test {

void resetSharedGameValues() {
    using G = GameController;
    G::cameraWidth = G::cameraHeight = 0.0f;
    G::screenHeight = G::screenWidth = 0;
    G::topCollider = G::topColliderTarget = G::bottomCollider = G::bottomColliderTarget = 0.0f;
    G::topColliderMoving = G::bottomColliderMoving = G::jawsOpening = false;
    G::playerPositionX = G::playerPositionY = 0.0f;
    G::shieldStrength = 0;
    G::gameXSpeed = 0.0f;
    // Not everything starts at zero: these two flags start true, and coinWarpBouncer and the speed
    // increments below have starting numbers of their own.
    G::movingDown = true;
    G::gameOn = true;
    G::score = G::gameLevel = 0;
    G::scoreNumber = nullptr;
    G::coinsCollectedDisplay = G::gemsCollectedDisplay = G::infCollectedDisplay = nullptr;
    G::coinPatternSpawner = nullptr;
    G::coinsCollected = G::gemsCollected = 0;
    G::keysNeededToLevelUp = 0;
    G::coinWarpBouncer = 9999;
    G::yMovementSpeed = G::xMovementSpeed = 0.0f;
    // The chain sets the START_ value first and then the working one, so both hold 3.
    G::ySpeedIncrement = G::START_ySpeedIncrement = 3.0f;
    G::xSpeedIncrement = G::START_xSpeedIncrement = 3.0f;
    G::gameSpeedModifier = 0.0f;
    G::gamespeedChange = {};
    G::destroyingJaws = false;
    G::waitingForFirstTap = false;
    G::developmentKeysEnabled = false;
}

} // namespace jp::test
