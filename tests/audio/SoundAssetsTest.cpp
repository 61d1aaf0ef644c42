#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppPaths.h"
#include "platform/AudioClip.h"
#include "platform/Resources.h"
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

    static float peak(const AudioClip& clip) {
        float loudest = 0.0f;
        for (size_t f = 0; f < clip.frameCount(); ++f) {
            for (float s : {clip.left(f), clip.right(f)}) loudest = std::max(loudest, s < 0.0f ? -s : s);
        }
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
        "qz_sfx_cats_notenough",        "qz_sfx_cats_notenoughdismiss",
        "tap_1", "tap_2", "tap_3", "tap_4", "coin_1", "coin_2", "coin_3", "jetpack_loop",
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

} // namespace
} // namespace jp
