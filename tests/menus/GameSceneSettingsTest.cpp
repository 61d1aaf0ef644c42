#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "roster/CatEntry.h"
#include "core/GameController.h"
#include "effects/ScreenShake.h"
#include "media/FakeAudioDevice.h"
#include "platform/ui/Image.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/ScrollView.h"
#include "platform/pictures/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/drawing/WindowMode.h"
#include "profile/PlayerProfileData.h"
#include "scenes/CatSelectSceneFixture.h"
#include "scenes/GameSceneFixture.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

using P = PlayerProfileData;

// The title's settings, worked on the real main scene as a player would: by pointer
// and by keys.
class GameSceneSettingsTest : public test::GameSceneFixture, public ::testing::Test {
protected:
    bool shown(const std::string& name) { return find(name).activeInHierarchy(); }
    bool settingsShown() { return shown("Settings Screen"); }
    bool confirmationShown() { return shown("Reset Confirmation"); }
    // The text of a widget, or of a button's label.
    std::string text(const std::string& name) {
        SceneObject& object = find(name);
        if (const Text* t = object.getComponent<Text>()) return t->text();
        return object.findChild("Label")->getComponent<Text>()->text();
    }
    bool focusShown(const std::string& button) { return find(button).findChild("Focus")->activeInHierarchy(); }
    void hit(Key key) {
        pressKey(key);
        step(2);
    }
    void openSettings() {
        // The title slides in when the scene opens: its buttons settle first.
        step(40);
        press("Settings Button");
        ASSERT_TRUE(settingsShown());
    }
public:
    // The volume a voice of `clip` was last given on the fake device, -1 when none played.
    static float voiceVolume(const test::FakeAudioDevice& device, const std::string& clip) {
        float volume = -1.0f;
        for (const auto& [id, voice] : device.voices) {
            if (voice.clip == clip) volume = voice.volume;
        }
        return volume;
    }
};

TEST_F(GameSceneSettingsTest, TheGearOpensTheSettingsAndEachControlStoresItsValueAndShowsIt) {
    ASSERT_TRUE(open());
    EXPECT_FALSE(settingsShown());
    openSettings();
    EXPECT_EQ(text("Music Value"), "100%");
    EXPECT_EQ(text("Fullscreen Button"), "Off");

    struct Case {
        const char* button;
        int presses;
        const char* key;
        int32_t stored;
        const char* shownIn; // "" when the control shows no text
        const char* shows;
    };
    // The levels stop at 0 and 100 however often they are pressed.
    for (const Case c : {Case{"Settings Sound Button", 1, "audioState", 0, "", ""},
                         Case{"Music Down Button", 3, "musicVolume", 70, "Music Value", "70%"},
                         Case{"Music Up Button", 5, "musicVolume", 100, "Music Value", "100%"},
                         Case{"Effects Down Button", 12, "effectsVolume", 0, "Effects Value", "0%"},
                         Case{"Effects Up Button", 4, "effectsVolume", 40, "Effects Value", "40%"},
                         Case{"Fullscreen Button", 1, "windowFullscreen", 1, "Fullscreen Button", "On"},
                         Case{"Reduced Motion Button", 1, "reducedMotion", 1, "Reduced Motion Button", "On"},
                         Case{"Reduced Motion Button", 1, "reducedMotion", 0, "Reduced Motion Button", "Off"}}) {
        SCOPED_TRACE(c.button);
        for (int i = 0; i < c.presses; ++i) press(c.button);
        EXPECT_EQ(store().getInt(c.key, -1), c.stored);
        if (*c.shownIn) {
            EXPECT_EQ(text(c.shownIn), c.shows);
        }
    }
    // The fullscreen switch is the window's own (the one F11 works).
    EXPECT_TRUE(WindowMode::current().fullscreen());
    // The three sound buttons show one state.
    EXPECT_EQ(component<Image>("Sound Icon").sprite()->name(), "sound_off@1x");
    EXPECT_EQ(find("Settings Sound Button").findChild("Icon")->getComponent<Image>()->sprite()->name(),
              "sound_off@1x");
    // Sound on again from the title's button shows on the settings' one too.
    press("Settings Done Button");
    EXPECT_FALSE(settingsShown());
    press("Sound Button");
    EXPECT_EQ(store().getInt("audioState"), 1);
    openSettings();
    EXPECT_EQ(find("Settings Sound Button").findChild("Icon")->getComponent<Image>()->sprite()->name(),
              "sound_on@1x");
}

