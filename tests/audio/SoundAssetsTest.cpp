#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppPaths.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/OggVorbisReader.h"
#include "platform/pictures/Resources.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

// The built sounds, as the scenes load them: every clip the game asks for by name must
// exist, be named after what it is asked for and hold sound.
class SoundAssetsTest : public ::testing::Test, public test::SceneFixture {
protected:
    SoundAssetsTest() {
        Resources::setRoot(AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, ""));
    }
    ~SoundAssetsTest() override { Resources::clearCache(); }

    // What the mixer plays of a clip, decoded as it decodes it: whole, or for a streamed
    // clip through a reader of its own.
    static std::vector<int16_t> decoded(const AudioClip& clip) {
        if (!clip.streamed()) return clip.samples();
        std::vector<int16_t> samples(clip.frameCount() * static_cast<size_t>(clip.channels()));
        const auto reader = clip.openStream();
        if (!reader) return {};
        samples.resize(reader->read(samples.data(), clip.frameCount()) * static_cast<size_t>(clip.channels()));
        return samples;
    }

    static float peak(const AudioClip& clip) {
        float loudest = 0.0f;
        for (int16_t s : decoded(clip)) loudest = std::max(loudest, std::fabs(AudioClip::toFloat(s)));
        return loudest;
    }
};

TEST_F(SoundAssetsTest, EveryClipTheGameAsksForIsBuilt) {
    const std::vector<std::string> effects = {
        "qz_sfx_title_play_press",      "qz_sfx_cats_selectDOG",   "qz_sfx_title_catselect_press",
        "qz_sfx_title_uiLoad_fast",     "qz_sfx_game_gameoverCAT", "qz_sfx_game_gameoverDOG",
        "qz_sfx_game_openJaws",         "qz_sfx_game_shieldBurst", "qz_sfx_game_coin_gem",
        "qz_sfx_game_coin_slow",        "qz_sfx_game_coin_speed",  "qz_sfx_game_coin_shield",
        "qz_sfx_game_coin_magnet",      "qz_sfx_game_coin_freeze", "qz_sfx_game_coin_warp",
        "qz_sfx_game_magnetOff",        "qz_sfx_game_warpOff",     "qz_sfx_cats_padlock",
        "qz_sfx_cats_notenough",        "qz_sfx_cats_notenoughdismiss", "qz_sfx_game_countdownTick",
        "qz_sfx_game_newBest",
        "tap_1", "tap_2", "tap_3", "tap_4", "coin_1", "coin_2", "coin_3", "jetpack_loop", "low_fuel",
    };
    std::vector<std::string> paths;
    for (const std::string& name : effects) paths.push_back("sound/sfx/" + name);
    for (const char* name : {"intro", "menu_loop", "gameover_sting", "gameover_loop"}) {
        paths.push_back(std::string("sound/music/") + name);
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const auto clip = Resources::load<AudioClip>(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), path.substr(path.rfind('/') + 1));
        EXPECT_GT(clip->length(), 0.05f);
        EXPECT_GT(peak(*clip), 0.1f);
    }
}

TEST_F(SoundAssetsTest, TheIntroEndsWithinTheMenuLoopsFirstPass) {
    // The loop starts silently with the intro and is heard once the intro has ended.
    const auto intro = Resources::load<AudioClip>("sound/music/intro");
    const auto loop = Resources::load<AudioClip>("sound/music/menu_loop");
    ASSERT_TRUE(intro && loop);
    EXPECT_LT(intro->length(), loop->length());
}

TEST_F(SoundAssetsTest, NoBuiltClipReachesFullScale) {
    // Every clip the build made, as the manifest lists them: a clip that touches full
    // scale was clipped by the synthesiser, and the mixer would clip it again on top of
    // anything else playing. The peak stays below -0.1 dBFS.
    std::ifstream manifest(Resources::root() / "manifest.txt");
    ASSERT_TRUE(manifest) << "no manifest under " << Resources::root();
    const float ceiling = std::pow(10.0f, -0.1f / 20.0f);
    int clips = 0;
    for (std::string line; std::getline(manifest, line);) {
        if (line.size() < 4 || line.compare(line.size() - 4, 4, ".ogg") != 0) continue;
        ++clips;
        const std::string path = line.substr(0, line.size() - 4);
        SCOPED_TRACE(path);
        const auto clip = Resources::load<AudioClip>(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_LT(peak(*clip), ceiling);
    }
    EXPECT_GT(clips, 30);
}

TEST_F(SoundAssetsTest, EveryLoopJoinsItsEndToItsStartWithoutAClick) {
    // A looping clip plays its last sample and then its first: a jump there steeper than
    // the sound around the seam is a click on every pass. Allowed: what the clip itself
    // does between neighbouring samples within 5 ms before the seam and within 5 ms
    // after it, whichever is gentler (a hiss steps all the time, a soft tone hardly at
    // all; a drum hit at the start masks nothing in what ends), and at least 0.005
    // (-46 dBFS).
    for (const char* path : {"sound/music/menu_loop", "sound/music/gameover_loop", "sound/music/cat_select_ambience",
                             "sound/sfx/jetpack_loop"}) {
        SCOPED_TRACE(path);
        const auto clip = Resources::load<AudioClip>(path);
        ASSERT_NE(clip, nullptr);
        const std::vector<int16_t> samples = decoded(*clip);
        const size_t channels = static_cast<size_t>(clip->channels());
        const size_t frames = samples.size() / channels;
        EXPECT_EQ(frames, clip->frameCount());
        const size_t near = AudioClip::sampleRate / 200;
        ASSERT_GT(frames, 2 * near);
        for (size_t channel = 0; channel < channels; ++channel) {
            auto at = [&](size_t frame) { return AudioClip::toFloat(samples[frame * channels + channel]); };
            float steepestAfter = 0.0f;
            float steepestBefore = 0.0f;
            for (size_t i = 1; i < near; ++i) {
                steepestAfter = std::max(steepestAfter, std::fabs(at(i) - at(i - 1)));
                steepestBefore = std::max(steepestBefore, std::fabs(at(frames - i) - at(frames - i - 1)));
            }
            const float allowed = std::max(0.005f, std::min(steepestBefore, steepestAfter));
            EXPECT_LE(std::fabs(at(0) - at(frames - 1)), allowed) << "channel " << channel;
        }
    }
}

} // namespace
} // namespace jp
