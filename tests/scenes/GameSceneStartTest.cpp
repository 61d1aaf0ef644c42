#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/GameContent.h"
#include "app/TraceWriter.h"
#include "profile/PlayerProfileData.h"
#include "roster/CatEntry.h"
#include "cats/ReuseCatAnimation.h"
#include "core/GameController.h"
#include "effects/ButtonPressEffect.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/base/Clock.h"
#include "platform/ui/Image.h"
#include "platform/input/Input.h"
#include "platform/pictures/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/engine/UiEventSystem.h"
#include "platform/adverts/AdService.h"
#include "platform/engine/Engine.h"
#include "scenes/GameScene.h"
#include "scenes/GameServices.h"
#include "scenes/GameSceneFixture.h"
#include "scenes/SceneWidgets.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

class GameSceneStartTest : public test::GameSceneFixture, public ::testing::Test {};

// The seven are the three totals, the infinite cats, the chosen cat, the tutorial flag and the
// sound. The high score is not among them and stays without a key.
TEST_F(GameSceneStartTest, FirstLaunchWritesTheSevenDefaultsAndAStartAfterThatKeepsThem) {
    ASSERT_TRUE(open());
    EXPECT_TRUE(log().has(LogLevel::Info, "profile created"));
    EXPECT_EQ(store().getInt("totalCoins", -1), 0);
    EXPECT_EQ(store().getInt("totalGems", -1), 0);
    EXPECT_EQ(store().getInt("totalInf", -1), 0);
    // The default is an empty string, so the key's presence is checked by itself and the "?"
    // fallback would give away a missing one.
    EXPECT_TRUE(store().hasKey("infCats"));
    EXPECT_EQ(store().getString("infCats", "?"), "");
    EXPECT_EQ(store().getString("currentCatSkinId"), "ginger");
    EXPECT_EQ(store().getString("tutorialCompleted"), "false");
    EXPECT_EQ(store().getInt("audioState", -1), 1);
    EXPECT_FALSE(store().hasKey("highscore"));
    // The free-coins offer sets up its timer with the scene: due 5 seconds from now.
    EXPECT_TRUE(DateTime::parse(store().getString("nextShowTime")).has_value());

    // Values other than the defaults, so that writing the defaults a second time would show.
    store().setInt("totalCoins", 40);
    store().setString("tutorialCompleted", "true");
    log().clear();
    // Loads the scene again in the same engine with the same store, which stands for a later
    // launch on an existing profile.
    ASSERT_TRUE(engine().loadSceneNow("GameScene"));
    step();
    EXPECT_FALSE(log().has(LogLevel::Info, "profile created"));
    EXPECT_EQ(store().getInt("totalCoins"), 40);
    EXPECT_EQ(store().getString("tutorialCompleted"), "true");
    EXPECT_EQ(store().getString("currentCatSkinId"), "ginger");
}

TEST_F(GameSceneStartTest, TheSceneStartsOnTheTitleWithTheCatParkedAboveAndTheChosenCatShown) {
    ASSERT_TRUE(open());
    EXPECT_FALSE(state().gameOn);
    EXPECT_EQ(screen(), "Title");
    EXPECT_EQ(component<Animator>("HUD").currentStateName(), "HudTitle");
    EXPECT_FLOAT_EQ(find("Player Cat").transform().position().y, 100.0f);
    EXPECT_EQ(component<Text>("Highscore Text").text(), "Highscore: 0");
    // The default cat has unlimited lives: no lives text, and its face in the badge.
    EXPECT_EQ(component<Text>("Cat Lives").text(), "");
    EXPECT_EQ(component<Image>("Cat Face").sprite(), catRecord("ginger").getCatPic());
    EXPECT_NE(component<Image>("Cat Face").sprite(), nullptr);
    // No error of any kind on the way: every reference and picture the scene needs is there.
    EXPECT_EQ(log().count(LogLevel::Error), 0u);
}

TEST_F(GameSceneStartTest, AStoredCatWithLivesIsShownWithThemAndPlayed) {
    ASSERT_TRUE(open());
    profile().setLivesLeft(catRecord("tabby"), 3);
    store().setString("currentCatSkinId", "tabby");
    ASSERT_TRUE(engine().loadSceneNow("GameScene"));
    step();
    EXPECT_EQ(component<Text>("Cat Lives").text(), "\u2625" "3");
    EXPECT_EQ(game().state->currentCat->catId, "tabby");
    EXPECT_EQ(component<Image>("Cat Face").sprite(), catRecord("tabby").getCatPic());
}

