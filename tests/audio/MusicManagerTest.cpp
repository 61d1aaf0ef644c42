/*
 * Checks how MusicManager orders and mixes the intro, the two loops and the game-over sting, and
 * how a press of the sound button reaches it. The first fixture wires four sources to a manager
 * and steps once with sound on; the tests then call the manager and read back volumes, playing
 * states and the start order kept in heard. The second fixture adds a soundButton that shares the
 * same profile, so the state the button stores is the state the manager acts on. Loops are started
 * at volume 0 ahead of need, which is why many checks look at volume rather than at isPlaying.
 */
#include <gtest/gtest.h>

#include "audio/AudioFixture.h"
#include "audio/MusicManager.h"
#include "audio/soundButton.h"
#include "platform/ui/Image.h"
#include "platform/pictures/Sprite.h"
#include "profile/PlayerProfileData.h"

namespace jp {
namespace {

class MusicManagerTest : public test::AudioFixture {
protected:
    // Members are initialised in the order they are declared below, sources before the manager.
    // The step at the end must come after the wiring, as it is what starts the manager. heard is
    // not cleared afterwards, so the tests that compare its whole content also rely on that start
    // playing nothing.
    MusicManagerTest()
        : intro(source("Intro", clip("intro", 1.0f))),
          menuLoop(source("Menu Loop", clip("menu_loop", 4.0f))),
          gameOverLoop(source("Game Over Loop", clip("gameover_loop", 4.0f))),
          sting(source("Game Over Sting", clip("gameover_sting", 1.0f))),
          music(object("Music").addComponent<MusicManager>()) {
        menuLoop.setLoop(true);
        gameOverLoop.setLoop(true);
        music.profile = &profile();
        music.introMusic = intro;
        music.mainMenuLoop = menuLoop;
        music.gameOverLoop = gameOverLoop;
        music.gameOverSting = sting;
        storeAudioState(1);
        step(); // the manager starts
    }

    bool anyPlaying() const {
        return intro.isPlaying() || menuLoop.isPlaying() || gameOverLoop.isPlaying() || sting.isPlaying();
    }

    AudioSource& intro;
    AudioSource& menuLoop;
    AudioSource& gameOverLoop;
    AudioSource& sting;
    MusicManager& music;
};

TEST_F(MusicManagerTest, StartMusicRunsTheMenuLoopSilentlyUnderTheIntro) {
    music.startMusic();
    EXPECT_EQ(heard, (std::vector<std::string>{"intro", "menu_loop"}));
    EXPECT_TRUE(intro.isPlaying());
    EXPECT_TRUE(menuLoop.isPlaying());
    EXPECT_EQ(menuLoop.volume(), 0.0f);
    EXPECT_FALSE(music.mainMenuLoopStarted);
}

TEST_F(MusicManagerTest, TheMenuLoopBecomesAudibleOnceTheIntroHasEnded) {
    music.startMusic();
    step(45, 0.02f); // 0.9 s of the 1 s intro
    EXPECT_EQ(menuLoop.volume(), 0.0f);
    EXPECT_FALSE(music.mainMenuLoopStarted);
    // The hand-over follows the intro whatever the audio state has become since.
    storeAudioState(0);
    // Ten more steps add 0.2 s, which puts the total at 1.1 s and past the end of the 1 s intro.
    step(10, 0.02f);
    EXPECT_FALSE(intro.isPlaying());
    EXPECT_EQ(menuLoop.volume(), 1.0f);
    EXPECT_TRUE(music.mainMenuLoopStarted);
    EXPECT_TRUE(menuLoop.isPlaying());
    EXPECT_EQ(heard.size(), 2u); // the loop was not restarted
}

TEST_F(MusicManagerTest, StopMusicStopsEverySource) {
    music.startMusic();
    // Calling both starts brings all four sources into play, so the check after stopMusic covers
    // the menu pair as well as the game-over pair.
    music.startGameOverMusic();
    ASSERT_TRUE(sting.isPlaying());
    music.stopMusic();
    EXPECT_FALSE(anyPlaying());
}

TEST_F(MusicManagerTest, GameOverPlaysTheStingOverItsLoopAndBackToTitleSwitchesLoops) {
    music.startGameOverMusic();
    // The menu loop is started here too, at volume 0, so that going back to the title only has to
    // swap two volumes and both loops keep running.
    EXPECT_EQ(heard, (std::vector<std::string>{"gameover_sting", "gameover_loop", "menu_loop"}));
    EXPECT_EQ(gameOverLoop.volume(), 1.0f);
    EXPECT_EQ(menuLoop.volume(), 0.0f);

    music.fromGameOverToMenu();
    EXPECT_EQ(gameOverLoop.volume(), 0.0f);
    EXPECT_EQ(menuLoop.volume(), 1.0f);
    EXPECT_TRUE(gameOverLoop.isPlaying());
    EXPECT_TRUE(menuLoop.isPlaying());
    EXPECT_EQ(heard.size(), 3u); // an instant switch: nothing restarted
}

TEST_F(MusicManagerTest, WithSoundOffMusicNeverStartsButStillStopsAndSwitches) {
    // This call is made while sound is still on, to have loops running that can be switched and
    // stopped later. heard is then cleared so that it shows only what is started with sound off.
    music.startGameOverMusic();
    storeAudioState(0);
    heard.clear();
    music.startMusic();
    music.startGameOverMusic();
    EXPECT_TRUE(heard.empty());

    music.fromGameOverToMenu();
    EXPECT_EQ(menuLoop.volume(), 1.0f);
    music.stopMusic();
    EXPECT_FALSE(anyPlaying());
}

// The toggle button runs soundButton::toggleAudioState, then audioToggleButtonResponse.
class SoundToggleTest : public MusicManagerTest {
protected:
    // The button sits on the same scene object as its image, so image has to be declared, and thus
    // initialised, before button.
    SoundToggleTest()
        : on(std::make_shared<Sprite>("soundOn", Bitmap{}, 100.0f)),
          off(std::make_shared<Sprite>("soundOff", Bitmap{}, 100.0f)),
          image(object("Sound Button").addComponent<Image>()),
          button(image.sceneObject().addComponent<soundButton>()) {
        button.profile = &profile();
        button.soundButtonImage = image;
        button.soundOn = on;
        button.soundOff = off;
    }

