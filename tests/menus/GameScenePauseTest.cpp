#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/TraceWriter.h"
#include "roster/CatEntry.h"
#include "core/GameController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/pictures/Sprite.h"
#include "platform/ui/Text.h"
#include "pickups/Collectables.h"
#include "player/FuelMeter.h"
#include "player/PlayerCatController.h"
#include "scenes/GameSceneFixture.h"

namespace jp {
namespace {

class GameScenePauseTest : public test::GameSceneFixture, public ::testing::Test {
public:
    // Every value the trace holds, the cat's and the jaws' places, and whether the jaws
    // stand frozen: what a frozen game must keep exactly.
    std::string snapshot() {
        std::string line;
        TraceWriter::appendLine(state(), &fuel().fuelLeft, engine().scene().name(), &store(), line);
        for (const char* name : {"Player Cat", "Top Jaw", "Bottom Jaw"}) {
            const Vector3 at = find(name).transform().position();
            line += ' ';
            line += std::to_string(at.x);
            line += ',';
            line += std::to_string(at.y);
        }
        line += game().jawsFrozen ? " frozen" : " moving";
        return line;
    }
    bool pauseShown() { return find("Pause Screen").activeInHierarchy(); }
    bool countdownShown() { return find("Resume Countdown Number").activeInHierarchy(); }
    std::string countdownNumber() { return component<Text>("Resume Countdown Digits").text(); }
    // Steps through a resume's countdown: the frames until the game runs again.
    int countDown() {
        return stepWhile([this] { return engine().paused(); }, 200);
    }
    bool focusShown(const std::string& button) { return find(button).findChild("Focus")->activeInHierarchy(); }
    // The keys lying in the world (the development key "p" spawns one).
    size_t keysInWorld() {
        size_t count = 0;
        for (const Collectables* pickup : engine().scene().findComponents<Collectables>()) {
            if (pickup->sceneObject().tag() == "objectiveCoin") ++count;
        }
        return count;
    }
    // A game under way: a tap sent a jaw easing and flashed the score, a freeze runs.
    void startBusyGame() {
        pressEnter();
        ASSERT_TRUE(state().gameOn);
        step(20);
        tap(300.0f, 1200.0f);
        step(2);
        cat().startRoutine(cat().freezeTimeout());
        step();
    }
    void loseFocus() {
        InputEvent e;
        e.type = InputEvent::Type::FocusLost;
        engine().input().queue(e);
    }
};

TEST_F(GameScenePauseTest, EachPauseKeyFreezesTheGameExactlyAndTheSameKeyCarriesOn) {
    struct Case {
        Key key;
        bool developmentKeys;
    };
    // P only without the development keys: with them it spawns a key.
    for (const Case c : {Case{Key::Escape, false}, Case{Key::PadStart, false}, Case{Key::PadEast, false},
                         Case{Key::P, false}, Case{Key::Escape, true}, Case{Key::PadStart, true}}) {
        SCOPED_TRACE(keyName(c.key) + std::string(c.developmentKeys ? " with development keys" : ""));
        state().developmentKeysEnabled = c.developmentKeys;
        ASSERT_TRUE(open());
        startBusyGame();
        EXPECT_FALSE(pauseShown());
        pressKey(c.key);
        step();
        ASSERT_TRUE(engine().paused());
        EXPECT_TRUE(pauseShown());
        const std::string frozen = snapshot();
        // Ten seconds: longer than the freeze lasts and than the tank holds.
        step(600);
        EXPECT_EQ(snapshot(), frozen);
        EXPECT_TRUE(state().gameOn);

        pressKey(c.key);
        step();
        // The same key counts down, 3, 2, 1, the game still frozen, then carries on.
        EXPECT_FALSE(pauseShown());
        EXPECT_TRUE(countdownShown());
        std::string counted = countdownNumber();
        int frames = 0;
        while (engine().paused() && frames < 200) {
            if (countdownNumber() != std::string(1, counted.back())) counted += countdownNumber();
            EXPECT_EQ(snapshot(), frozen) << "frame " << frames << " of the countdown";
            step();
            ++frames;
        }
        EXPECT_EQ(counted, "321");
        EXPECT_NEAR(frames, 90, 1) << "about a second and a half";
        EXPECT_FALSE(countdownShown());
        EXPECT_EQ(snapshot(), frozen) << "the frame that carries on is still the pause's";
        step();
        EXPECT_NE(snapshot(), frozen);
        // The freeze had 5 seconds to run when the pause came, less three frames.
        EXPECT_TRUE(game().jawsFrozen);
        stepKeepingFuel(300);
        EXPECT_FALSE(game().jawsFrozen);
    }
}

TEST_F(GameScenePauseTest, WithTheDevelopmentKeysPSpawnsAKeyAndDoesNotPause) {
    state().developmentKeysEnabled = true;
    ASSERT_TRUE(open());
    startBusyGame();
    const size_t before = keysInWorld();
    pressKey(Key::P);
    step();
    EXPECT_FALSE(engine().paused());
    EXPECT_EQ(keysInWorld(), before + 1);
}

TEST_F(GameScenePauseTest, NothingPausesWithoutAGame) {
    ASSERT_TRUE(open());
    loseFocus();
    step();
    pressKey(Key::PadStart);
    step();
    pressKey(Key::P);
    step();
    EXPECT_FALSE(engine().paused());
    EXPECT_EQ(screen(), "Title");
}

TEST_F(GameScenePauseTest, LosingTheFocusPausesARunningGameThatVeryFrameAndItNeverEndsUnseen) {
    ASSERT_TRUE(open());
    startBusyGame();
    const std::string before = snapshot();
    loseFocus();
    step();
    ASSERT_TRUE(engine().paused());
    EXPECT_TRUE(pauseShown());
    EXPECT_EQ(snapshot(), before) << "not one frame of play runs unseen";
    // A minute away: the tank would have run dry long since.
    step(3600);
    EXPECT_TRUE(state().gameOn);
    EXPECT_EQ(snapshot(), before);
    // Coming back shows the pause; the player carries on when ready.
    press("Resume Button");
    EXPECT_FALSE(pauseShown());
    EXPECT_GT(countDown(), 80);
    EXPECT_FALSE(engine().paused());
    EXPECT_EQ(snapshot(), before);
}

// A pause key or a lost focus during the count pauses again: the screen is back, the
// count gone, and the next resume counts from 3 again.
TEST_F(GameScenePauseTest, APauseDuringTheCountdownPausesAgain) {
    const std::function<void(GameScenePauseTest&)> pauses[] = {
        [](GameScenePauseTest& t) { t.pressKey(Key::Escape); },
        [](GameScenePauseTest& t) { t.pressKey(Key::P); },
        [](GameScenePauseTest& t) { t.pressKey(Key::PadStart); },
        [](GameScenePauseTest& t) { t.loseFocus(); },
    };
    ASSERT_TRUE(open());
    startBusyGame();
    pressKey(Key::Escape);
    step();
    const std::string before = snapshot();
    for (const auto& pauseAgain : pauses) {
        press("Resume Button");
        step(40);
        ASSERT_TRUE(countdownShown());
        EXPECT_EQ(countdownNumber(), "2");
        pauseAgain(*this);
        step();
        EXPECT_TRUE(engine().paused());
        EXPECT_TRUE(pauseShown());
        EXPECT_FALSE(countdownShown());
        step(300);
        EXPECT_TRUE(engine().paused()) << "paused until the next resume";
        EXPECT_EQ(snapshot(), before);
    }
    press("Resume Button");
    EXPECT_EQ(countdownNumber(), "3");
    EXPECT_GT(countDown(), 80);
    EXPECT_FALSE(pauseShown());
    EXPECT_TRUE(state().gameOn);
}

// Each number ticks as it comes.
TEST_F(GameScenePauseTest, EachNumberOfTheCountdownTicks) {
    ASSERT_TRUE(open());
    startBusyGame();
    pressKey(Key::Escape);
    step();
    AudioSource& effects = component<AudioSource>("Sound Effects");
    effects.stop();
    int ticks = 0;
    std::string last;
    press("Resume Button");
    while (engine().paused() && ticks < 10) {
        if (effects.isPlaying() && effects.clip() && effects.clip()->name() == "qz_sfx_game_countdownTick" &&
            countdownNumber() != last) {
            ++ticks;
            last = countdownNumber();
            effects.stop();
        }
        step();
    }
    EXPECT_EQ(ticks, 3);
}

TEST_F(GameScenePauseTest, ThePauseScreensButtonsWork) {
    ASSERT_TRUE(open());
    ASSERT_EQ(store().getInt("audioState"), 1);
    startBusyGame();
    pressKey(Key::Escape);
    step();
    ASSERT_TRUE(engine().paused());

    // The frozen cat's jetpack falls silent until the game carries on.
    const AudioSource& jetpack = *game().jetpackSound;
    EXPECT_TRUE(jetpack.mute());

    // Sound: the stored state the title's button shows as well; the game stays paused.
    press("Pause Sound Button");
    EXPECT_EQ(store().getInt("audioState"), 0);
    EXPECT_TRUE(engine().paused());
    const auto soundOff = find("Pause Sound Button").findChild("Icon")->getComponent<Image>()->sprite();
    ASSERT_NE(soundOff, nullptr);
    EXPECT_EQ(soundOff->name(), "sound_off@1x");
    EXPECT_EQ(component<Image>("Sound Icon").sprite()->name(), "sound_off@1x");
    press("Pause Sound Button");
    EXPECT_EQ(store().getInt("audioState"), 1);
    EXPECT_EQ(component<Image>("Sound Icon").sprite()->name(), "sound_on@1x");

    press("Resume Button");
    EXPECT_TRUE(jetpack.mute()) << "still frozen while the count runs";
    countDown();
    EXPECT_FALSE(engine().paused());
    EXPECT_TRUE(state().gameOn);
    EXPECT_FALSE(jetpack.mute());
}

TEST_F(GameScenePauseTest, BackToTitleFromThePauseEndsTheGameAsALossAndShowsTheTitleAfresh) {
    ASSERT_TRUE(open());
    const int livesBefore = game().state->currentCat->livesLeft;
    startBusyGame();
    state().coinsCollected = 7;
    const int coinsBefore = store().getInt("totalCoins");
    pressKey(Key::Escape);
    step();
    press("Pause Title Button");
    EXPECT_FALSE(engine().paused());
    EXPECT_FALSE(state().gameOn);
    EXPECT_EQ(store().getInt("totalCoins"), coinsBefore + 7);
    step();
    EXPECT_EQ(screen(), "Title");
    EXPECT_FALSE(find("Pause Screen").activeInHierarchy());
    EXPECT_EQ(game().state->currentCat->livesLeft, game().state->currentCat->isInfinite ? livesBefore : livesBefore - 1);
    // The title is the scene's own start: nothing of the game hangs over it.
    EXPECT_EQ(keysInWorld(), 0u);
    EXPECT_FLOAT_EQ(state().topCollider, 4.0f);
}

TEST_F(GameScenePauseTest, ThePauseScreenWorksFromTheKeyboardAndThePad) {
    ASSERT_TRUE(open());
    startBusyGame();
    pressKey(Key::PadStart);
    step();
    // The focus starts on resume and is shown there alone.
    EXPECT_TRUE(focusShown("Resume Button"));
    EXPECT_FALSE(focusShown("Pause Sound Button"));
    pressKey(Key::Down);
    step();
    EXPECT_FALSE(focusShown("Resume Button"));
    EXPECT_TRUE(focusShown("Pause Sound Button"));
    pressKey(Key::PadSouth);
    step();
    EXPECT_EQ(store().getInt("audioState"), 0);
    // Up twice wraps round to the last button: back to title, pressed with Enter. (A
    // key pressed again waits a frame for its release.)
    pressKey(Key::Up);
    step(2);
    pressKey(Key::Up);
    step();
    EXPECT_TRUE(focusShown("Pause Title Button"));
    pressKey(Key::Return);
    step(2);
    EXPECT_FALSE(state().gameOn);
    EXPECT_EQ(screen(), "Title");
}

} // namespace
} // namespace jp
