#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/pictures/Sprite.h"
#include "platform/engine/UiEventSystem.h"
#include "scenes/GameSceneFixture.h"
#include "scenes/ShopScene.h"

namespace jp {
namespace {

// The screens played from the keyboard and the gamepad alone.
class GameSceneKeysTest : public test::GameSceneFixture, public ::testing::Test {
protected:
    // The buttons whose focus highlight shows.
    std::vector<std::string> highlighted(const std::vector<std::string>& buttons) {
        std::vector<std::string> shown;
        for (const std::string& b : buttons) {
            if (find(b).findChild("Focus")->activeInHierarchy()) shown.push_back(b);
        }
        return shown;
    }
    const std::vector<std::string> title{"Play Button", "Cat Select Button", "Shop Button", "Sound Button",
                                         "Settings Button"};
    const std::vector<std::string> gameOver{"Play Again Button", "Back To Title Button"};
    // Presses a key and lets it come up, so that it can be pressed again at once.
    void hit(Key key) {
        pressKey(key);
        step(2);
    }
    void reachGameOver() { ASSERT_TRUE(stepUntil([this] { return screen() == "GameOver"; }, 300)); }
    // Beside the game-over panel and the offer bars, left of the title's badge: nothing
    // to press there.
    static constexpr Vector2 openGround{60.0f, 1000.0f};
};

TEST_F(GameSceneKeysTest, TheFocusStartsOnTheMainButtonAndTheArrowsAndTheDPadMoveIt) {
    // A returning player's game: it starts at once, without waiting for a tap.
    store().setString("tutorialCompleted", "true");
    ASSERT_TRUE(open());
    step();
    EXPECT_EQ(highlighted(title), std::vector<std::string>{"Play Button"});
    hit(Key::Right);
    EXPECT_EQ(highlighted(title), std::vector<std::string>{"Cat Select Button"});
    hit(Key::Down);
    EXPECT_EQ(highlighted(title), std::vector<std::string>{"Shop Button"});
    hit(Key::Left);
    hit(Key::Up);
    hit(Key::Up); // wraps round to the last, the settings' gear
    EXPECT_EQ(highlighted(title), std::vector<std::string>{"Settings Button"});
    hit(Key::Left);
    EXPECT_EQ(highlighted(title), std::vector<std::string>{"Sound Button"});
    // Enter presses the focused button, not the main one.
    hit(Key::Return);
    EXPECT_EQ(store().getInt("audioState"), 0);
    EXPECT_FALSE(state().gameOn);
    EXPECT_EQ(component<Image>("Sound Icon").sprite()->name(), "sound_off@1x");

    // A game shows no focus; the game-over screen starts again on its main button.
    hit(Key::Right);
    hit(Key::Right); // wraps round to play
    hit(Key::PadSouth);
    ASSERT_TRUE(state().gameOn);
    EXPECT_TRUE(highlighted(title).empty());
    EXPECT_TRUE(highlighted(gameOver).empty());
    reachGameOver();
    step(40);
    EXPECT_EQ(highlighted(gameOver), std::vector<std::string>{"Play Again Button"});
    hit(Key::Down);
    EXPECT_EQ(highlighted(gameOver), std::vector<std::string>{"Back To Title Button"});
    hit(Key::PadSouth);
    EXPECT_EQ(screen(), "Title");
    EXPECT_EQ(highlighted(title), std::vector<std::string>{"Play Button"});
}

// A press that leaves the scene takes its frame: Enter on play in the frame the shop's
// or the cats' button is clicked starts no game in a scene on its way out.
TEST_F(GameSceneKeysTest, EnterInTheFrameAButtonLeavesTheTitleStartsNoGame) {
    ShopScene::registerScene(services());
    for (const char* button : {"Shop Button", "Cat Select Button"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(open());
        step(40);
        const Vector2 at = component<RectTransform>(button).screenRect().centre();
        touchDown(at.x, at.y);
        step();
        touchUp(at.x, at.y);
        pressKey(Key::Return);
        step(2);
        EXPECT_NE(engine().scene().name(), "GameScene");
        EXPECT_FALSE(state().gameOn);
    }
}

TEST_F(GameSceneKeysTest, ThePadsSouthButtonPlaysTapsAndPlaysAgainAndItsEastButtonGoesBack) {
    // A returning player's game: it starts at once, without waiting for a tap.
    store().setString("tutorialCompleted", "true");
    ASSERT_TRUE(open());
    hit(Key::PadEast);
    EXPECT_EQ(quits(), 0) << "a pad's back button does not close the game";
    pressKey(Key::PadSouth);
    step();
    ASSERT_TRUE(state().gameOn);
    step(10);
    const bool down = state().movingDown;
    hit(Key::PadSouth);
    EXPECT_EQ(state().score, 1);
    EXPECT_NE(state().movingDown, down);
    reachGameOver();
    step(40);
    hit(Key::PadSouth);
    EXPECT_TRUE(state().gameOn) << "play again";
    reachGameOver();
    step(40);
    hit(Key::PadEast);
    EXPECT_EQ(screen(), "Title");
}

// Space and a tap on the screen itself play again; a tap on a button does what the
// button does, and one on a card of buttons (the panel, an offer bar) or on what is
// drawn over one does nothing.
TEST_F(GameSceneKeysTest, SpaceAndATapBesideThePanelPlayAgainAndAButtonOrACardDoesItsOwn) {
    struct Case {
        const char* name;
        const char* widget;  // tapped, or "" for the open ground
        float across;        // where across the widget, 0 left .. 1 right
        bool space;          // space instead of a tap
        bool playsAgain;
        const char* screenAfter;
    };
    ShopScene::registerScene(services());
    for (const Case& c : {Case{"space with the focus on the title button", "", 0.5f, true, true, "Game"},
                          Case{"a tap beside the panel", "", 0.5f, false, true, "Game"},
                          Case{"the panel", "Panel", 0.05f, false, false, "GameOver"},
                          Case{"the high score on the panel", "Highscore Pill", 0.5f, false, false, "GameOver"},
                          Case{"an offer bar's card", "ShopLink Bar", 0.3f, false, false, "GameOver"},
                          Case{"an offer bar's button", "ShopLink Button", 0.5f, false, false, ""},
                          Case{"the title button", "Back To Title Button", 0.5f, false, false, "Title"}}) {
        SCOPED_TRACE(c.name);
        store().setString("tutorialCompleted", "true");
        store().setInt("totalCoins", 100); // the shop link's bar shows
        ASSERT_TRUE(open());
        pressEnter();
        reachGameOver();
        step(40);
        ASSERT_EQ(screen(), "GameOver");
        if (c.space) {
            hit(Key::Down);
            pressKey(Key::Space);
        } else if (*c.widget) {
            const UiRect r = component<RectTransform>(c.widget).screenRect();
            tap(r.x + r.w * c.across, r.y + r.h * 0.5f);
        } else {
            ASSERT_EQ(engine().ui().buttonAt(openGround), nullptr);
            tap(openGround.x, openGround.y);
        }
        step(3);
        EXPECT_EQ(state().gameOn, c.playsAgain);
        if (*c.screenAfter) {
            EXPECT_EQ(screen(), c.screenAfter);
        } else {
            EXPECT_EQ(engine().scene().name(), "ShopScene");
        }
    }
}

// The finger that was down when the cat was bitten, or a tap or space while the screen
// comes in, starts nothing: only a tap on the screen as it stands plays again.
TEST_F(GameSceneKeysTest, ATapThatCameBeforeTheGameOverScreenStoodStartsNoGame) {
    store().setString("tutorialCompleted", "true");
    ASSERT_TRUE(open());
    pressEnter();
    ASSERT_TRUE(stepUntil([this] { return !state().gameOn; }, 300));
    touchDown(openGround.x, openGround.y);
    reachGameOver();
    step(40);
    touchUp(openGround.x, openGround.y);
    step(3);
    EXPECT_FALSE(state().gameOn) << "the bite's finger";

    pressEnter();
    ASSERT_TRUE(state().gameOn);
    ASSERT_TRUE(stepUntil([this] { return !state().gameOn; }, 300));
    reachGameOver();
    tap(openGround.x, openGround.y);
    step(3);
    EXPECT_FALSE(state().gameOn) << "a tap as the screen comes in";
    pressKey(Key::Space);
    step(3);
    EXPECT_FALSE(state().gameOn) << "space as the screen comes in";
    step(40);
    tap(openGround.x, openGround.y);
    step();
    EXPECT_TRUE(state().gameOn) << "a tap on the screen as it stands";
}

TEST_F(GameSceneKeysTest, MMutesAndUnmutesOnEveryScreenAndWhilePaused) {
    ASSERT_TRUE(open());
    ASSERT_EQ(store().getInt("audioState"), 1);
    hit(Key::M);
    EXPECT_EQ(store().getInt("audioState"), 0);
    EXPECT_EQ(component<Image>("Sound Icon").sprite()->name(), "sound_off@1x");
    pressEnter();
    hit(Key::M);
    EXPECT_EQ(store().getInt("audioState"), 1);
    hit(Key::Escape);
    ASSERT_TRUE(engine().paused());
    hit(Key::M);
    EXPECT_EQ(store().getInt("audioState"), 0);
    EXPECT_EQ(find("Pause Sound Button").findChild("Icon")->getComponent<Image>()->sprite()->name(), "sound_off@1x");
    EXPECT_TRUE(engine().paused());
}

} // namespace
} // namespace jp
