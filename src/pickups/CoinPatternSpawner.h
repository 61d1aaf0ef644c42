#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/engine/Template.h"
#include "platform/base/Vector2.h"

namespace jp {

class GameState;
class Level;

// Places one coin pattern at a time at the right edge of the screen, halfway between
// the jaws, taking the current level definition's patterns in order. A definition is
// played through `maxLoop` times, then the spawner moves on: definition 0, then 1, then
// random ones from index 2 up, never the same twice in a row. While the tutorial runs
// every spawn comes from definition 2. Lives on the GameController's object, which
// keeps it in the state's coinPatternSpawner; patterns become its children.
class CoinPatternSpawner : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    // Scene data: every level definition. 0 starts each game, 1 follows, 2 is the
    // tutorial's; 2 and up form the random pool. At least four.
    std::vector<std::shared_ptr<Level>> levels;
    int currentScenario = 0;      // index into levels; 0 after each per-game reset
    int patternNo = 0;            // next pattern of the current definition
    int timesPatternRepeated = 0; // passes already played; a new game keeps it
    // Test mode: play DebugLevel's patterns round and round instead.
    bool useDebugPattern = false;
    std::shared_ptr<Level> DebugLevel;
    int debugPatternNo = 0; // 0 when the spawner starts
    // World x at which patterns are placed: the state's cameraWidth at start.
    float halfScreenWidth = 0.0f;
    // The last choice and place, for inspection.
    Template patternToSpawn;
    Vector2 spawnLocation{};

    // Takes cameraWidth (GameController has set it by then) and resets the test mode.
    void start() override;
    // The development key "c" spawns at once (only with development keys enabled).
    void update() override;

    // Places the next pattern (a copy of its template, a child of this object) and
    // moves the definition on when it has been played through.
    void Spawn();
    // Switches to the next definition (see the class comment) from its first pattern.
    // The repeat counter is left alone.
    void moveToNextDefinition();
    // Waits t seconds, then only logs "no prison no more"; nothing starts it.
    Routine slidePrisonInAfterTime(float t);
};

} // namespace jp
