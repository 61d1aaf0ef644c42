#include <gtest/gtest.h>

#include <string>

#include "audio/oneshotAudio.h"
#include "core/GameController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "profile/PlayerProfileData.h"
#include "scenes/GameSceneFixture.h"

namespace jp::test {
namespace {

using P = PlayerProfileData;

// The real main scene, playing tabby past its tutorial: what the game-over panel tells.
class GameOverPanelTest : public GameSceneFixture, public ::testing::Test {
protected:
    GameOverPanelTest() { store().setString("tutorialCompleted", "true"); }

    // A game that scores `score` and takes `coins` and `gems`, ended on the bottom jaw
    // and stepped until the game-over screen stands still.
    void gameOver(int score, int coins, int gems) {
        startHoveringGame(false);
        state().score = score;
        state().coinsCollected = coins;
        state().gemsCollected = gems;
        state().ySpeedIncrement = 6.0f;
        ASSERT_TRUE(stepUntil([this] { return screen() == "GameOver"; }, 600));
        lastSound = game().oneShot->oneshotAudioSource->clip() ? game().oneShot->oneshotAudioSource->clip()->name()
                                                                : "";
        step(30); // the screen has slid in; the burst, if any, is flying
    }
    std::string text(const char* name) { return component<Text>(name).text(); }
    bool bannerShown() { return find("New Best Banner").activeInHierarchy(); }
    int sparks() {
        int count = 0;
        const SceneObject& banner = find("New Best Banner");
        for (size_t i = 0; i < banner.childCount(); ++i) {
            if (banner.child(i).name().find("New Best Burst") != std::string::npos) ++count;
        }
        return count;
    }

    std::string lastSound;
};

TEST_F(GameOverPanelTest, ThePanelTellsTheGamesScoreTakingsAndTheBest) {
    store().setInt(P::highscoreKey, 30);
    ASSERT_TRUE(open() && chooseCat("tabby"));
    gameOver(16, 40, 2);
    EXPECT_EQ(text("Game Score"), "Score 16");
    EXPECT_EQ(text("Game Coins Count"), "40");
    EXPECT_EQ(text("Game Gems Count"), "2");
    EXPECT_EQ(text("Highscore Text"), "Highscore: 30");
    EXPECT_TRUE(find("Game Summary").activeInHierarchy());

    press("Play Again Button");
    gameOver(3, 0, 0); // the next game's own figures, not the last one's
    EXPECT_EQ(text("Game Score"), "Score 3");
    EXPECT_EQ(text("Game Coins Count"), "0");
    EXPECT_EQ(text("Game Gems Count"), "0");
}

TEST_F(GameOverPanelTest, ANewBestHasItsBannerSoundAndBurstAndReducedMotionKeepsTheBannerAlone) {
    struct Case {
        const char* name;
        int best;
        int score;
        bool reduced;
        bool banner;
        bool burst;
    };
    for (const Case& c : {Case{"beats the best", 12, 15, false, true, true},
                          Case{"beats it with reduced motion", 12, 15, true, true, false},
                          Case{"equals the best", 15, 15, false, false, false},
                          Case{"below the best", 12, 7, false, false, false},
                          Case{"the first game that scores", 0, 4, false, true, true}}) {
        SCOPED_TRACE(c.name);
        store().deleteAll();
        store().setString("tutorialCompleted", "true");
        store().setInt(P::highscoreKey, c.best);
        profile().setReducedMotion(c.reduced);
        ASSERT_TRUE(open() && chooseCat("tabby"));
        gameOver(c.score, 0, 0);
        EXPECT_EQ(game().newBest, c.banner);
        EXPECT_EQ(bannerShown(), c.banner);
        EXPECT_EQ(lastSound == "qz_sfx_game_newBest", c.banner) << lastSound;
        EXPECT_EQ(sparks() > 0, c.burst);
        if (c.banner) {
            EXPECT_EQ(find("New Best Banner").transform().localScale().x, 1.0f) << "popped and settled";
        }
        // The banner belongs to that game: the next one, below the best, has none.
        press("Play Again Button");
        gameOver(0, 0, 0);
        EXPECT_FALSE(bannerShown());
        EXPECT_NE(lastSound, "qz_sfx_game_newBest");
    }
}

} // namespace
} // namespace jp::test
