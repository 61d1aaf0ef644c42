#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/base/Vector2.h"

namespace jp {

class CoinPatterns;
class GameState;

// The placer that keeps a whole pattern a set distance from one jaw: hanging below the
// top jaw, or standing on the bottom one. The root is the pattern's lower edge.
class StickCoinsToJaws : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    // The distance given to a placer authored with 0 (unset).
    static constexpr float INIT_distanceFromJaws = 1.0f;

    // Scene data: world units between the jaw's inner edge and the pattern.
    float distanceFromJaws = 0.0f;
    // Scene data: true sticks below the top jaw, false above the bottom jaw.
    bool topjaw = false;
    Ref<CoinPatterns> theCoinPattern;
    // The last placement of the root.
    Vector2 targetPos{};

    // Registers, fills an unset distance, places the pattern and enables its pickups'
    // colliders.
    void start() override;
    void onDestroy() override;

    // Moves the root to its place for the current jaw edges, if the pattern still exists.
    void updatePosToJaw();
};

} // namespace jp
