/*
 * Swaps a placeholder for a real power coin when it starts. The kind is settled first, then the
 * coin is built beside the placeholder, given the game state and written over the placeholder's
 * entry in the pattern. The placeholder is destroyed last, because its position, parent and
 * pattern are needed until then. The list index it uses is found earlier, while the pattern is
 * being built.
 */
#include "pickups/RandomPowerCoin.h"

#include <string>

#include "roster/CatEntry.h"
#include "pickups/CoinPatterns.h"
#include "pickups/Collectables.h"
#include "pickups/PatternStateWiring.h"
#include "platform/base/Log.h"
#include "platform/scene/Random.h"
#include "state/GameState.h"

namespace jp {

namespace {

// Far above the 256 pickups a pattern may hold, so the range check in start() skips the list
// update for it.
constexpr int notListed = 9999;

bool isPowerKind(PowerCoinType power) {
    const int k = static_cast<int>(power);
    return k >= 1 && k <= 7;
}

} // namespace

void RandomPowerCoin::start() {
    // Wherever the pattern sits (one picked from a random bank sits at the top level),
    // the cat's ability holds.
    const CatEntry* cat = state->currentCat.get();

    const int choices = static_cast<int>(PowerCoins.size());
    int index = 0;
    // A chance cat of kind 4 takes index 3 without a draw. If its kind lies outside 1 to 7, the
    // coin is drawn at random and a warning is logged.
    if (cat && cat->enchanceType == PowerEnhanceType::chance && isPowerKind(cat->power)) {
        index = static_cast<int>(cat->power) - 1;
    } else {
        index = Random::range(0, choices);
        if (cat && cat->enchanceType == PowerEnhanceType::chance) {
            Log::warning("no chance boost for " + std::string(powerCoinTypeName(cat->power)) + " coin");
        }
    }
    // Also catches an empty list: choices is then 0 and no index can pass.
    if (index < 0 || index >= choices) {
        Log::error("RandomPowerCoin: no power coin template " + std::to_string(index) + " on " +
                   sceneObject().name());
        sceneObject().destroy();
        return;
    }

    SceneObject* coin = instantiate(PowerCoins[static_cast<size_t>(index)], transform().position(), 0.0f,
                                    sceneObject().parent());
    spawnedCoin = coin;
    if (coin) PatternStateWiring::giveState(*coin, *state);
    Collectables* pickup = coin ? coin->getComponent<Collectables>() : nullptr;
    if (pickup) {
        pickup->percentageOfHeightInPattern = percentageOfHeightInPattern;
        CoinPatterns* pattern = sceneObject().getComponentInParent<CoinPatterns>();
        if (pattern && coinsInPatternArrayIndex >= 0 &&
            static_cast<size_t>(coinsInPatternArrayIndex) < pattern->coinsInPattern->size()) {
            (*pattern->coinsInPattern)[static_cast<size_t>(coinsInPatternArrayIndex)] = pickup;
        }
        // The pattern has been placed by now: the coin stands where the placeholder was.
        if (pattern) pattern->enablePlacedPickups();
    }
    sceneObject().destroy();
}

int RandomPowerCoin::getArrayIndex() const {
    const CoinPatterns* pattern = sceneObject().getComponentInParent<CoinPatterns>();
    const Collectables* own = sceneObject().getComponent<Collectables>();
    if (!pattern || !own) return notListed;
    const CollectablesList& list = *pattern->coinsInPattern;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == own) return static_cast<int>(i);
    }
    return notListed;
}

} // namespace jp
