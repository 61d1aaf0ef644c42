#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "pickups/CoinPatterns.h"
#include "pickups/Collectables.h"
#include "platform/physics/Collider.h"
#include "player/FuelMeter.h"
#include "platform/drawing/Camera.h"
#include "platform/input/Input.h"
#include "platform/base/Ref.h"
#include "platform/scene/Time.h"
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
    // The first pattern that is not in `known`, stepping (with fuel) until one comes.
    Ref<CoinPatterns> nextNewPattern(const std::vector<Ref<CoinPatterns>>& known, int limit) {
        Ref<CoinPatterns> found;
        stepUntil(
            [&] {
                fuel().completelyRefuel();
                for (const Ref<CoinPatterns>& pattern : livePatterns()) {
                    if (!contains(known, pattern)) found = pattern;
                }
                return static_cast<bool>(found);
            },
            limit);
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
    EXPECT_NEAR(first->transform().position().x, state().cameraWidth, 0.1f);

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
                EXPECT_GE(y, state().bottomCollider + 1.0f - 1e-3f) << pattern->sceneObject().name();
                EXPECT_LE(y, state().topCollider - 1.0f + 1e-3f) << pattern->sceneObject().name();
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

// Ways to reset a game twice within the 0.1 seconds before the first pattern comes.
struct QuickRestart {
    const char* name;
    std::function<void(test::GameSceneFixture&)> play;
};
void PrintTo(const QuickRestart& value, std::ostream* out) { *out << value.name; }

class GameSceneQuickRestartTest : public GameScenePatternsTest, public ::testing::WithParamInterface<QuickRestart> {};

TEST_P(GameSceneQuickRestartTest, OnlyOnePatternChainRuns) {
    state().developmentKeysEnabled = true;
    ASSERT_TRUE(open());
    GetParam().play(*this);
    ASSERT_TRUE(state().gameOn);
    state().ySpeedIncrement = 0.0f;
    component<CircleCollider>("Player Cat").setEnabled(false);

    // The first pattern takes well over half a second to ask for its successor: two
    // patterns within that time are two chains, each asking for its own successors.
    std::vector<Ref<CoinPatterns>> seen;
    for (int frame = 0; frame < 30; ++frame) {
        stepKeepingFuel(1);
        for (const Ref<CoinPatterns>& pattern : livePatterns()) {
            if (!contains(seen, pattern)) seen.push_back(pattern);
        }
    }
    EXPECT_EQ(seen.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GameSceneQuickRestartTest,
    ::testing::Values(
        // The scene's start asked for a pattern in frame 1; Enter starts a game in frame 2.
        QuickRestart{"EnterInFrameTwo", [](test::GameSceneFixture& s) { s.pressEnter(); }},
        // A game, then the development key "r" (a reset) three frames later.
        QuickRestart{"ResetKeySoonAfterPlay",
                     [](test::GameSceneFixture& s) {
                         s.step(30);
                         s.pressEnter();
                         s.step(2);
                         s.pressKey(Key::R);
                         s.step();
                     }}),
    [](const ::testing::TestParamInfo<QuickRestart>& tested) { return std::string(tested.param.name); });

TEST_F(GameScenePatternsTest, AfterTheGameAreaWidensNewPatternsComeInBeyondItsRightEdge) {
    ASSERT_TRUE(open());
    startHoveringGame(false);
    const Ref<CoinPatterns> first = nextNewPattern({}, 10);
    ASSERT_TRUE(first);

    // The window is widened to the widest game area it allows (3:4).
    engine().setScreenSize(1440, 1920);
    step();
    const Camera* view = Camera::main();
    ASSERT_NE(view, nullptr);
    const float rightEdge = view->viewBounds(Screen::width(), Screen::height()).max().x;
    ASSERT_NEAR(rightEdge, 4.5f, 1e-4f);
    EXPECT_NEAR(state().cameraWidth, rightEdge, 1e-4f);

    const Ref<CoinPatterns> next = nextNewPattern(livePatterns(), 60 * 20);
    ASSERT_TRUE(next);
    // Placed at the edge, it has scrolled at most one frame since.
    EXPECT_NEAR(next->transform().position().x, rightEdge, 0.1f);
    for (Collectables* pickup : next->sceneObject().getComponentsInChildren<Collectables>()) {
        EXPECT_GE(pickup->transform().position().x, rightEdge - 0.1f) << "a pickup comes in inside the edge";
    }
}

} // namespace
} // namespace jp