TEST_F(GameSceneStartTest, AStoredCatWithoutLivesFallsBackToTheDefaultCatWithoutAnError) {
    ASSERT_TRUE(open());
    ASSERT_FALSE(catRecord("tabby").isPlayable());
    store().setString("currentCatSkinId", "tabby");
    log().clear();
    ASSERT_TRUE(engine().loadSceneNow("GameScene"));
    step();
    EXPECT_EQ(game().state->currentCat->catId, "ginger");
    EXPECT_EQ(store().getString("currentCatSkinId"), "ginger");
    EXPECT_EQ(component<ReuseCatAnimation>("Player Cat").catName, catRecord("ginger").catName);
    // The fallback is the game's own business: nothing is wrong, so nothing says so.
    EXPECT_EQ(log().count(LogLevel::Error), 0u);
}

enum class Start { Button, Enter, Space, Tap };
struct StartWay {
    const char* name;
    Start how;
};
// Test names and failure messages show the case by its name.
void PrintTo(const StartWay& value, std::ostream* out) { *out << value.name; }

// Left of the cat's badge, between the banner and the buttons: nothing to press there.
constexpr Vector2 openGround{60.0f, 1000.0f};

// Runs the same test once for each StartWay, on a fresh fixture each time.
class GameSceneStartWayTest : public test::GameSceneFixture, public ::testing::TestWithParam<StartWay> {};

// Made after the scene, it reads each frame's input after every behaviour of the scene:
// what it saw in the frame the game started.
class InputProbe : public Behaviour {
public:
    void update() override {
        if (!game->gameOn || seen) return;
        seen = true;
        tapped = Input::touchCount() == 1 && Input::getTouch(0).phase == TouchPhase::Began;
        space = Input::getKeyDown(Key::Space);
    }
    const GameState* game = nullptr;
    bool seen = false;
    bool tapped = false;
    bool space = false;
};

