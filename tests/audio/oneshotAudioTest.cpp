/*
 * Checks that oneshotAudio finds a clip by name in its list and plays it on its one source, and
 * what it does when the name is unknown, doubled or asked for with sound off. The fixture gives
 * the player two half-second clips and stores audio state 1. Results are read from heard, from the
 * source's current clip and from the captured log.
 */
#include <gtest/gtest.h>

#include "audio/AudioFixture.h"
#include "audio/oneshotAudio.h"
#include "platform/audio/AudioDevice.h"
#include "platform/base/Log.h"
#include "support/AllocationCounter.h"

namespace jp {
namespace {

class OneshotAudioTest : public test::AudioFixture {
protected:
    OneshotAudioTest()
        : speaker(source("Sound Effects")), player(speaker.sceneObject().addComponent<oneshotAudio>()) {
        player.profile = &profile();
        player.oneshotAudioSource = speaker;
        player.oneshotClips = {clip("qz_sfx_game_openJaws"), clip("qz_sfx_game_coin_gem")};
        storeAudioState(1);
    }

    AudioSource& speaker;
    oneshotAudio& player;
};

TEST_F(OneshotAudioTest, PlaysTheClipWithThatName) {
    player.playOneShot("qz_sfx_game_coin_gem");
    EXPECT_EQ(heard, (std::vector<std::string>{"qz_sfx_game_coin_gem"}));
    EXPECT_TRUE(player.success);
    EXPECT_TRUE(speaker.isPlaying());
    EXPECT_EQ(log().count(LogLevel::Warning), 0u);
}

TEST_F(OneshotAudioTest, AnUnknownNameWarnsAndPlaysNothing) {
    player.playOneShot("qz_sfx_game_openJaws");
    player.playOneShot("qz_sfx_game_openjaws"); // names match exactly, case included
    EXPECT_EQ(heard, (std::vector<std::string>{"qz_sfx_game_openJaws"}));
    EXPECT_FALSE(player.success);
    EXPECT_TRUE(log().has(LogLevel::Warning, "Could not find audio clip qz_sfx_game_openjaws"));
}

TEST_F(OneshotAudioTest, WithDuplicateNamesTheLastMatchIsHeard) {
    // The later clip lasts 1 s against 0.5 s for the first, so 40 steps of 0.02 s, 0.8 s in all,
    // tell which of the two is playing.
    auto later = clip("qz_sfx_game_openJaws", 1.0f);
    player.oneshotClips.push_back(later);
    player.playOneShot("qz_sfx_game_openJaws");
    EXPECT_EQ(speaker.clip(), later);
    EXPECT_TRUE(speaker.isPlaying());
    step(40, 0.02f); // past the first clip's half second, within the later one's second
    EXPECT_TRUE(speaker.isPlaying());
}

TEST_F(OneshotAudioTest, ANewOneShotCutsTheOneBefore) {
    player.playOneShot("qz_sfx_game_openJaws");
    player.playOneShot("qz_sfx_game_coin_gem");
    EXPECT_EQ(speaker.clip()->name(), "qz_sfx_game_coin_gem");
}

// Power coins and gems play their sounds in the frame a tap may fall in: naming the
// clip, however long its name, copies nothing.
TEST_F(OneshotAudioTest, PlayingAClipByItsNameAllocatesNothing) {
    int plays = 0;
    // Replaces the fixture's observer, because that one stores a copy of the name in heard and
    // could allocate during the measured plays.
    AudioDevice::setPlayObserver([&plays](const AudioClip&, float, bool) { ++plays; });
    // One play before counting begins keeps any first-time set-up out of the measurement; it is
    // also why plays ends at 3 and not 2.
    player.playOneShot("qz_sfx_game_coin_gem");
    size_t allocated = 0;
    {
        const test::AllocationCounter allocations;
        player.playOneShot("qz_sfx_game_coin_gem");
        player.playOneShot("qz_sfx_game_openJaws");
        allocated = allocations.count();
    }
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(allocated, 0u);
}

TEST_F(OneshotAudioTest, WithSoundOffNothingPlaysAndNothingIsLogged) {
    // Values other than 1 all count as off. The unknown name shows that the state is checked
    // before a missing clip is reported, since no warning appears.
    for (int32_t state : {0, 2, -1}) {
        SCOPED_TRACE(state);
        storeAudioState(state);
        log().clear();
        player.playOneShot("qz_sfx_game_openJaws");
        player.playOneShot("no such clip");
        EXPECT_TRUE(heard.empty());
        EXPECT_TRUE(log().lines().empty());
    }
}

TEST_F(OneshotAudioTest, SwitchingSoundOffDoesNotCutAPlayingOneShot) {
    player.playOneShot("qz_sfx_game_openJaws");
    storeAudioState(0);
    step(5, 0.02f);
    EXPECT_TRUE(speaker.isPlaying());
}

} // namespace
} // namespace jp