TEST_F(GameSceneSettingsTest, TheLevelsReachWhatIsHeardAtOnceAndEverySoundAfter) {
    test::FakeAudioDevice device;
    ASSERT_TRUE(open());
    // The scene's own balance: intro 0.7, effects 0.9, taps 0.8, jetpack 0.35.
    EXPECT_FLOAT_EQ(voiceVolume(device, "intro"), 0.7f);
    openSettings();
    for (int i = 0; i < 5; ++i) press("Music Down Button");
    // The intro playing now is heard at half its volume.
    EXPECT_FLOAT_EQ(voiceVolume(device, "intro"), 0.35f);
    for (int i = 0; i < 7; ++i) press("Effects Down Button");
    press("Settings Done Button");

    pressEnter();
    ASSERT_TRUE(state().gameOn);
    EXPECT_FLOAT_EQ(voiceVolume(device, "qz_sfx_title_play_press"), 0.9f * 0.3f);
    EXPECT_FLOAT_EQ(voiceVolume(device, "jetpack_loop"), 0.35f * 0.3f);
    step(10);
    tap(300.0f, 900.0f);
    step();
    float tapVolume = -1.0f;
    for (const char* clip : {"tap_1", "tap_2", "tap_3"}) tapVolume = std::max(tapVolume, voiceVolume(device, clip));
    EXPECT_FLOAT_EQ(tapVolume, 0.8f * 0.3f);

    // The game-over music follows the music level.
    ASSERT_TRUE(stepUntil([this] { return screen() == "GameOver"; }, 900));
    EXPECT_FLOAT_EQ(voiceVolume(device, "gameover_sting"), 0.8f * 0.5f);
}

TEST(GameSceneSettingsLevelsTest, TheCatSelectionsAmbienceIsMusicAndItsSoundsAreEffects) {
    test::FakeAudioDevice device;
    test::CatSelectSceneFixture scene;
    scene.profile().setMusicVolume(50);
    scene.profile().setEffectsVolume(20);
    ASSERT_TRUE(scene.openCatSelect());
    // The scene's balance: ambience 0.6, browsing taps 0.8.
    EXPECT_FLOAT_EQ(GameSceneSettingsTest::voiceVolume(device, "cat_select_ambience"), 0.6f * 0.5f);
    scene.click("Next Button");
    EXPECT_FLOAT_EQ(GameSceneSettingsTest::voiceVolume(device, "tap_1"), 0.8f * 0.2f);
}

TEST_F(GameSceneSettingsTest, ReducedMotionStopsTheScoreFlashAndTheScreensSlide) {
    struct Case {
        bool reduced;
        bool flashes;
        float gameScreenStartsAt;
    };
    for (const Case c : {Case{false, true, 400.0f}, Case{true, false, 0.0f}}) {
        SCOPED_TRACE(c.reduced ? "reduced motion" : "full motion");
        ASSERT_TRUE(open());
        if (c.reduced) {
            openSettings();
            // Switched on the settings screen: the title built before follows it at once.
            press("Reduced Motion Button");
            press("Settings Done Button");
        }
        EXPECT_EQ(profile().getReducedMotion(), c.reduced);
        pressEnter();
        ASSERT_TRUE(state().gameOn);
        // The first frame of the game screen's state.
        if (screen() != "Game") {
            ASSERT_TRUE(stepUntil([this] { return screen() == "Game"; }, 5));
        }
        EXPECT_FLOAT_EQ(find("Game Screen").transform().localPosition().y, c.gameScreenStartsAt);
        step(10);
        Text& score = component<Text>("Score Number");
        const Colour resting = score.colour();
        tap(300.0f, 900.0f);
        bool flashed = false;
        for (int i = 0; i < 30; ++i) {
            step();
            flashed = flashed || !(score.colour() == resting);
        }
        EXPECT_EQ(flashed, c.flashes);
        EXPECT_EQ(score.colour(), resting);
        EXPECT_EQ(score.text(), "1");
    }
}

