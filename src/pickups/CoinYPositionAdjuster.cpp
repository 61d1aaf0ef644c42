/*
 * Turns each pickup's height percentage into a world height between the jaws, either set at once
 * or reached by a short slide. start registers the placer, takes over the pattern's list, places
 * it and only then enables the pickups; later placements come through CoinPositionManagerManager.
 * The slides are rationed by coinWarpBouncer, which lives in the GameState and so is shared by all
 * patterns.
 */
#include "pickups/CoinYPositionAdjuster.h"

#include <string>

#include "easing/Easing.h"
#include "pickups/CoinPositionManagerManager.h"
#include "pickups/Collectables.h"
#include "platform/base/Assert.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "state/GameState.h"

namespace jp {

namespace {

// The warp's opening slide: half a second, and 60 frames' worth of scrolling leftwards.
constexpr float slideSeconds = 0.5f;
constexpr float slideFrames = 60.0f;

bool isPlaceable(const Ref<Collectables>& pickup) {
    return pickup && !pickup->sceneObject().isDestroying();
}

} // namespace

void CoinYPositionAdjuster::start() {
    CoinPositionManagerManager::addNewManager(*state, *this);
    coinPattern = sceneObject().getComponent<CoinPatterns>();
    JP_ASSERT(coinPattern, "CoinYPositionAdjuster: put it on a pattern root, next to its CoinPatterns");
    coinPatternLayout = coinPattern->coinsInPattern;
    updateCoinYPos();
    coinPattern->enablePlacedPickups();
}

void CoinYPositionAdjuster::onDestroy() { CoinPositionManagerManager::removeManager(*state, *this); }

void CoinYPositionAdjuster::updateCoinYPos() {
    // The placer is registered before it has its list, so a call without one does nothing.
    if (!coinPatternLayout) return;
    targetPatternSize = state->topCollider - 2.0f * distanceFromJaws - state->bottomCollider;
    const int lastSliding = static_cast<int>(coinPatternLayout->size()) - 1;
    for (const Ref<Collectables>& pickup : *coinPatternLayout) {
        if (!isPlaceable(pickup)) continue;
        Transform& place = pickup->transform();
        const Vector3 world = place.position();
        currentVector = {world.x, world.y};
        currentYPPos = world.y;
        // With the jaws at 4 and -4 the band is 6 high; a pickup at 50 gets 3 - 4 + 1 = 0.
        targetYPos = targetPatternSize / 100.0f * pickup->percentageOfHeightInPattern +
                     state->bottomCollider + distanceFromJaws;

        // From a counter of 0, a list of 10 slides nine pickups and sets the tenth directly.
        if (state->coinWarpBouncer < lastSliding) {
            ++state->coinWarpBouncer;
            Log::info("boucer: " + std::to_string(state->coinWarpBouncer));
            newVector = {world.x + state->gameXSpeed * -slideFrames, targetYPos};
            const Ref<SceneObject> target(pickup->sceneObject());
            const float z = world.z;
            // The ease outlives this call, so it holds a Ref and stops moving a pickup destroyed
            // in mid-slide.
            Easing::EaseVector(currentVector, newVector, slideSeconds, Ease::Linear, [target, z](Vector2 v) {
                if (SceneObject* moved = target.get()) moved->transform().setPosition({v.x, v.y, z});
            });
        } else if (currentYPPos != targetYPos) {
            newVector = {world.x, targetYPos};
            place.setPosition({world.x, targetYPos, world.z});
        }
    }
}

} // namespace jp
