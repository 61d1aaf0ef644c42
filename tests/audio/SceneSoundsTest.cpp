/*
 * Checks two sounds that belong to a scene: an ambience that begins when its scene starts and an
 * intro sound begun by a call. Both are gated by the audio state in the profile, but at different
 * moments: the ambience looks at it on starting and plays on if it changes later, whereas the
 * intro sound looks at it on each call.
 */
#include <gtest/gtest.h>

#include "audio/AudioFixture.h"
#include "audio/playCatSelectAmbience.h"
#include "audio/playIntroSound.h"

namespace jp {
namespace {

using SceneSoundsTest = test::AudioFixture;

TEST_F(SceneSoundsTest, TheAmbienceStartsWithTheSceneOnlyWithSoundOn) {
    for (int32_t state : {1, 0}) {
        SCOPED_TRACE(state);
        storeAudioState(state);
        heard.clear();
        // The second pass adds another ambience while the first may still be playing, so the
        // checks ask this pass's own source and a freshly cleared heard.
        AudioSource& ambience = source("Ambience", clip("cats_ambience", 2.0f));
        ambience.sceneObject().addComponent<playCatSelectAmbience>().profile = &profile();
        EXPECT_TRUE(heard.empty()); // not before the scene starts
        step();
        EXPECT_EQ(ambience.isPlaying(), state == 1);
        EXPECT_EQ(heard.size(), state == 1 ? 1u : 0u);
    }
}

TEST_F(SceneSoundsTest, SwitchingSoundOffLeavesTheAmbiencePlaying) {
    storeAudioState(1);
    AudioSource& ambience = source("Ambience", clip("cats_ambience", 2.0f));
    ambience.sceneObject().addComponent<playCatSelectAmbience>().profile = &profile();
    step();
    storeAudioState(0);
    step(10);
    EXPECT_TRUE(ambience.isPlaying());
}

TEST_F(SceneSoundsTest, TheAmbienceWithoutASourceWarns) {
    storeAudioState(1);
    object("Ambience").addComponent<playCatSelectAmbience>().profile = &profile();
    step();
    EXPECT_TRUE(log().has(LogLevel::Warning, "playCatSelectAmbience: no AudioSource on \"Ambience\""));
}

TEST_F(SceneSoundsTest, TheIntroSoundIsGated) {
    AudioSource& speaker = source("Intro Sound", clip("intro"));
    auto& intro = speaker.sceneObject().addComponent<playIntroSound>();
    intro.profile = &profile();
    intro.src = speaker;
    storeAudioState(0);
    intro.playTheIntroSound();
    EXPECT_FALSE(speaker.isPlaying());
    storeAudioState(1);
    intro.playTheIntroSound();
    EXPECT_TRUE(speaker.isPlaying());
}

} // namespace
} // namespace jp