TEST_F(GameSceneSettingsTest, WithReducedMotionABiteNeitherJoltsNorFlashesTheScreen) {
    profile().setReducedMotion(true);
    // A returning player's game: it starts at once, without waiting for a tap.
    store().setString("tutorialCompleted", "true");
    ASSERT_TRUE(open());
    const Vector3 rest = find("Main Camera").transform().position();
    pressEnter();
    // Untapped, the cat flies into the bottom jaw.
    ASSERT_TRUE(stepUntil([this] { return !state().gameOn; }, 200));
    EXPECT_NE(engine().scene().find("Teeth Chips"), nullptr);
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(component<ScreenShake>("Main Camera").shaking());
        EXPECT_FALSE(find("Bite Flash Wash").activeInHierarchy());
        EXPECT_EQ(find("Main Camera").transform().position(), rest);
        step();
    }
}

TEST_F(GameSceneSettingsTest, TheKeysWorkTheSettingsAndTheConfirmationStartsOnKeepingEverything) {
    ASSERT_TRUE(open());
    step();
    hit(Key::Up); // from play, round to the last of the title: the gear
    EXPECT_TRUE(focusShown("Settings Button"));
    hit(Key::Return);
    ASSERT_TRUE(settingsShown());
    EXPECT_FALSE(focusShown("Settings Button"));
    EXPECT_FALSE(focusShown("Play Button"));
    EXPECT_TRUE(focusShown("Settings Sound Button"));
    hit(Key::Down);
    EXPECT_TRUE(focusShown("Music Down Button"));
    hit(Key::PadSouth);
    EXPECT_EQ(store().getInt("musicVolume"), 90);

    // Reset progress, two before the end (About, Done); the question opens on "keep my
    // progress".
    hit(Key::Up);
    hit(Key::Up);
    hit(Key::Up);
    hit(Key::Up);
    EXPECT_TRUE(focusShown("Reset Progress Button"));
    profile().increaseCoins(30);
    hit(Key::Return);
    ASSERT_TRUE(confirmationShown());
    EXPECT_TRUE(focusShown("Cancel Reset Button"));
    EXPECT_FALSE(focusShown("Reset Progress Button"));
    hit(Key::Return);
    EXPECT_FALSE(confirmationShown());
    EXPECT_TRUE(settingsShown());
    EXPECT_TRUE(focusShown("Reset Progress Button"));
    EXPECT_EQ(store().getInt("totalCoins"), 30);
    // The pad's east button closes the question first, then Esc the settings (and does
    // not quit the game, as Esc on the title does).
    hit(Key::Return);
    ASSERT_TRUE(confirmationShown());
    hit(Key::PadEast);
    EXPECT_FALSE(confirmationShown());
    EXPECT_TRUE(settingsShown());
    hit(Key::Escape);
    EXPECT_FALSE(settingsShown());
    EXPECT_EQ(quits(), 0);
    // Back on the title, its keys work again, from its main button.
    hit(Key::Return);
    EXPECT_TRUE(state().gameOn);
}

TEST_F(GameSceneSettingsTest, ClosingWithEnterDoesNotAlsoPressTheTitlesButton) {
    ASSERT_TRUE(open());
    step();
    openSettings();
    hit(Key::Up); // round to Done
    EXPECT_TRUE(focusShown("Settings Done Button"));
    hit(Key::Return);
    EXPECT_FALSE(settingsShown());
    EXPECT_FALSE(state().gameOn);
    EXPECT_TRUE(focusShown("Play Button"));
}

// What a player has earned and set, in a real profile file.
void fillProfile(test::GameSceneFixture& run) {
    run.profile().increaseCoins(500);
    run.profile().increaseGems(20);
    run.profile().increaseInf(2);
    CatEntry& tabby = run.catRecord("tabby");
    run.profile().setLivesLeft(tabby, 4);
    CatEntry& persian = run.catRecord("persian");
    persian.isInfinite = true;
    run.profile().saveUnlockedCats(persian);
    run.profile().raiseHighscore(42);
    SettingsStore& store = run.store();
    store.setString("tutorialCompleted", "true");
    store.setString("nextShowTime", "2026-12-24 08:00:00");
    run.profile().setAudioState(false);
    run.profile().setMusicVolume(40);
    run.profile().setEffectsVolume(60);
    run.profile().setReducedMotion(true);
    store.setInt("windowWidth", 700);
    store.setInt("windowHeight", 1000);
    store.setInt("windowX", 10);
    store.setInt("windowY", 20);
    store.setInt("windowFullscreen", 1);
    store.save();
}

