/*
 * Chooses, places and counts the coin patterns. Spawn() takes a template from the current
 * definition, puts a copy at the right edge, hands it the game state and moves the counters on.
 * The placed CoinPatterns calls Spawn() again through the state once it has scrolled in, which
 * keeps the chain going. currentScenario, patternNo and timesPatternRepeated carry the position
 * from one call to the next.
 */
#include "pickups/CoinPatternSpawner.h"

#include <string>

#include "pickups/Level.h"
#include "pickups/PatternStateWiring.h"
#include "platform/base/Assert.h"
#include "platform/input/Input.h"
#include "platform/base/Log.h"
#include "platform/scene/Random.h"
#include "platform/base/Vector3.h"
#include "platform/scene/SceneObject.h"
#include "state/GameState.h"

namespace jp {

void CoinPatternSpawner::start() {
    halfScreenWidth = state->cameraWidth;
    debugPatternNo = 0;
}

void CoinPatternSpawner::update() {
    if (state->developmentKeysEnabled && Input::getKeyDown(Key::C)) {
        Log::info("Spawning C");
        // The same path as a regular spawn, so the key also moves the sequence on.
        Spawn();
    }
}

void CoinPatternSpawner::Spawn() {
    // Repeated at every spawn, which undoes any other choice by moveToNextDefinition() while the
    // tutorial runs.
    if (!useDebugPattern && state->showTutorial) currentScenario = 2;
    JP_ASSERT(currentScenario >= 0 && static_cast<size_t>(currentScenario) < levels.size(),
              "CoinPatternSpawner: the scene builder gave the spawner too few level definitions");
    if (useDebugPattern) {
        JP_ASSERT(DebugLevel && !DebugLevel->patterns.empty(),
                  "CoinPatternSpawner: test mode needs a DebugLevel with patterns");
        const size_t index = static_cast<size_t>(debugPatternNo);
        patternToSpawn = DebugLevel->patterns[index];
        const bool named = index < DebugLevel->patternNames.size();
        Log::info("SPAWNING " + (named ? DebugLevel->patternNames[index] : std::string()));
        ++debugPatternNo;
        // With three patterns, playing index 2 raises the number to 3, which is above 2 and goes
        // back to 0. The list is asserted non-empty above, as size() - 1 would wrap for an empty
        // one.
        if (static_cast<size_t>(debugPatternNo) > DebugLevel->patterns.size() - 1) {
            debugPatternNo = 0;
            Log::warning("resetting");
        }
    } else {
        const Level& level = *levels[static_cast<size_t>(currentScenario)];
        JP_ASSERT(static_cast<size_t>(patternNo) < level.patterns.size(),
                  "CoinPatternSpawner: a level definition without patterns");
        patternToSpawn = level.patterns[static_cast<size_t>(patternNo)];
        ++patternNo;
    }

    // Halfway between the colliders: a bottom of -4 and a top of 2 give -4 + 6 * 0.5 = -1.
    spawnLocation = {halfScreenWidth,
                     state->bottomCollider +
                         (state->topCollider - state->bottomCollider) * 0.5f};
    SceneObject* placed =
        instantiate(patternToSpawn, Vector3{spawnLocation.x, spawnLocation.y, 0.0f}, 0.0f, &sceneObject());
    if (placed) PatternStateWiring::giveState(*placed, *state);

    const Level& played = *levels[static_cast<size_t>(currentScenario)];
    // Goes on only after the definition's last pattern. Test mode does not advance patternNo.
    if (static_cast<size_t>(patternNo) != played.patterns.size()) return;
    if (played.maxLoop == 0) Log::warning("max Loop not set for " + played.name);
    // With maxLoop 3 the counter sends the passes at 0 and 1 back to the start; at 2 the
    // definition is finished.
    if (timesPatternRepeated < played.maxLoop - 1) {
        patternNo = 0;
        ++timesPatternRepeated;
    } else {
        timesPatternRepeated = 0;
        moveToNextDefinition();
    }
}

void CoinPatternSpawner::moveToNextDefinition() {
    patternNo = 0;
    if (currentScenario < 1) {
        ++currentScenario;
        return;
    }
    // With fewer than four definitions the pool of 2.. could hold only the current one.
    JP_ASSERT(levels.size() >= 4, "CoinPatternSpawner: the random pool needs at least four level definitions");
    const int count = static_cast<int>(levels.size());
    // Draws until the index differs: with five definitions and 3 current, the result is 2 or 4.
    int next = currentScenario;
    while (next == currentScenario) next = Random::range(2, count);
    currentScenario = next;
}

Routine CoinPatternSpawner::slidePrisonInAfterTime(float t) {
    co_await waitSeconds(t);
    Log::info("no prison no more");
}

} // namespace jp
