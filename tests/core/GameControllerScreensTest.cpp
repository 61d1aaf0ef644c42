/*
 * Checks what the player sees, hears and keeps as a GameController moves between screens and
 * games: animator states, texts, sounds, log messages and the stored profile. Starting values go
 * into the store before the scene starts, because the controller reads them then. Tests call the
 * controller's button and game methods directly, and step a frame where a UI animator has to
 * follow its trigger. The store is in memory unless a test switches to a file, which lets a second
 * handle read what has been written so far.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "cats/catDisplayHomeScreen.h"
#include "core/GameController.h"
#include "core/GameControllerTestScene.h"
#include "easing/Easing.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "profile/PlayerProfileData.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

using G = GameController;

// A sixteenth of a second is exact in binary, so sums of frames carry no rounding error. Two
// frames make 0.125 s, just past the 0.1 s in which the score flash rises.
constexpr float frame = 0.0625f;

class GameControllerScreensTest : public test::GameControllerTestScene {
protected:
    // Replaces the in-memory profile with one in a file, so a test can see what was saved.
    void useProfileFile() {
        // The profile is built on one particular store, so it has to be made again once the store
        // is replaced. Call this before startScene() and before storing values, as nothing is
        // copied from the old store.
        store = SettingsStore::open(profilePath());
        profile = PlayerProfileData(*store);
    }
    std::filesystem::path profilePath() const { return folder.path() / "profile.sqlite"; }
    // What another copy of the game would read from the file now.
    std::unique_ptr<SettingsStore> savedProfile() const { return SettingsStore::open(profilePath()); }

    test::TempFolder folder;
};

TEST_F(GameControllerScreensTest, TheFirstLaunchWritesTheSevenDefaultsAndLaterOnesChangeNone) {
    startScene();
    EXPECT_TRUE(log().has(LogLevel::Info, "profile created"));
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store->getInt("totalCoins", -1), 0);
    EXPECT_EQ(store->getInt("totalGems", -1), 0);
    EXPECT_EQ(store->getInt("totalInf", -1), 0);
    EXPECT_TRUE(store->hasKey("infCats"));
    EXPECT_EQ(store->getString("infCats", "?"), "");
    EXPECT_EQ(store->getString("currentCatSkinId"), "ginger");
    EXPECT_EQ(store->getString("tutorialCompleted"), "false");
    EXPECT_EQ(store->getInt("audioState", -1), 1);
    EXPECT_FALSE(store->hasKey("nextShowTime"));

    // These differ from the defaults, so any overwriting shows. The 0 matters most: a set-up that
    // tested for zero instead of a missing key would turn the audio state back to 1.
    store->setInt("totalCoins", 12);
    store->setString("currentCatSkinId", "tabby");
    store->setInt("audioState", 0);
    // The first launch's message is still in the log and would make the check after the second
    // set-up fail.
    log().clear();
    controller->setUpPlayerProfile();
    EXPECT_FALSE(log().has(LogLevel::Info, "profile created"));
    EXPECT_EQ(store->getInt("totalCoins"), 12);
    EXPECT_EQ(store->getString("currentCatSkinId"), "tabby");
    EXPECT_EQ(store->getInt("audioState"), 0);
}

struct ScreenCase {
    const char* screen;
    const char* uiState;
    const char* hudState;
};

class GameControllerScreenTest : public GameControllerScreensTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(GameControllerScreenTest, EachScreenSetsItsTriggers) {
    const ScreenCase& c = GetParam();
    startScene();
    controller->showScreen(c.screen);
    // The animators change state only when a frame runs, so one has to pass between the command
    // and the checks.
    step(1);
    EXPECT_TRUE(log().has(LogLevel::Info, std::string("command to show ") + c.screen));
    EXPECT_EQ(ui->currentStateName(), c.uiState);
    EXPECT_EQ(hud->currentStateName(), c.hudState);
    EXPECT_EQ(log().count(LogLevel::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameControllerScreenTest,
                         ::testing::Values(ScreenCase{"title", "Title", "HudTitle"},
                                           ScreenCase{"game", "Game", "HudGame"},
                                           ScreenCase{"gameOver", "GameOver", "HudTitle"},
                                           ScreenCase{"catSelectPopoverToShop", "CatSelect_popover-toshop", "HudTitle"}),
                         [](const auto& testCase) { return std::string(testCase.param.screen); });

// Names must match exactly: a capital letter or a trailing space is enough to miss. The animator
// then stays on the title; there is no screen to fall back to.
TEST_F(GameControllerScreensTest, AnUnknownScreenIsWarnedAboutAndChangesNothing) {
    startScene();
    for (const char* name : {"Title", "", "shop "}) {
        controller->showScreen(name);
        step(1);
        EXPECT_TRUE(log().has(LogLevel::Warning, std::string("could not find screen: ") + name)) << name;
        EXPECT_EQ(ui->currentStateName(), "Title");
    }
}

// The error that names a scene is the trace that the scene was asked for. A failed load leaves the
// main scene running, so the same controller can take the second button press.
TEST_F(GameControllerScreensTest, TheCatSelectionAndShopScreensAreOtherScenes) {
    startScene();
    controller->onCatSelectButtonPressed();
    step(1);
    EXPECT_EQ(timesPlayed("qz_sfx_title_catselect_press"), 1);
    EXPECT_EQ(hud->currentStateName(), "HudShop");
    EXPECT_TRUE(log().contains(LogLevel::Error, "'CatSelectScene'"));
    controller->onGoToShopButtonPressed();
    step(1);
    EXPECT_TRUE(log().contains(LogLevel::Error, "'ShopScene'"));
    // Neither scene exists yet: the main scene stays.
    EXPECT_NE(engine().scene().find("GameController"), nullptr);
}

struct BackCase {
    const char* state;
    const char* uiAfter;
    const char* sceneAsked; // nullptr: none
};

class GameControllerBackTest : public GameControllerScreensTest, public ::testing::WithParamInterface<BackCase> {};

// ui->play() jumps straight to the state, and the cases differ in nothing else, so that state
// decides: the title from the cat selection, the cat selection from the popover or the shop, and
// no change during a game.
TEST_P(GameControllerBackTest, TheBackButtonGoesBackFromWhereTheMainUiIs) {
    const BackCase& c = GetParam();
    startScene();
    ui->play(c.state);
    controller->onBackButtonPressed();
    step(1);
    EXPECT_EQ(ui->currentStateName(), c.uiAfter);
    EXPECT_EQ(log().contains(LogLevel::Error, "'CatSelectScene'"), c.sceneAsked != nullptr);
}

INSTANTIATE_TEST_SUITE_P(States, GameControllerBackTest,
                         ::testing::Values(BackCase{"CatSelect", "Title", nullptr},
                                           BackCase{"CatSelect_popover-toshop", "CatSelect", "CatSelectScene"},
                                           BackCase{"Shop", "CatSelect", "CatSelectScene"},
                                           BackCase{"Game", "Game", nullptr}),
                         [](const auto& testCase) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so the hyphen in "CatSelect_popover-toshop" becomes an
                             // underscore.
                             for (const char* p = testCase.param.state; *p; ++p) name += *p == '-' ? '_' : *p;
                             return name;
                         });

TEST_F(GameControllerScreensTest, ThePlayButtonSoundsForACatOrADogAndStartsAGame) {
    for (const bool dog : {false, true}) {
        defaultCat->isDog = dog;
        played.clear();
        // One scene serves both rounds, so it is started only while there is no controller. What
        // the first round leaves behind, its sounds and its running game, is cleared by hand.
        if (!controller) startScene();
        state().gameOn = false;
        play();
        EXPECT_TRUE(state().gameOn);
        EXPECT_EQ(timesPlayed(dog ? "qz_sfx_cats_selectDOG" : "qz_sfx_title_play_press"), 1);
        EXPECT_EQ(timesPlayed(dog ? "qz_sfx_title_play_press" : "qz_sfx_cats_selectDOG"), 0);
    }
}

TEST_F(GameControllerScreensTest, BackToTitleShowsTheTitleWithItsSound) {
    startScene();
    play();
    controller->GameOver();
    controller->onBackToTitleButtonPressed();
    step(1);
    EXPECT_EQ(ui->currentStateName(), "Title");
    EXPECT_EQ(timesPlayed("qz_sfx_title_uiLoad_fast"), 1);
}

TEST_F(GameControllerScreensTest, ATapShowsTheScoreAndFlashesIt) {
    completeTutorial();
    startScene();
    play();
    step(1, frame);
    tap(540, 960);
    step(1, frame);
    ASSERT_EQ(scoreText->text(), "1");
    const Colour rest(1, 1, 1, 0.2f);
    const Colour flash(1, 0.8f, 0, 1);
    // The flash begins in the tap's own frame, so after that one frame it is 0.0625 s into its
    // rise of 0.1 s, with alpha on its way from 0.2 to 1.
    EXPECT_FLOAT_EQ(scoreText->colour().a, rest.a + (flash.a - rest.a) * Easing::QuadIn(frame, 0.1f));
    step(1, frame);
    EXPECT_FLOAT_EQ(scoreText->colour().g, flash.g) << "at the flash colour after 0.1 s";
    // Three more frames add 0.1875 s, which covers the 0.1 s back to rest with some to spare.
    step(3, frame);
    EXPECT_NEAR(scoreText->colour().a, rest.a, 1e-6f) << "and back at rest 0.1 s later";
    EXPECT_NEAR(scoreText->colour().g, rest.g, 1e-6f);
}

struct HighScoreCase {
    const char* name;
    int stored; // < 0: none
    int score;
    const char* text;
    int storedAfter; // < 0: none
};

class GameControllerHighScoreTest : public GameControllerScreensTest,
                                    public ::testing::WithParamInterface<HighScoreCase> {};

TEST_P(GameControllerHighScoreTest, TheHighScoreTextShowsTheBestScore) {
    const HighScoreCase& c = GetParam();
    if (c.stored >= 0) store->setInt("highscore", c.stored);
    startScene();
    state().score = c.score;
    controller->setHighScoreText();
    EXPECT_EQ(highScore->text(), c.text);
    EXPECT_EQ(store->hasKey("highscore"), c.storedAfter >= 0);
    if (c.storedAfter >= 0) {
        EXPECT_EQ(store->getInt("highscore"), c.storedAfter);
    }
}

// With nothing stored, a score of 0 is shown but not written, while a first score of 3 is. A score
// has to beat 0 before the key comes into being.
INSTANTIATE_TEST_SUITE_P(Scores, GameControllerHighScoreTest,
                         ::testing::Values(HighScoreCase{"lower", 12, 7, "Highscore: 12", 12},
                                           HighScoreCase{"higher", 12, 15, "Highscore: 15", 15},
                                           HighScoreCase{"equal", 12, 12, "Highscore: 12", 12},
                                           HighScoreCase{"noneYet", -1, 0, "Highscore: 0", -1},
                                           HighScoreCase{"firstEver", -1, 3, "Highscore: 3", 3}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Saved by the game over itself, not a second later by the game-over screen.
TEST_F(GameControllerScreensTest, ANewHighScoreIsSavedTheMomentTheGameEnds) {
    useProfileFile();
    startScene();
    play();
    state().score = 21;
    controller->GameOver();
    // No frame has been stepped since GameOver(), so the value must already be in the file. The
    // second game's 5 is lower and must leave the 21 alone.
    EXPECT_EQ(savedProfile()->getInt("highscore"), 21);
    play();
    state().score = 5;
    controller->GameOver();
    EXPECT_EQ(savedProfile()->getInt("highscore"), 21);
}

TEST_F(GameControllerScreensTest, TheCoinCounterCountsTheGameWhileTheGemCounterKeepsTheTotal) {
    store->setInt("totalCoins", 10);
    store->setInt("totalGems", 3);
    store->setInt("totalInf", 1);
    startScene();
    EXPECT_EQ(coinsText->text(), "10");
    EXPECT_EQ(gemsText->text(), "3");
    EXPECT_EQ(infText->text(), "1");
    play();
    EXPECT_EQ(coinsText->text(), "0");
    state().coinsCollected = 4;
    state().gemsCollected = 2;
    controller->updateCoinsCollectedDisplay();
    controller->updateGemsCollectedDisplay();
    EXPECT_EQ(coinsText->text(), "4");
    // The 2 gems just collected do not show yet; the text keeps the stored 3 until the game is
    // over.
    EXPECT_EQ(gemsText->text(), "3");
    controller->GameOver();
    // The game's takings join the totals, 10 + 4 coins and 3 + 2 gems, and the coin text goes back
    // to showing the total.
    EXPECT_EQ(coinsText->text(), "14");
    EXPECT_EQ(gemsText->text(), "5");
}

struct LostGameCase {
    const char* name;
    bool dog;
    const char* sound;
};

class GameControllerGameOverTest : public GameControllerScreensTest,
                                   public ::testing::WithParamInterface<LostGameCase> {};

TEST_P(GameControllerGameOverTest, ALostGameTakesALifeSavesTheTakingsAndShowsItsScreenASecondLater) {
    useProfileFile();
    // One life and no unlimited lives, so a single lost game is enough to bring the default cat
    // back.
    auto tabby = makeCat("tabby", false, 1);
    tabby->isDog = GetParam().dog;
    store->setString("currentCatSkinId", "tabby");
    startScene([&tabby](GameController& gc) { gc.state->currentCat = tabby; });
    play();
    step(1, 0.1f);
    state().coinsCollected = 5;
    state().gemsCollected = 2;

    controller->GameOver();
    EXPECT_FALSE(state().gameOn);
    // The sound belongs to the animal that played the game, although the default cat has already
    // taken its place by now.
    EXPECT_EQ(timesPlayed(GetParam().sound), 1);
    EXPECT_EQ(tabby->livesLeft, 0);
    EXPECT_EQ(controller->state->currentCat, defaultCat) << "no lives left: back to the default cat";
    EXPECT_EQ(store->getString("currentCatSkinId"), "ginger");
    EXPECT_EQ(catAnimator->currentStateName(), "hit-jaw");
    {
        // Read before any time passes, so saving cannot depend on the game-over screen. The block
        // closes this second handle before the frames go on.
        const auto saved = savedProfile();
        EXPECT_EQ(saved->getInt("totalCoins"), 5);
        EXPECT_EQ(saved->getInt("totalGems"), 2);
        EXPECT_EQ(saved->getString("currentCatSkinId"), "ginger");
    }
    EXPECT_EQ(profile.getCatLives()["tabby"], 0);

    // Nine frames reach 0.9 s and nothing shows; the tenth completes the second and sets the
    // trigger. The animator takes it up one frame later, hence the extra step before the state is
    // checked.
    step(9, 0.1f);
    EXPECT_FALSE(ui->isTriggerSet("showGameOver"));
    EXPECT_EQ(ui->currentStateName(), "Game");
    step(1, 0.1f);
    EXPECT_TRUE(ui->isTriggerSet("showGameOver")) << "one second after the touch";
    step(1, 0.1f);
    EXPECT_EQ(ui->currentStateName(), "GameOver");
}

INSTANTIATE_TEST_SUITE_P(Animals, GameControllerGameOverTest,
                         ::testing::Values(LostGameCase{"cat", false, "qz_sfx_game_gameoverCAT"},
                                           LostGameCase{"dog", true, "qz_sfx_game_gameoverDOG"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(GameControllerScreensTest, TheTitleShowsTheDefaultCatOnceTheChosenOneHasNoLivesLeft) {
    auto tabby = makeCat("tabby", false, 1);
    CatRoster& roster = engine().owned<CatRoster>();
    roster.setCats({defaultCat, tabby});
    store->setString("currentCatSkinId", "tabby");
    Text* lives = nullptr;
    startScene([&lives, &roster](GameController& gc) {
        SceneObject& display = SceneObject::create("CatDisplay", &gc.sceneObject());
        auto& home = display.addComponent<catDisplayHomeScreen>();
        home.state = gc.state;
        home.profile = gc.profile;
        home.roster = &roster;
        lives = &display.addComponent<Text>();
        home.livesDisplay = lives;
        gc.state->currentCat = nullptr; // the display chooses it from the profile
    });
    ASSERT_EQ(controller->state->currentCat, tabby);
    EXPECT_EQ(lives->text(), "\u26251");
    play();
    // No frame is stepped before the checks, so the display has to follow the change of cat within
    // GameOver() itself.
    controller->GameOver();
    EXPECT_EQ(controller->state->currentCat, defaultCat);
    EXPECT_EQ(lives->text(), "") << "the default cat has unlimited lives";
}

// For a cat with unlimited lives a count of 0 does not mean used up, and it must not drop below 0
// either. Three games show that the cat outlasts more than one loss.
TEST_F(GameControllerScreensTest, ACatWithUnlimitedLivesLosesNoneAndStaysCurrent) {
    auto bought = makeCat("siamese", true, 0);
    store->setString("currentCatSkinId", "siamese");
    startScene([&bought](GameController& gc) { gc.state->currentCat = bought; });
    for (int game = 0; game < 3; ++game) {
        play();
        controller->GameOver();
    }
    EXPECT_EQ(bought->livesLeft, 0);
    EXPECT_EQ(controller->state->currentCat, bought);
    EXPECT_EQ(store->getString("currentCatSkinId"), "siamese");
}

TEST_F(GameControllerScreensTest, EveryResetLoadsTheStoredSkinAndTurnsTheCatsAnimation) {
    // No cat with this id is made here: the reset takes the skin from the stored id, not from the
    // current cat.
    store->setString("currentCatSkinId", "tabby");
    startScene();
    EXPECT_TRUE(log().has(LogLevel::Info, "cat skin key: tabby"));
    EXPECT_TRUE(log().has(LogLevel::Info, "Loading cat skin: tabby"));
    // A reset keeps the direction, so the game that follows must begin with the animation for
    // flying up.
    state().movingDown = false;
    play();
    EXPECT_EQ(catAnimator->currentStateName(), "fly-up");
}

} // namespace
} // namespace jp
