#pragma once

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/engine/Template.h"

namespace jp {

class GameState;

// A placeholder pickup inside a pattern that becomes one power coin when it starts: a
// uniformly random kind, or always the current cat's own kind when the cat's ability
// is `chance`. The coin takes the placeholder's place (position, parent, entry in the
// pattern's coinsInPattern, height percentage) and the placeholder is removed.
class RandomPowerCoin : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    // Scene data: the seven power-coin templates; PowerCoinType k stands at index k - 1.
    std::vector<Template> PowerCoins;
    // Shows whoever fills PowerCoins the order it must have.
    std::string ShieldTenSlowSpeedMagnetFreezeWarp = "shield, gem, slow, speed, magnet, freeze, warp";
    // Authoring data: this placeholder's index in its pattern's coinsInPattern.
    int coinsInPatternArrayIndex = 0;
    // Authoring data: the placeholder's own height percentage (0..100).
    float percentageOfHeightInPattern = 0.0f;
    // Set when it starts: the coin placed.
    Ref<SceneObject> spawnedCoin;

    void start() override;

    // The placeholder's index in its pattern's coinsInPattern (the first entry holding
    // its own Collectables), or 9999 when it is not listed or has no pattern.
    int getArrayIndex() const;
};

} // namespace jp
