/*
 * Checks roundRobinAudio, which plays clips from a list either in turn or at random. It takes the
 * list length when its scene starts, so player() fills the list first and steps afterwards, then
 * clears heard so that the tests see only their own plays.
 */
#include <gtest/gtest.h>

#include <set>

#include "audio/AudioFixture.h"
#include "audio/roundRobinAudio.h"
#include "platform/scene/Random.h"

namespace jp {
namespace {

class RoundRobinAudioTest : public test::AudioFixture {
protected:
    RoundRobinAudioTest() { storeAudioState(1); }

    // A player of `count` clips named tap_0, tap_1... once its scene has started.
    roundRobinAudio& player(int count) {
        AudioSource& speaker = source("Taps");
        auto& made = speaker.sceneObject().addComponent<roundRobinAudio>();
        made.profile = &profile();
        made.targetSource = speaker;
        for (int i = 0; i < count; ++i) made.clips.push_back(clip("tap_" + std::to_string(i)));
        step();
        heard.clear();
        return made;
    }
};

TEST_F(RoundRobinAudioTest, TakesTheListLengthAtStart) {
    roundRobinAudio& taps = player(3);
    EXPECT_EQ(taps.arrayLength, 3);
    EXPECT_EQ(taps.clipNumb, 0);
}

TEST_F(RoundRobinAudioTest, PlaysInListOrderAndWrapsAround) {
    roundRobinAudio& taps = player(3);
    // Five plays of three clips use indexes 0, 1, 2, 0, 1, and clipNumb is left at 2, the next one
    // to play.
    for (int i = 0; i < 5; ++i) taps.playRoundAudio();
    EXPECT_EQ(heard, (std::vector<std::string>{"tap_0", "tap_1", "tap_2", "tap_0", "tap_1"}));
    EXPECT_EQ(taps.clipNumb, 2);
}

TEST_F(RoundRobinAudioTest, RandomPicksNeverTheLastClip) {
    struct Case {
        int clips;
        std::set<std::string> possible;
    };
    // The upper bound of the draw leaves out the last index: four clips yield 0 to 2, and two
    // clips yield just 0. A single clip is the exception and is still played.
    const std::vector<Case> table = {
        {1, {"tap_0"}},
        {2, {"tap_0"}},
        {4, {"tap_0", "tap_1", "tap_2"}},
    };
    Random::seed(42);
    for (const Case& c : table) {
        SCOPED_TRACE(c.clips);
        roundRobinAudio& taps = player(c.clips);
        // With 200 draws from at most three clips, missing one of them is practically impossible,
        // and the fixed seed makes the outcome repeatable.
        for (int i = 0; i < 200; ++i) taps.playRandAudio();
        EXPECT_EQ(heard.size(), 200u);
        EXPECT_EQ(std::set<std::string>(heard.begin(), heard.end()), c.possible);
    }
}

TEST_F(RoundRobinAudioTest, WithSoundOffNeitherPlaysNorMovesOn) {
    roundRobinAudio& taps = player(3);
    storeAudioState(0);
    taps.playRoundAudio();
    taps.playRandAudio();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(taps.clipNumb, 0);
}

TEST_F(RoundRobinAudioTest, AnEmptyListPlaysNothing) {
    roundRobinAudio& taps = player(0);
    taps.playRoundAudio();
    taps.playRandAudio();
    EXPECT_TRUE(heard.empty());
}

} // namespace
} // namespace jp
