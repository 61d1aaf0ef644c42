#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/base/Vector2.h"

namespace jp {

class Collectables;
class GameState;

// The pickups of one pattern that take part in placement. Shared between the pattern
// and its y placer (the very same list), so that a power-coin placeholder replacing
// its own entry is seen by both. Entries may be empty or name destroyed pickups.
using CollectablesList = std::vector<Ref<Collectables>>;

// The behaviour on the root of every spawned pattern: spreads the pattern with the game
// speed when asked, scrolls it left with the world while a game runs, asks for exactly
// one successor once it has come far enough in, and removes itself (with its pickups)
// once it has left the screen on the left.
class CoinPatterns : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    // Scene data: the pickups that take part in placement, in authored order.
    std::shared_ptr<CollectablesList> coinsInPattern = std::make_shared<CollectablesList>();
    // Scene data: spread the pickups horizontally by the game speed at start.
    bool stretchXAxis = false;
    // Scene data: world units from the lowest to the highest pickup (for the placers).
    float patternHeight = 0.0f;
    // Computed at start: the largest world x of a pickup then.
    float patternWidth = 0.0f;
    // Computed at start: the root x below which the pattern is removed.
    float offScreenPos = 0.0f;
    float highestXPos = 0.0f;
    // The root's position as this behaviour moves it.
    Vector2 newPosition{};
    // The successor has been requested.
    bool hasSpawnedNew = false;
    // Kept for the data layout; nothing reads them.
    float patternHalfLength = 0.0f;
    bool isFinalPatternInLevel = false;
    float minX = 0.0f;
    float maxX = 0.0f;

    // Switches on the collider of every listed pickup: pickups are made with it off, so
    // that nothing touches them before they are in place. Skips empty entries and
    // pickups being destroyed. Every placer calls it once its placement is done (the y,
    // centre and jaw placers, and a power coin taking its placeholder's place).
    void enablePlacedPickups();

    // Stretches (when asked) and measures the pattern.
    void start() override;
    // Scrolls while the state says gameOn, requests the successor, leaves.
    void update() override;
};

} // namespace jp
