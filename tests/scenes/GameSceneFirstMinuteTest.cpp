#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <string>

#include "cats/ReuseCatAnimation.h"
#include "core/GameController.h"
#include "core/TutorialLinesDisplay.h"
#include "pickups/Collectables.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "player/FuelMeter.h"
#include "player/PlayerCatController.h"
#include "scenes/GameSceneFixture.h"

namespace jp {
namespace {

class GameSceneFirstMinuteTest : public test::GameSceneFixture, public ::testing::Test {
protected:
    bool promptShown() { return find("Tap Prompt Card").activeInHierarchy(); }
    bool markShown() { return find("Next Tap Mark").activeInHierarchy(); }
    // Where the mark's ring is drawn, in world units (the canvas's centre is the origin).
    Vector2 markAt() {
        return component<RectTransform>("Next Tap Mark").anchoredPosition() * (1.0f / 160.0f);
    }
    // A finger on the play field, clear of every button.
    void tapScreen() {
        tap(300.0f, 1200.0f);
        step();
    }
    // Pickups that a player could see: on the screen's width and not on their way out.
    int visiblePickups() {
        int count = 0;
        for (Collectables* pickup : engine().scene().findComponents<Collectables>()) {
            const float x = pickup->transform().position().x;
            if (!pickup->sceneObject().isDestroying() && std::fabs(x) < state().cameraWidth) ++count;
        }
        return count;
    }
    // Where everything drawn in the world stands (the cat, the jaws' teeth, the
    // backdrop's layers, the pickups): the same text while nothing moves. The cat's own
    // pictures bob as it hovers, alive, so the cat counts as where it is.
    std::string worldPicture() {
        const SceneObject& cat = find("Player Cat");
        const Vector3 catAt = cat.transform().position();
        std::string picture = "cat " + std::to_string(catAt.x) + "," + std::to_string(catAt.y) + "\n";
        for (SpriteRenderer* sprite : engine().scene().findComponents<SpriteRenderer>()) {
            if (sprite->sceneObject().getComponentInParent<PlayerCatController>()) continue;
            const Vector3 at = sprite->transform().position();
            picture += sprite->sceneObject().name() + " " + std::to_string(at.x) + "," + std::to_string(at.y) + "\n";
        }
        return picture;
    }
};

// The words come with the game and go with its first tap, whichever way it starts; a
// game that ends untapped leaves them for the next one.
TEST_F(GameSceneFirstMinuteTest, ATutorialGameSaysTapToFlyFromItsFirstFrameUntilItsFirstTap) {
    struct Start {
        const char* name;
        std::function<void(GameSceneFirstMinuteTest&)> press;
    };
    const Start starts[] = {
        {"Enter", [](GameSceneFirstMinuteTest& t) { t.pressEnter(); }},
        {"the play button", [](GameSceneFirstMinuteTest& t) { t.press("Play Button"); }},
    };
    ASSERT_TRUE(open());
    EXPECT_EQ(component<Text>("Tap Prompt Text").text(), "Tap to fly");
    EXPECT_EQ(component<Text>("Tap Prompt Hint").text(), "click \xC2\xB7 space \xC2\xB7 tap");
    for (const Start& start : starts) {
        ASSERT_EQ(screen(), "Title") << start.name;
        step(10);
        EXPECT_FALSE(promptShown()) << start.name << ": on the title";
        start.press(*this);
        ASSERT_TRUE(state().gameOn) << start.name;
        // In the frame the game began: the first picture of the game carries it, with
        // the cat flying beside it (not the fallen picture the title left it with).
        EXPECT_TRUE(promptShown()) << start.name;
        const ReuseCatAnimation& frames = component<ReuseCatAnimation>("Player Cat");
        EXPECT_NE(frames.animRenderer->sprite(), frames.fallSprite) << start.name;
        EXPECT_NE(frames.animRenderer->sprite(), nullptr) << start.name;
        step(50);
        EXPECT_TRUE(promptShown()) << start.name << ": until the first tap";
        tapScreen();
        EXPECT_EQ(state().score, 1);
        EXPECT_FALSE(promptShown()) << start.name << ": gone in the frame of the first tap";
        step(30);
        EXPECT_FALSE(promptShown()) << start.name;
        // Not a tenth tap: the next game is a tutorial game again, and starts untapped.
        ASSERT_TRUE(stepUntil([this] { return screen() == "GameOver"; }, 900)) << start.name;
        EXPECT_FALSE(promptShown()) << start.name << ": after the game";
        step(40);
        press("Back To Title Button");
    }
}

// However long the words are read, nothing moves, drains or bites before the first tap,
// and that tap reverses the cat where it waited.
TEST_F(GameSceneFirstMinuteTest, ATutorialGameStandsStillUntilItsFirstTapWhichIsItsFirstReversal) {
    ASSERT_TRUE(open());
    pressEnter();
    step(10); // the first pattern has come, to wait beyond the right edge
    ASSERT_FALSE(engine().scene().findComponents<Collectables>().empty());
    const std::string still = worldPicture();
    const float fuelAtStart = fuel().fuelLeft;
    step(600);
    EXPECT_TRUE(state().gameOn);
    EXPECT_EQ(state().score, 0);
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(worldPicture(), still);
    EXPECT_FLOAT_EQ(fuel().fuelLeft, fuelAtStart);
    EXPECT_FLOAT_EQ(state().playerPositionY, 0.0f);

    ASSERT_TRUE(state().movingDown);
    tapScreen();
    EXPECT_EQ(state().score, 1);
    EXPECT_FALSE(state().movingDown);
    EXPECT_FLOAT_EQ(state().bottomColliderTarget, -game().state->playerCollisionOffset);
    step(30);
    EXPECT_GT(state().playerPositionY, 0.0f);
    EXPECT_NE(worldPicture(), still);
    EXPECT_LT(fuel().fuelLeft, fuelAtStart);
}

// After the first tap a ring on the cat's path marks where the next tap should come: at
// the guide line of the jaw ahead (the jaw itself before it was sent), until the player
// has reversed there three times. A reversal far from it counts for nothing.
TEST_F(GameSceneFirstMinuteTest, ATutorialGameMarksWhereTheNextTapShouldComeUntilThreeReversalsThere) {
    ASSERT_TRUE(open());
    pressEnter();
    step(5);
    EXPECT_FALSE(markShown()) << "the bubble says it while the game waits";
    tapScreen();
    ASSERT_FALSE(state().movingDown);
    const float firstLine = state().bottomColliderTarget;
    EXPECT_TRUE(markShown());
    EXPECT_FLOAT_EQ(markAt().x, state().playerPositionX);
    EXPECT_FLOAT_EQ(markAt().y, 4.0f) << "the top jaw, never sent yet";

    // Early, a unit and a half short of the mark.
    const float h = game().state->playerCollisionOffset;
    ASSERT_TRUE(stepUntil([&] { return state().playerPositionY + h >= markAt().y - 1.5f; }, 600));
    tapScreen();
    EXPECT_TRUE(markShown());
    EXPECT_FLOAT_EQ(markAt().y, firstLine) << "the bottom jaw's guide line, from the first tap";

    for (int reversal = 1; reversal <= 3; ++reversal) {
        ASSERT_TRUE(markShown()) << reversal;
        const float line = markAt().y;
        const float sentBefore = state().movingDown ? state().bottomColliderTarget
                                                            : state().topColliderTarget;
        EXPECT_FLOAT_EQ(line, sentBefore) << reversal;
        ASSERT_TRUE(stepUntil(
            [&] {
                const float edge = state().movingDown ? state().playerPositionY - h
                                                              : state().playerPositionY + h;
                return std::fabs(edge - line) <= 0.2f;
            },
            600))
            << reversal;
        tapScreen();
        ASSERT_TRUE(state().gameOn) << reversal;
    }
    EXPECT_FALSE(markShown()) << "three reversals at the mark";
    step(40);
    tapScreen();
    EXPECT_FALSE(markShown());
}

TEST_F(GameSceneFirstMinuteTest, APlayerWhoHasDoneTheTutorialIsNotToldToTapAndTheGameStartsAtOnce) {
    store().setString("tutorialCompleted", "true");
    ASSERT_TRUE(open());
    pressEnter();
    ASSERT_TRUE(state().gameOn);
    const std::string start = worldPicture();
    step(20);
    EXPECT_FALSE(promptShown());
    EXPECT_FALSE(markShown());
    EXPECT_LT(state().playerPositionY, 0.0f);
    EXPECT_NE(worldPicture(), start);
    EXPECT_LT(fuel().fuelLeft, 1.0f);
}

// Beside the cat where the game starts it, not over it: the eye finds both at once.
TEST_F(GameSceneFirstMinuteTest, ThePromptSitsBesideTheCatWithoutCoveringIt) {
    ASSERT_TRUE(open());
    pressEnter();
    step();
    // The camera shows 12 units on 1920 pixels, centred on the world's origin.
    const float pixelsPerUnit = screenHeight / 12.0f;
    const Vector3 cat = find("Player Cat").transform().position();
    const Vector2 catOnScreen{screenWidth * 0.5f + cat.x * pixelsPerUnit, screenHeight * 0.5f + cat.y * pixelsPerUnit};
    const UiRect card = component<RectTransform>("Tap Prompt Card").screenRect();
    EXPECT_FALSE(card.contains(catOnScreen));
    const float dx = std::max({card.x - catOnScreen.x, 0.0f, catOnScreen.x - (card.x + card.w)});
    const float dy = std::max({card.y - catOnScreen.y, 0.0f, catOnScreen.y - (card.y + card.h)});
    EXPECT_LT(std::hypot(dx, dy), 1.0f * pixelsPerUnit) << "the card's nearest edge is more than a unit from the cat";
    // Large: the words fill most of the card, at a size read at a glance.
    EXPECT_GE(component<Text>("Tap Prompt Text").fontSize(), 96);
}

// The back-to-title button clears the board the way the scene start does. Before, a
// half-shut jaw, the last game's coins and the fallen cat hung over the title.
TEST_F(GameSceneFirstMinuteTest, TheTitleAfterAGameLooksLikeTheTitleAtStart) {
    ASSERT_TRUE(open());
    step(30);
    const Vector3 topJawAtStart = find("Top Jaw").transform().position();
    const Vector3 bottomJawAtStart = find("Bottom Jaw").transform().position();
    const Vector3 catAtStart = find("Player Cat").transform().position();
    const int pickupsAtStart = visiblePickups();

    pressEnter();
    // Two taps narrow the corridor; the game runs long enough for its pickups to come in.
    step(40);
    tapScreen();
    step(60);
    tapScreen();
    ASSERT_TRUE(stepUntil([this] { return screen() == "GameOver"; }, 900));
    step(40);
    ASSERT_NE(find("Top Jaw").transform().position().y, topJawAtStart.y) << "the game should have moved a jaw";
    ASSERT_GT(visiblePickups() + state().coinsCollected, 0) << "the game should have brought pickups";

    press("Back To Title Button");
    step(30);
    EXPECT_EQ(screen(), "Title");
    EXPECT_FALSE(state().gameOn);
    EXPECT_FLOAT_EQ(state().topCollider, 4.0f);
    EXPECT_FLOAT_EQ(state().bottomCollider, -4.0f);
    EXPECT_FLOAT_EQ(find("Top Jaw").transform().position().y, topJawAtStart.y);
    EXPECT_FLOAT_EQ(find("Bottom Jaw").transform().position().y, bottomJawAtStart.y);
    EXPECT_FLOAT_EQ(find("Player Cat").transform().position().y, catAtStart.y);
    EXPECT_EQ(visiblePickups(), pickupsAtStart);
    EXPECT_TRUE(engine().scene().findComponents<TutorialLinesDisplay>(true).empty());
    EXPECT_FALSE(find("Fuel Gauge").getComponent<FuelMeter>()->showMeter);
    // The counters show the totals again, with the game's coins in them.
    EXPECT_EQ(component<Text>("Coin Counter Count").text(), std::to_string(store().getInt("totalCoins")));
    // Clearing the board leaves the music alone: the menu loop that played under the
    // game-over loop is heard again.
    const AudioSource& menuLoop = component<AudioSource>("Menu Loop");
    EXPECT_TRUE(menuLoop.isPlaying());
    EXPECT_FLOAT_EQ(menuLoop.volume(), 1.0f);
    EXPECT_FALSE(component<AudioSource>("Player Cat").isPlaying());

    // And the next game starts from it as the first did.
    pressEnter();
    EXPECT_TRUE(state().gameOn);
    EXPECT_FLOAT_EQ(state().playerPositionY, 0.0f);
}

} // namespace
} // namespace jp