void expectSettingsKept(SettingsStore& store) {
    EXPECT_EQ(store.getInt("audioState", -1), 0);
    EXPECT_EQ(store.getInt("musicVolume", -1), 40);
    EXPECT_EQ(store.getInt("effectsVolume", -1), 60);
    EXPECT_EQ(store.getInt("reducedMotion", -1), 1);
    EXPECT_EQ(store.getInt("windowWidth", -1), 700);
    EXPECT_EQ(store.getInt("windowHeight", -1), 1000);
    EXPECT_EQ(store.getInt("windowX", -1), 10);
    EXPECT_EQ(store.getInt("windowY", -1), 20);
    EXPECT_EQ(store.getInt("windowFullscreen", -1), 1);
}

void expectProgressWiped(test::GameSceneFixture& run) {
    SettingsStore& store = run.store();
    EXPECT_EQ(store.getInt("totalCoins", -1), 0);
    EXPECT_EQ(store.getInt("totalGems", -1), 0);
    EXPECT_EQ(store.getInt("totalInf", -1), 0);
    EXPECT_EQ(store.getString("infCats", "?"), "");
    EXPECT_FALSE(store.hasKey("catLives"));
    EXPECT_FALSE(store.hasKey("highscore"));
    // The timed offer's clock starts again with the fresh scene.
    EXPECT_NE(store.getString("nextShowTime"), "2026-12-24 08:00:00");
    EXPECT_EQ(store.getString("tutorialCompleted"), "false");
    EXPECT_EQ(store.getString("currentCatSkinId"), "ginger");
    EXPECT_EQ(run.catRecord("tabby").livesLeft, 0);
    EXPECT_FALSE(run.catRecord("persian").isInfinite);
    EXPECT_FALSE(run.catRecord("persian").isPlayable());
    EXPECT_EQ(run.component<Text>("Coin Counter Count").text(), "0");
    EXPECT_EQ(run.component<Text>("Highscore Text").text(), "Highscore: 0");
    EXPECT_TRUE(run.game().state->showTutorial);
}

TEST(GameSceneResetProgressTest, ResetWipesTheProgressKeepsTheSettingsAndARestartFindsItSo) {
    test::TempFolder folder;
    const auto path = folder.path() / "profile.sqlite";
    {
        test::GameSceneFixture first(SettingsStore::open(path));
        ASSERT_TRUE(first.open());
        fillProfile(first);
        ASSERT_TRUE(first.chooseCat("tabby"));
        first.step(40);
        first.press("Settings Button");
        first.press("Reset Progress Button");
        // The question names what goes.
        const std::string warning = first.component<Text>("Reset Warning").text();
        for (const char* lost : {"coins", "gems", "inf", "cats", "lives", "high score", "tutorial"}) {
            EXPECT_NE(warning.find(lost), std::string::npos) << lost;
        }
        first.press("Confirm Reset Button");
        first.step();
        EXPECT_TRUE(first.log().has(LogLevel::Info, "profile created"));
        // The main scene opened afresh on the title, the default cat chosen.
        EXPECT_EQ(first.screen(), "Title");
        EXPECT_FALSE(first.find("Settings Screen").activeInHierarchy());
        EXPECT_EQ(first.game().state->currentCat->catId, "ginger");
        expectProgressWiped(first);
        expectSettingsKept(first.store());
    }

    test::GameSceneFixture second(SettingsStore::open(path));
    ASSERT_TRUE(second.open());
    expectProgressWiped(second);
    expectSettingsKept(second.store());
}

TEST(GameSceneResetProgressTest, CancellingTheQuestionKeepsEverything) {
    test::TempFolder folder;
    const auto path = folder.path() / "profile.sqlite";
    {
        test::GameSceneFixture first(SettingsStore::open(path));
        ASSERT_TRUE(first.open());
        fillProfile(first);
        first.step(40);
        first.press("Settings Button");
        first.press("Reset Progress Button");
        ASSERT_TRUE(first.find("Reset Confirmation").activeInHierarchy());
        first.press("Cancel Reset Button");
        EXPECT_FALSE(first.find("Reset Confirmation").activeInHierarchy());
        EXPECT_TRUE(first.find("Settings Screen").activeInHierarchy());
        first.press("Settings Done Button");
    }
    test::GameSceneFixture second(SettingsStore::open(path));
    ASSERT_TRUE(second.open());
    SettingsStore& store = second.store();
    EXPECT_EQ(store.getInt("totalCoins"), 500);
    EXPECT_EQ(store.getInt("totalGems"), 20);
    EXPECT_EQ(store.getInt("totalInf"), 2);
    EXPECT_EQ(store.getInt("highscore"), 42);
    EXPECT_EQ(store.getString("tutorialCompleted"), "true");
    EXPECT_EQ(store.getString("nextShowTime"), "2026-12-24 08:00:00");
    EXPECT_EQ(second.catRecord("tabby").livesLeft, 4);
    EXPECT_TRUE(second.catRecord("persian").isInfinite);
    expectSettingsKept(store);
}