    // The order matters: the button stores the new state first, and the manager's response then
    // stops or starts music according to it.
    void pressToggle() {
        button.toggleAudioState();
        music.audioToggleButtonResponse();
    }

    std::shared_ptr<Sprite> on;
    std::shared_ptr<Sprite> off;
    Image& image;
    soundButton& button;
};

TEST_F(SoundToggleTest, AtStartTheButtonShowsTheStoredState) {
    struct Case {
        int32_t state;
        bool showsOn;
    };
    // Only 1 counts as on, so state 2 shows the off picture just as 0 does.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.state);
        storeAudioState(c.state);
        auto& fresh = object("Another Button").addComponent<soundButton>();
        fresh.profile = &profile();
        fresh.soundButtonImage = object("Another Image").addComponent<Image>();
        fresh.soundOn = on;
        fresh.soundOff = off;
        step();
        EXPECT_EQ(fresh.soundButtonImage->sprite(), c.showsOn ? on : off);
    }
}

TEST_F(SoundToggleTest, TogglingOffStopsTheMusicAndTogglingOnRestartsTheIntro) {
    // Lets the button start, which sets its picture from the stored state 1; the assertion below
    // depends on it.
    step();
    music.startMusic();
    ASSERT_EQ(image.sprite(), on);

    pressToggle();
    EXPECT_EQ(profile().getAudioState(), 0);
    EXPECT_EQ(image.sprite(), off);
    EXPECT_FALSE(anyPlaying());

    heard.clear();
    pressToggle();
    EXPECT_EQ(profile().getAudioState(), 1);
    EXPECT_EQ(image.sprite(), on);
    EXPECT_EQ(heard, (std::vector<std::string>{"intro", "menu_loop"}));
    EXPECT_EQ(menuLoop.volume(), 0.0f);
}

// The toggle is not simple arithmetic on the stored value: 1 becomes 0, while 0 and 2 both become
// 1.
TEST_F(SoundToggleTest, AnyStateOtherThanOneTurnsSoundOn) {
    storeAudioState(2);
    button.toggleAudioState();
    EXPECT_EQ(profile().getAudioState(), 1);
    EXPECT_EQ(image.sprite(), on);
}

} // namespace
} // namespace jp