TEST_P(GameSceneStartWayTest, AGameStartsFromThePlayButton) {
    // A returning player's game: it starts at once, without waiting for a tap.
    store().setString("tutorialCompleted", "true");
    ASSERT_TRUE(open());
    InputProbe& probe = object("Input Probe").addComponent<InputProbe>();
    probe.game = &state();
    step(30);
    switch (GetParam().how) {
    case Start::Button: press("Play Button"); break;
    case Start::Enter: pressEnter(); break;
    case Start::Space:
        // The play key plays wherever the focus is.
        pressKey(Key::Right);
        step(2);
        pressKey(Key::Space);
        step();
        break;
    case Start::Tap:
        ASSERT_EQ(engine().ui().buttonAt(openGround), nullptr);
        tap(openGround.x, openGround.y);
        step();
        break;
    }
    EXPECT_TRUE(state().gameOn);
    // The press that started the game took its frame: nothing read after it saw a tap.
    EXPECT_TRUE(probe.seen);
    EXPECT_FALSE(probe.tapped);
    EXPECT_FALSE(probe.space);
    step();
    EXPECT_EQ(screen(), "Game");
    EXPECT_EQ(component<Animator>("HUD").currentStateName(), "HudGame");
    // The cat is back in the corridor and flying down between the jaws at their start:
    // the press that started the game was not also its first tap.
    EXPECT_FLOAT_EQ(find("Player Cat").transform().position().x, -1.5f);
    EXPECT_LT(state().playerPositionY, 0.0f);
    EXPECT_TRUE(state().movingDown);
    EXPECT_EQ(state().score, 0);
    EXPECT_FLOAT_EQ(state().topCollider, 4.0f);
    EXPECT_FLOAT_EQ(state().bottomCollider, -4.0f);
    EXPECT_FALSE(find("Title Screen").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Ways, GameSceneStartWayTest,
                         ::testing::Values(StartWay{"Button", Start::Button}, StartWay{"Enter", Start::Enter},
                                           StartWay{"Space", Start::Space}, StartWay{"Tap", Start::Tap}),
                         [](const ::testing::TestParamInfo<StartWay>& way) { return std::string(way.param.name); });

// A tap plays only on the title itself: a button under it does its own work, and a
// question, the settings or any other shade over the title take it, as they take space.
TEST_F(GameSceneStartTest, ATapOnAButtonOrOnWhatIsOpenOverTheTitleStartsNoGame) {
    enum class Over { Nothing, QuitQuestion, Settings, Shade };
    struct Case {
        const char* name;
        Over over;          // what is open over the title
        const char* tapped; // the widget tapped at its centre, or "" for the open ground
        bool space;         // space instead of a tap
        bool twoFingers;    // a second finger comes down with it
    };
    for (const Case& c : {Case{"the sound button", Over::Nothing, "Sound Button", false, false},
                          Case{"two fingers at once", Over::Nothing, "", false, true},
                          Case{"the quit question's shade", Over::QuitQuestion, "", false, false},
                          Case{"the quit question's panel", Over::QuitQuestion, "Quit Panel", false, false},
                          Case{"space under the quit question", Over::QuitQuestion, "", true, false},
                          Case{"the settings", Over::Settings, "", false, false},
                          Case{"space under the settings", Over::Settings, "", true, false},
                          Case{"a shade the keys know nothing of", Over::Shade, "", false, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open());
        step(30);
        if (c.over == Over::QuitQuestion) {
            pressKey(Key::Escape);
            step(2);
        } else if (c.over == Over::Settings) {
            press("Settings Button");
        } else if (c.over == Over::Shade) {
            SceneObject& shade = object("Shade");
            shade.addComponent<Canvas>().setSortingOrder(50);
            SceneWidgets::fill(shade);
            shade.addComponent<Image>();
        }
        step(30);
        const int sound = store().getInt("audioState");
        const Vector2 at = *c.tapped ? component<RectTransform>(c.tapped).screenRect().centre() : openGround;
        if (c.space) {
            pressKey(Key::Space);
        } else {
            touchDown(at.x, at.y);
        }
        if (c.twoFingers) touchDown(at.x + 300.0f, at.y, 1);
        step();
        if (!c.space) touchUp(at.x, at.y);
        if (c.twoFingers) touchUp(at.x + 300.0f, at.y, 1);
        step(2);
        EXPECT_FALSE(state().gameOn);
        EXPECT_EQ(screen(), "Title");
        // The button did its own work.
        EXPECT_EQ(store().getInt("audioState"), std::string(c.tapped) == "Sound Button" ? 1 - sound : sound);
    }
}

// While the title slides in, a tap lands where a button was a frame before: it waits
// until the title stands.
TEST_F(GameSceneStartTest, ATapWhileTheTitleComesInStartsNoGame) {
    ASSERT_TRUE(open());
    tap(openGround.x, openGround.y);
    step(3);
    EXPECT_FALSE(state().gameOn);
    step(30);
    tap(openGround.x, openGround.y);
    step();
    EXPECT_TRUE(state().gameOn);
}

TEST_F(GameSceneStartTest, TheShopButtonLogsTheMissingSceneAndTheTitleStays) {
    ASSERT_TRUE(open());
    step(30);
    press("Shop Button");
    step();
    EXPECT_TRUE(log().has(LogLevel::Error, "Scene 'ShopScene' couldn't be loaded because it is not registered"));
    EXPECT_TRUE(stepUntil([this] { return screen() == "Title"; }, 60));
    EXPECT_TRUE(find("Play Button").activeInHierarchy());
    EXPECT_FALSE(state().gameOn);
}

// Esc on the title asks first; Yes (focused, Enter, south) quits, No (Esc, east) closes
// the question and leaves the title as it was.
TEST_F(GameSceneStartTest, EscapeOnTheTitleAsksAndOnlyYesQuits) {
    struct Case {
        const char* button; // clicked, or else the key pressed
        Key key;
        bool quits;
    };
    for (const Case& c : {Case{"Quit Yes Button", Key::Unknown, true}, Case{"", Key::Return, true},
                          Case{"", Key::PadSouth, true}, Case{"Quit No Button", Key::Unknown, false},
                          Case{"", Key::Escape, false}, Case{"", Key::PadEast, false}}) {
        SCOPED_TRACE(std::string(c.button) + keyName(c.key));
        const int before = quits();
        ASSERT_TRUE(open());
        step(30);
        pressKey(Key::Escape);
        step(2);
        EXPECT_EQ(quits(), before) << "the Esc only asks";
        ASSERT_TRUE(find("Quit Question").activeInHierarchy());
        EXPECT_EQ(component<Text>("Quit Text").text(), "Quit Jetpurr?");
        EXPECT_TRUE(find("Quit Yes Button").findChild("Focus")->activeInHierarchy());
        EXPECT_FALSE(find("Play Button").findChild("Focus")->activeInHierarchy());
        // Its shade covers the title: a press on Play there plays nothing.
        press("Play Button");
        EXPECT_FALSE(state().gameOn);

        if (*c.button) {
            press(c.button);
        } else {
            pressKey(c.key);
            step();
        }
        step();
        EXPECT_EQ(quits(), before + (c.quits ? 1 : 0));
        if (c.quits) continue;
        EXPECT_FALSE(find("Quit Question").activeInHierarchy());
        EXPECT_EQ(screen(), "Title");
        EXPECT_FALSE(state().gameOn) << "the answer pressed nothing under the question";
        EXPECT_TRUE(find("Play Button").findChild("Focus")->activeInHierarchy());
    }
}

TEST_F(GameSceneStartTest, EscapeDuringAGamePausesAndAsksNothing) {
    ASSERT_TRUE(open());
    pressEnter();
    ASSERT_TRUE(state().gameOn);
    pressKey(Key::Escape);
    step();
    EXPECT_EQ(quits(), 0);
    const SceneObject* question = engine().scene().find("Quit Question");
    EXPECT_TRUE(!question || !question->activeInHierarchy());
    EXPECT_TRUE(state().gameOn);
}

TEST_F(GameSceneStartTest, TheSoundButtonSwitchesTheSoundOffAndOnAgain) {
    ASSERT_TRUE(open());
    step(30);
    press("Sound Button");
    EXPECT_EQ(store().getInt("audioState"), 0);
    EXPECT_EQ(component<Image>("Sound Icon").sprite()->name(), "sound_off@1x");
    press("Sound Button");
    EXPECT_EQ(store().getInt("audioState"), 1);
}

TEST_F(GameSceneStartTest, EveryButtonOfTheSceneSinksWhilePressed) {
    ASSERT_TRUE(open());
    const auto buttons = engine().scene().findComponents<Button>(true);
    // Keeps the loop below from passing on an empty or shortened list.
    EXPECT_GE(buttons.size(), 9u);
    for (Button* button : buttons) {
        EXPECT_NE(button->sceneObject().getComponent<ButtonPressEffect>(), nullptr) << button->sceneObject().name();
    }
    // Held down, the play button's label sinks; let go off the button, it comes back.
    SceneObject& label = *find("Play Button").findChild("Label");
    // Read before the touch, as both later checks compare with it.
    const Vector3 resting = label.transform().localPosition();
    const Vector2 at = component<RectTransform>("Play Button").screenRect().centre();
    touchDown(at.x, at.y);
    step();
    EXPECT_LT(label.transform().localPosition().y, resting.y);
    // Letting go away from the button restores the label to exactly where it was, with no offset
    // left to build up over many presses.
    touchUp(10.0f, 10.0f);
    step();
    EXPECT_EQ(label.transform().localPosition(), resting);
}

// The game's values are the engine's: a game scene in a new engine starts from the
// values a fresh program has, whatever a game in an earlier engine left.
TEST(GameSceneEngines, ANewEngineStartsFromTheProgramStartValuesWhateverAnEarlierGameLeft) {
    test::TempFolder folder;
    const auto firstLine = [&folder](Scene& scene) {
        TraceWriter trace;
        EXPECT_TRUE(trace.open(folder.path() / "t.jsonl"));
        trace.writeFrame(scene, nullptr);
        EXPECT_TRUE(trace.close());
        std::ifstream in(folder.path() / "t.jsonl");
        std::string line;
        std::getline(in, line);
        return nlohmann::json::parse(line);
    };
    {
        test::GameSceneFixture first;
        ASSERT_TRUE(first.open());
        first.pressEnter();
        for (int i = 0; i < 3; ++i) {
            first.tap(540.0f, 960.0f);
            first.step(2);
        }
        const nlohmann::json played = firstLine(first.engine().scene());
        ASSERT_TRUE(played["gameOn"].get<bool>());
        ASSERT_GT(played["score"].get<int>(), 0);
        ASSERT_NE(played["playerPositionY"].get<float>(), 0.0f);
    }
    // A bare engine: nothing of a test fixture puts anything back for it.
    test::SceneFixture second;
    const auto store = SettingsStore::openInMemory();
    PlayerProfileData profile(*store);
    ASSERT_TRUE(GameContent::load(second.engine(), JETPURR_CONTENT_DIR, &profile).empty());
    GameScene::registerScene(GameServices::of(second.engine(), AdService::none(), profile), {});
    ASSERT_TRUE(second.engine().loadSceneNow(GameScene::sceneName));
    // Built, not started: nothing of the new scene has moved a value yet.
    const nlohmann::json fresh = firstLine(second.engine().scene());
    EXPECT_TRUE(fresh["gameOn"].get<bool>());
    EXPECT_EQ(fresh["score"], 0);
    EXPECT_EQ(fresh["playerPositionY"], 0);
    EXPECT_EQ(fresh["coinsCollected"], 0);
    EXPECT_EQ(fresh["ySpeedIncrement"], 3);
}

} // namespace
} // namespace jp
