#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/GameController.h"
#include "core/TutorialLinesDisplay.h"
#include "platform/scene/Scene.h"
#include "player/FuelMeter.h"
#include "scenes/GameSceneFixture.h"

namespace jp {
namespace {

// A new player who does what the guide lines show. Each tutorial tap draws a line where
// the jaw just sent will stop (hanging down for the bottom jaw); the player remembers the
// last line on each side and reverses when the cat's edge comes within `margin` of the
// line it flies towards. Before a side has had a line, the jaw itself is the mark.
class GuideLinePlayer {
public:
    explicit GuideLinePlayer(float margin) : margin_(margin) {}

    // Looks at the screen after a frame: notes the guide lines on it.
    void look(Scene& scene) {
        for (TutorialLinesDisplay* lines : scene.findComponents<TutorialLinesDisplay>()) {
            // Lines spawned this frame have not been laid out (mirrored, faded in) yet.
            if (!lines->t) continue;
            const float y = lines->transform().position().y;
            if (lines->transform().localScale().y < 0.0f) {
                bottom_ = y;
                sawBottom_ = true;
            } else {
                top_ = y;
                sawTop_ = true;
            }
        }
    }

    // Whether to tap now, given where the cat is and where the jaws are drawn.
    bool wantsTap(const GameController& game) const {
        // The game waits, saying "Tap to fly".
        if (game.state->waitingForFirstTap) return true;
        const float y = game.state->playerPositionY;
        const float h = game.state->playerCollisionOffset;
        if (game.state->movingDown) {
            const float mark = sawBottom_ ? bottom_ : game.state->bottomCollider;
            return y - h <= mark + margin_;
        }
        const float mark = sawTop_ ? top_ : game.state->topCollider;
        return y + h >= mark - margin_;
    }

private:
    float margin_;
    float top_ = 0.0f;
    float bottom_ = 0.0f;
    bool sawTop_ = false;
    bool sawBottom_ = false;
};

struct Shape {
    int width;
    int height;
};

// The shipped tutorial can be finished by following the guide lines: its pickups lie on
// the path they lead along, with coins enough for the fuel that burns all the while.
// Close and early reversals, on the narrowest and the widest game area.
TEST(GameSceneTutorialRunTest, APlayerWhoTapsWhereTheGuideLinesSayFinishesTheTutorial) {
    const float margins[] = {0.1f, 0.3f, 0.6f, 1.0f};
    const Shape shapes[] = {{1080, 1920}, {1440, 1920}};
    for (const Shape shape : shapes) {
        for (const float margin : margins) {
            const std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height) +
                                     ", reversing " + std::to_string(margin) + " units before the line";
            test::GameSceneFixture scene;
            scene.engine().setScreenSize(shape.width, shape.height);
            ASSERT_TRUE(scene.open());
            ASSERT_EQ(scene.store().getString("tutorialCompleted"), "false");
            scene.pressEnter();
            ASSERT_TRUE(scene.state().gameOn);

            GuideLinePlayer player(margin);
            int frames = 0;
            float lowestFuel = 1.0f;
            while (scene.state().gameOn && scene.state().score < 10 && frames < 60 * 60) {
                player.look(scene.engine().scene());
                if (player.wantsTap(scene.game())) {
                    scene.tap(static_cast<float>(shape.width) * 0.5f, static_cast<float>(shape.height) * 0.3f);
                }
                scene.step();
                ++frames;
                lowestFuel = std::min(lowestFuel, scene.fuel().fuelLeft);
            }
            EXPECT_EQ(scene.state().score, 10)
                << name << ": the game ended after " << frames << " frames, fuel " << scene.fuel().fuelLeft
                << ", coins " << scene.state().coinsCollected;
            EXPECT_TRUE(scene.state().gameOn) << name;
            EXPECT_EQ(scene.store().getString("tutorialCompleted"), "true") << name;
            // Not by a hair: the tank never ran nearly dry.
            EXPECT_GT(lowestFuel, 0.1f) << name << ", coins " << scene.state().coinsCollected;
        }
    }
}

} // namespace
} // namespace jp
