#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "pickups/CoinPatternSpawner.h"
#include "pickups/CoinPatterns.h"
#include "pickups/Collectables.h"
#include "pickups/Level.h"
#include "pickups/LevelContent.h"
#include "pickups/PatternDefinition.h"
#include "pickups/RandomCoinPattern.h"
#include "player/PlayerCatController.h"
#include "platform/base/Ref.h"
#include "platform/scene/SceneObject.h"
#include "scenes/GameSceneFixture.h"

namespace jp {
namespace {

// A whole game with the shipped levels, played by a cat that flies to every gem it
// sees: the order in which the definitions' patterns come is the one a player meets.
class GameSceneProgressionTest : public test::GameSceneFixture, public ::testing::Test {
protected:
    // The nearest gem still ahead of the cat, or the middle of the gap.
    float targetHeight() {
        const float catX = cat().transform().position().x;
        float bestX = 1e9f;
        float y = (state().topCollider + state().bottomCollider) * 0.5f;
        for (Collectables* pickup : engine().scene().findComponents<Collectables>()) {
            const SceneObject& object = pickup->sceneObject();
            if (object.isDestroying() || object.tag() != "10coins") continue;
            const Vector3 at = object.transform().position();
            if (at.x < catX - 0.2f || at.x >= bestX) continue;
            bestX = at.x;
            y = at.y;
        }
        return y;
    }

    // Index of the first pattern of the definition that holds a gem; -1 when none does.
    static int gemPatternOf(const Level& level) {
        for (size_t i = 0; i < level.patternNames.size(); ++i) {
            const auto pattern = Engine::current().owned<LevelContent>().findPattern(level.patternNames[i]);
            if (!pattern) continue;
            for (const auto& pickup : pattern->pickups) {
                if (pickup.kind == PickupKind::gem) return static_cast<int>(i);
            }
        }
        return -1;
    }

    // How many of `spawned` from `from` on follow the definition's own order.
    static size_t matchingRun(const std::vector<std::string>& spawned, size_t from, const Level& level) {
        size_t n = 0;
        while (from + n < spawned.size() && n < level.patternNames.size() &&
               spawned[from + n] == level.patternNames[n]) {
            ++n;
        }
        return n;
    }
};

TEST_F(GameSceneProgressionTest, AGameTakingEveryGemPlaysTheGentleDefinitionsInOrder) {
    // A player past the tutorial, which plays only its own definition.
    store().setString("tutorialCompleted", "true");
    ASSERT_TRUE(open());
    const auto& levels = Engine::current().owned<LevelContent>().levels();
    ASSERT_GE(levels.size(), LevelContent::minimumLevels);
    const int firstGem = gemPatternOf(*levels[0]);
    const int secondGem = gemPatternOf(*levels[1]);
    ASSERT_GE(firstGem, 0) << "level_0 holds no gem";
    ASSERT_GE(secondGem, 0) << "level_1 holds no gem";

    startHoveringGame(true);
    SceneObject& spawner = state().coinPatternSpawner->sceneObject();
    std::vector<Ref<SceneObject>> seen;
    std::vector<std::string> spawned; // pattern names (a bank's own name), in order
    int gemsAtEnd = 0;
    for (int frame = 0; frame < 60 * 90 && spawned.size() < 30; ++frame) {
        // Level-ups raise the vertical speed; this cat goes only where it is sent.
        state().ySpeedIncrement = 0.0f;
        state().playerPositionY = targetHeight();
        stepKeepingFuel(1);
        ASSERT_TRUE(state().gameOn) << "the cat was caught in frame " << frame;
        for (size_t i = 0; i < spawner.childCount(); ++i) {
            SceneObject& child = spawner.child(i);
            if (!child.getComponent<CoinPatterns>() && !child.getComponent<RandomCoinPattern>()) continue;
            const Ref<SceneObject> ref(child);
            if (std::find(seen.begin(), seen.end(), ref) != seen.end()) continue;
            seen.push_back(ref);
            spawned.push_back(child.name());
        }
        gemsAtEnd = state().gemsCollected;
    }
    // The test means something only if the cat took the gems of both definitions.
    ASSERT_GE(gemsAtEnd, 2);

    const size_t inFirst = matchingRun(spawned, 0, *levels[0]);
    const size_t inSecond = matchingRun(spawned, inFirst, *levels[1]);
    std::string order;
    for (const std::string& name : spawned) order += name + " ";
    SCOPED_TRACE("spawned: " + order);
    // Each gentle definition plays from its start at least up to its gem, whose level-up
    // then moves the spawner on to the next definition.
    EXPECT_GT(inFirst, static_cast<size_t>(firstGem));
    EXPECT_GT(inSecond, static_cast<size_t>(secondGem));
    EXPECT_LT(inFirst + inSecond, spawned.size());
}

} // namespace
} // namespace jp
