#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/base/Vector2.h"

namespace jp {

class CoinPatterns;
class GameState;

// The placer that centres a whole pattern between the jaws. The root is the pattern's
// lower edge.
class StickCoinsToCentre : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    Ref<CoinPatterns> theCoinPattern;
    // The last placement of the root.
    float centreTargetY = 0.0f;
    Vector2 targetVector{};

    // Registers, places the pattern and enables its pickups' colliders.
    void start() override;
    void onDestroy() override;

    // Moves the root to its place for the current jaw edges, if the pattern still exists.
    void updatePosToCentre();
};

} // namespace jp
