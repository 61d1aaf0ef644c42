#pragma once

#include <memory>

#include "pickups/CoinPatterns.h"
#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/base/Vector2.h"

namespace jp {

class GameState;

// The placer that maps each pickup of its pattern into the band between the jaws (1.0
// clear of each), by the pickup's height percentage: 0 on the band's lower edge, 100
// on its upper edge. On the pattern root, next to its CoinPatterns. During the opening
// of a coin warp the first pickups walked slide to their places instead of jumping.
class CoinYPositionAdjuster : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    // World units kept clear of each jaw.
    static constexpr float distanceFromJaws = 1.0f;

    // The pattern's coinsInPattern: the same list object.
    std::shared_ptr<CollectablesList> coinPatternLayout;
    Ref<CoinPatterns> coinPattern;
    // The band's height, recomputed at every placement (negative once the jaws are
    // closer than 2.0: the pickups then spread downwards from the lower margin).
    float targetPatternSize = 0.0f;
    // Working values of the last placement.
    Vector2 currentVector{};
    Vector2 newVector{};
    float currentYPPos = 0.0f;
    float targetYPos = 0.0f;

    // Registers, places the pattern and enables its pickups' colliders.
    void start() override;
    void onDestroy() override;

    // Places every listed pickup for the current jaw edges.
    void updateCoinYPos();
};

} // namespace jp
