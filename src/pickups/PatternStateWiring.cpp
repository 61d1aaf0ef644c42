/*
 * Walks an object tree depth first and points the pattern pieces it finds at the same GameState. A
 * piece that an object lacks is skipped.
 */
#include "pickups/PatternStateWiring.h"

#include "pickups/CoinPatterns.h"
#include "pickups/CoinYPositionAdjuster.h"
#include "pickups/Collectables.h"
#include "pickups/RandomCoinPattern.h"
#include "pickups/RandomPowerCoin.h"
#include "pickups/StickCoinsToCentre.h"
#include "pickups/StickCoinsToJaws.h"
#include "platform/scene/SceneObject.h"

namespace jp {

namespace {

// T needs a state pointer that can be set from here. Just the address is stored, so the state must
// outlive the pieces.
template <class T>
void give(SceneObject& object, GameState& state) {
    if (T* piece = object.getComponent<T>()) piece->state = &state;
}

} // namespace

void PatternStateWiring::giveState(SceneObject& root, GameState& state) {
    give<CoinPatterns>(root, state);
    give<CoinYPositionAdjuster>(root, state);
    give<StickCoinsToJaws>(root, state);
    give<StickCoinsToCentre>(root, state);
    give<RandomCoinPattern>(root, state);
    give<Collectables>(root, state);
    give<RandomPowerCoin>(root, state);
    for (size_t i = 0; i < root.childCount(); ++i) giveState(root.child(i), state);
}

} // namespace jp
