#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/GameController.h"
#include "pickups/CoinPatterns.h"
#include "pickups/Collectables.h"
#include "platform/Ref.h"
#include "scenes/GameSceneFixture.h"

namespace jp {
namespace {

class GameScenePatternsTest : public test::GameSceneFixture, public ::testing::Test {
protected:
    // Every live pattern that holds pickups (a random bank's placeholder holds none).
    std::vector<Ref<CoinPatterns>> livePatterns() {
        std::vector<Ref<CoinPatterns>> found;
        for (CoinPatterns* pattern : engine().scene().findComponents<CoinPatterns>()) {
            const SceneObject& root = pattern->sceneObject();
            if (root.isDestroying() || root.getComponentsInChildren<Collectables>().empty()) continue;
            found.emplace_back(pattern);
        }
        return found;
    }
    static bool contains(const std::vector<Ref<CoinPatterns>>& list, const Ref<CoinPatterns>& pattern) {
        return std::find(list.begin(), list.end(), pattern) != list.end();
    }
};

TEST_F(GameScenePatternsTest, PatternsChainPlaceBetweenTheJawsAndLeave) {
    ASSERT_TRUE(open());
    startHoveringGame(false);
    // Nothing before the first spawn, 0.1 seconds after the reset.
    EXPECT_TRUE(livePatterns().empty());
    ASSERT_TRUE(stepUntil([this] { return !livePatterns().empty(); }, 10));
    const Ref<CoinPatterns> first = livePatterns().front();
    EXPECT_NEAR(first->transform().position().x, GameController::cameraWidth, 0.1f);

    std::vector<Ref<CoinPatterns>> seen;
    std::vector<Ref<CoinPatterns>> starting; // seen for the first time in the last frame
    size_t mostAtOnce = 0;
    bool firstLeft = false;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        // A pattern starts in the frame after it was placed: by now its placer has put
        // every pickup it holds in the band 1 unit inside each jaw (at +-4 here).
        for (const Ref<CoinPatterns>& pattern : starting) {
            if (!pattern) continue;
            for (Collectables* pickup : pattern->sceneObject().getComponentsInChildren<Collectables>()) {
                const float y = pickup->transform().position().y;
                EXPECT_GE(y, GameController::bottomCollider + 1.0f - 1e-3f) << pattern->sceneObject().name();
                EXPECT_LE(y, GameController::topCollider - 1.0f + 1e-3f) << pattern->sceneObject().name();
            }
        }
        starting.clear();
        const std::vector<Ref<CoinPatterns>> live = livePatterns();
        mostAtOnce = std::max(mostAtOnce, live.size());
        for (const Ref<CoinPatterns>& pattern : live) {
            if (contains(seen, pattern)) continue;
            seen.push_back(pattern);
            starting.push_back(pattern);
        }
        if (!firstLeft && !first) {
            firstLeft = true;
            // Gone once off the screen on the left, with its successors on their way.
            EXPECT_FALSE(live.empty());
        }
        stepKeepingFuel(1);
    }
    EXPECT_TRUE(firstLeft);
    EXPECT_GT(seen.size(), 8u);
    // Each pattern asks for one successor: a handful at a time, never a flood.
    EXPECT_LE(mostAtOnce, 4u);
    EXPECT_EQ(log().count(LogLevel::Error), 0u);
}

TEST_F(GameScenePatternsTest, ANewGameRemovesThePatternsOfTheLastOne) {
    ASSERT_TRUE(open());
    startHoveringGame(false);
    stepKeepingFuel(120);
    ASSERT_FALSE(livePatterns().empty());
    const Ref<CoinPatterns> old = livePatterns().front();
    game().GameOver();
    step(70);
    pressEnter();
    step();
    EXPECT_FALSE(old);
}

} // namespace
} // namespace jp
