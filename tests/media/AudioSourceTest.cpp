/*
 * Checks how an AudioSource turns its clip, volume, gain, mute and loop settings into voices on
 * the current audio device. The tests play clips on a source, move game time on with step(), then
 * read the outcome from the source itself or from the voices a FakeAudioDevice recorded. The fake
 * never ends a voice on its own, so isPlaying() has to follow game time, while a voice leaves
 * playing() only once it is told to stop. The current device and the play observer are static
 * state, so the fixture sets up the first and clears the second around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "media/FakeAudioDevice.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/pictures/Resources.h"
#include "platform/scene/SceneObject.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

// The length is turned into whole samples, with any fraction cut off, so 0 seconds gives a clip
// without samples. The samples all hold the same non-zero value, since these tests look at voices
// and times and not at the sound.
std::shared_ptr<AudioClip> clipOf(std::string name, float seconds) {
    const auto frames = static_cast<size_t>(seconds * AudioClip::sampleRate);
    return std::make_shared<AudioClip>(std::move(name), 1, std::vector<int16_t>(frames, 3277));
}

class AudioSourceTest : public ::testing::Test, public test::SceneFixture {
protected:
    // Members are built in the order they are declared, so the device has already made itself
    // current when the source is added to its object. Keep `device` above `source`.
    AudioSourceTest() : source(object("speaker").addComponent<AudioSource>()) {}
    // The observer is static and one test's observer captures a local vector by reference.
    // Clearing it here keeps a later test from calling into a vector that is gone.
    ~AudioSourceTest() override { AudioDevice::setPlayObserver({}); }

    test::FakeAudioDevice device;
    AudioSource& source;
};

TEST_F(AudioSourceTest, IsPlayingUntilTheClipsLengthHasPassedInGameTime) {
    struct Case {
        float clipSeconds;
        bool loop;
        int frames;
        bool playing;
    };
    // With frames of 0.25 s, a 0.5 s clip still plays after one frame and has ended after two:
    // reaching the exact length counts as over. A loop is still on after 40 frames, or 10 s, and
    // an empty clip does not play even at frame 0.
    const std::vector<Case> table = {
        {0.5f, false, 0, true}, {0.5f, false, 1, true}, {0.5f, false, 2, false},
        {0.5f, true, 2, true},  {0.5f, true, 40, true}, {0.0f, false, 0, false},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(::testing::Message() << c.clipSeconds << "s loop " << c.loop << " after " << c.frames);
        source.setClip(clipOf("music", c.clipSeconds));
        source.setLoop(c.loop);
        source.play();
        step(c.frames, 0.25f);
        EXPECT_EQ(source.isPlaying(), c.playing);
        // Every row ends silent, so the next one starts clean; for the looping rows this is also
        // the check that stop() ends a loop.
        source.stop();
        EXPECT_FALSE(source.isPlaying());
    }
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndCutsTheLastPlay) {
    source.setClip(clipOf("intro", 0.5f));
    source.play();
    step(1, 0.25f);
    source.play();
    step(1, 0.25f);
    EXPECT_TRUE(source.isPlaying()); // the second play started a quarter second ago
    ASSERT_EQ(device.playing().size(), 1u);
    // Both plays got a voice of their own, and the first is kept in the record as stopped. That is
    // why two were started while one is on.
    EXPECT_EQ(device.voices.size(), 2u);
}

TEST_F(AudioSourceTest, ThePlayObserverSeesEveryClipStartedWithItsVolume) {
    std::vector<std::string> heard;
    AudioDevice::setPlayObserver([&](const AudioClip& clip, float volume, bool loop) {
        // std::to_string writes six decimals, so "0.500000" is cut to its first four characters,
        // "0.50".
        heard.push_back(clip.name() + " " + std::to_string(volume).substr(0, 4) + (loop ? " loop" : ""));
    });
    source.setVolume(0.5f);
    source.setClip(clipOf("menu_loop", 1.0f));
    source.setLoop(true);
    source.play();
    // A one-shot's volume is multiplied by the source's: 0.5 * 0.5 is reported as 0.25. It does
    // not take over the source's loop setting.
    source.playOneShot(clipOf("tap", 0.1f), 0.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"menu_loop 0.50 loop", "tap 0.25"}));
}

TEST_F(AudioSourceTest, AOneShotPlaysOverTheClipWithoutChangingIt) {
    auto music = clipOf("music", 1.0f);
    source.setClip(music);
    source.play();
    source.playOneShot(clipOf("coin", 0.1f));
    EXPECT_EQ(source.clip(), music);
    EXPECT_EQ(device.playing().size(), 2u);
    // One call ends the clip's voice and the one-shot's alike.
    source.stop();
    EXPECT_TRUE(device.playing().empty());
}

// Voices come back oldest first, so index 0 is the clip and index 1 the one-shot, here and in the
// gain test.
TEST_F(AudioSourceTest, VolumeAndMuteReachWhatIsPlaying) {
    source.setClip(clipOf("loop", 1.0f));
    source.play();
    source.playOneShot(clipOf("tap", 0.1f), 0.5f);
    source.setVolume(0.0f); // the music hand-over starts a loop silently...
    EXPECT_EQ(device.playing()[0].volume, 0.0f);
    source.setVolume(2.0f); // ...and raises it later (clamped to 1)
    EXPECT_EQ(device.playing()[0].volume, 1.0f);
    // The one-shot's own 0.5 outlives the source's passage through 0: once the volume is clamped
    // to 1 it is heard at 1 * 0.5 again.
    EXPECT_EQ(device.playing()[1].volume, 0.5f);

    source.setMute(true);
    EXPECT_EQ(device.playing()[0].volume, 0.0f);
    EXPECT_EQ(device.playing()[1].volume, 0.0f);
    // Mute only brings the voices' volume to 0. The play runs on, so unmuting finds it under way
    // and restores the earlier volume.
    EXPECT_TRUE(source.isPlaying());
    source.setMute(false);
    EXPECT_EQ(device.playing()[0].volume, 1.0f);
}

TEST_F(AudioSourceTest, TheGainScalesWhatIsHeardBesideTheVolumeAndReachesWhatIsPlaying) {
    source.setClip(clipOf("loop", 1.0f));
    source.setVolume(0.8f);
    source.setGain(0.5f);
    source.play();
    source.playOneShot(clipOf("tap", 0.1f), 0.5f);
    // Volume times gain is 0.8 * 0.5 = 0.4 for the clip; the one-shot's own 0.5 halves that to
    // 0.2.
    EXPECT_FLOAT_EQ(device.playing()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(device.playing()[1].volume, 0.2f);
    // A fade of the volume keeps the gain, and a new gain reaches both voices at once.
    source.setVolume(0.5f);
    EXPECT_FLOAT_EQ(device.playing()[0].volume, 0.25f);
    // The gain is held within 0 to 1, so -1 silences both voices and 3 counts as 1, leaving the
    // clip at the volume of 0.5 alone.
    source.setGain(-1.0f);
    EXPECT_EQ(source.gain(), 0.0f);
    EXPECT_EQ(device.playing()[0].volume, 0.0f);
    EXPECT_EQ(device.playing()[1].volume, 0.0f);
    source.setGain(3.0f);
    EXPECT_EQ(source.gain(), 1.0f);
    EXPECT_FLOAT_EQ(device.playing()[0].volume, 0.5f);
    source.setMute(true);
    EXPECT_EQ(device.playing()[0].volume, 0.0f);
    source.setMute(false);
    EXPECT_FLOAT_EQ(device.playing()[0].volume, 0.5f);
}

TEST_F(AudioSourceTest, ChangingTheClipOrDisablingStopsThePlay) {
    source.setClip(clipOf("a", 1.0f));
    source.play();
    source.setClip(clipOf("b", 1.0f));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(device.playing().empty());

    source.play();
    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(device.playing().empty());

    // Enabling the source does not resume the earlier play, so it is started again. This time a
    // one-shot is added, to show that disabling cuts that voice too.
    source.setEnabled(true);
    source.play();
    source.playOneShot(clipOf("c", 1.0f));
    source.setEnabled(false);
    EXPECT_TRUE(device.playing().empty());
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsALoopButLetsWhatPlaysOncePlayOut) {
    AudioSource& music = object("music").addComponent<AudioSource>();
    music.setClip(clipOf("loop", 1.0f));
    music.setLoop(true);
    music.play();
    source.setClip(clipOf("click", 1.0f));
    source.play();
    source.playOneShot(clipOf("meow", 1.0f));
    music.sceneObject().destroy();
    source.sceneObject().destroy();
    // After this frame `source` and `music` must be taken as gone, so the checks below read the
    // device alone. Two voices remain, the clip played once and the one-shot; the loop was
    // stopped, as nothing would ever have ended it.
    step();
    const auto on = device.playing();
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[0].clip, "click");
    EXPECT_EQ(on[1].clip, "meow");
}

TEST_F(AudioSourceTest, NoClipOrADisabledSourcePlaysNothingAndSaysSoOnce) {
    source.play();
    source.play();
    source.playOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(device.voices.empty());
    // Three calls with nothing to play leave a single warning between them: the second play() is
    // not reported again, and a null one-shot adds no warning.
    EXPECT_EQ(log().count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log().has(LogLevel::Warning, "AudioSource on 'speaker' has no clip to play"));

    AudioSource& off = object("off").addComponent<AudioSource>();
    off.setClip(clipOf("tap", 0.1f));
    off.setEnabled(false);
    off.play();
    EXPECT_FALSE(off.isPlaying());
    EXPECT_TRUE(log().has(LogLevel::Warning, "AudioSource on 'off' cannot play while it or its object is disabled"));
}

TEST_F(AudioSourceTest, AMissingClipFileLoadsAsNothing) {
    EXPECT_EQ(Resources::load<AudioClip>("sound/sfx/no_such_clip"), nullptr);
    // A null clip is a valid setting. A failed load can be handed straight to the source, and
    // play() then starts nothing.
    source.setClip(Resources::load<AudioClip>("sound/sfx/no_such_clip"));
    source.play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, VoicesOfAnEarlierDeviceAreNotSentToTheNextOne) {
    source.setClip(clipOf("old", 1.0f));
    source.play(); // voice 1 on the first device
    // Building a second fake makes it the current device. Both fakes number their voices from 1,
    // so the two sources now hold equal ids on different devices.
    test::FakeAudioDevice next;
    AudioSource& other = object("other").addComponent<AudioSource>();
    other.setClip(clipOf("new", 1.0f));
    other.play(); // voice 1 on the next device
    source.stop();
    source.setVolume(0.2f);
    // If the old source had sent its stop or its volume by id alone, it would have hit the other
    // source's voice. That voice must still be on, at the full volume it started with.
    ASSERT_EQ(next.playing().size(), 1u);
    EXPECT_EQ(next.playing()[0].volume, 1.0f);
}

} // namespace
} // namespace jp