// The about screen is made when the settings first open: a session that never opens
// them has none of its objects, so its games are the ones they always were.
TEST_F(GameSceneSettingsTest, TheAboutScreenIsMadeOnlyWhenTheSettingsFirstOpen) {
    ASSERT_TRUE(open());
    step(40);
    EXPECT_EQ(engine().scene().find("Settings About Button"), nullptr);
    EXPECT_EQ(engine().scene().find("About Screen"), nullptr);
    press("Settings Button");
    ASSERT_TRUE(settingsShown());
    EXPECT_NE(engine().scene().find("Settings About Button"), nullptr);
    EXPECT_EQ(engine().scene().find("About Screen"), nullptr);
    press("Settings About Button");
    EXPECT_TRUE(shown("About Screen"));
}

TEST_F(GameSceneSettingsTest, AboutTellsTheVersionTheLicencesTheLibrariesAndTheControls) {
    ASSERT_TRUE(open());
    openSettings();
    press("Settings About Button");
    ASSERT_TRUE(shown("About Screen"));
    std::vector<std::string> lines;
    for (const Text* t : find("About Lines").getComponentsInChildren<Text>()) lines.push_back(t->text());
    const auto says = [&lines](const std::string& words) {
        return std::any_of(lines.begin(), lines.end(),
                           [&words](const std::string& line) { return line.find(words) != std::string::npos; });
    };
    for (const char* words :
         {"Jetpurr " JETPURR_VERSION, "The code: MIT licence", "CC BY 4.0", "SDL2: zlib licence",
          "SDL2_ttf: zlib licence", "SDL2_mixer: zlib licence", "FreeType: FreeType licence or GPLv2",
          "HarfBuzz (in SDL2_ttf): MIT licence", "SQLite: public domain", "nlohmann/json: MIT licence",
          "libpng: libpng licence", "libogg, libvorbis: BSD-3-Clause", "CLI11: BSD-3-Clause", "DejaVu fonts",
          "Fly: a tap, a click, Space", "Pause: Esc, P, pad start", "Sound on or off: M", "Fullscreen: F11"}) {
        EXPECT_TRUE(says(words)) << words;
    }
}

TEST_F(GameSceneSettingsTest, AboutClosesWithEscThePadsEastButtonAndItsBackButtonAndScrolls) {
    ASSERT_TRUE(open());
    openSettings();
    const struct {
        const char* how;
        Key key; // Key::Unknown: a finger on Back
    } ways[] = {{"Esc", Key::Escape}, {"pad east", Key::PadEast}, {"Enter on Back", Key::Return},
                {"finger on Back", Key::Unknown}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        press("Settings About Button");
        ASSERT_TRUE(shown("About Screen"));
        EXPECT_TRUE(focusShown("About Back Button"));
        if (way.key == Key::Unknown) {
            press("About Back Button");
        } else {
            hit(way.key);
        }
        EXPECT_FALSE(shown("About Screen"));
        // The key that closed it did not also close the settings.
        EXPECT_TRUE(settingsShown());
        EXPECT_EQ(quits(), 0);
    }
    // Longer than the screen: Down scrolls it, Up back, and a drag moves it.
    press("Settings About Button");
    ScrollView& list = *find("About Viewport").getComponent<ScrollView>();
    ASSERT_GT(list.maxOffset(), 0.0f);
    hit(Key::Down);
    EXPECT_GT(list.offset(), 0.0f);
    hit(Key::Up);
    EXPECT_EQ(list.offset(), 0.0f);
    touchDown(540.0f, 900.0f);
    step();
    touchMove(540.0f, 1000.0f);
    step();
    touchMove(540.0f, 1100.0f);
    step();
    touchUp(540.0f, 1100.0f);
    step();
    EXPECT_FLOAT_EQ(list.offset(), 200.0f);
    EXPECT_TRUE(shown("About Screen"));
}

} // namespace
} // namespace jp
