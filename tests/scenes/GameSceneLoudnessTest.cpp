#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/GameController.h"
#include "platform/ui/RectTransform.h"
#include "profile/PlayerProfileData.h"
#include "scenes/GameSceneFixture.h"
#include "support/ListeningAudioDevice.h"

namespace jp {
namespace {

constexpr float frameSeconds = 1.0f / 60.0f;

// What a player hears, scene after scene, through the real mixer: the title's intro and
// menu loop, the game over from the bite on, the title again and the cat selection. None
// may be more than 3 dB louder than another, or the player reaches for the volume.
class GameSceneLoudnessTest : public test::GameSceneFixture, public ::testing::Test {
protected:
    // Steps `seconds` of frames with the mixer running alongside.
    void hear(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / frameSeconds));
        for (int i = 0; i < frames; ++i) heardFrame();
    }
    void heardFrame() {
        step(1, frameSeconds);
        speakers.listen(frameSeconds);
    }
    // Steps heard frames until `done`, at most `seconds`; whether it came.
    template <class Done>
    bool hearUntil(Done done, float seconds) {
        for (float t = 0.0f; t < seconds; t += frameSeconds) {
            if (done()) return true;
            heardFrame();
        }
        return done();
    }
    void pressHeard(const std::string& widgetName) {
        const Vector2 centre = component<RectTransform>(widgetName).screenRect().centre();
        touchDown(centre.x, centre.y);
        heardFrame();
        touchUp(centre.x, centre.y);
        heardFrame();
    }
    // Each scene's level also goes to the test's XML report (--gtest_output=xml).
    void note(const std::string& scene) {
        levels.emplace_back(scene, speakers.takeRmsDb());
        RecordProperty(scene + " RMS dBFS", std::to_string(levels.back().second));
    }

    test::ListeningAudioDevice speakers;
    std::vector<std::pair<std::string, double>> levels; // scene, RMS dBFS
};

TEST_F(GameSceneLoudnessTest, NoSceneIsMoreThanThreeDecibelsLouderThanAnother) {
    // A player past the tutorial: the game starts and ends as every later game does.
    store().setString(PlayerProfileData::tutorialCompletedKey, "true");
    ASSERT_TRUE(open());
    speakers.takeRmsDb(); // the first frame, before anything was heard

    hear(20.0f); // the intro, then the menu loop it hands over to
    note("title");

    pressKey(Key::Return);
    // Left to itself the cat flies into a jaw; the game has no music of its own.
    ASSERT_TRUE(hearUntil([this] { return state().gameOn; }, 1.0f));
    ASSERT_TRUE(hearUntil([this] { return !state().gameOn; }, 30.0f));
    speakers.takeRmsDb();

    hear(12.0f); // the bite's cry, the sting and the game-over loop
    note("game over");

    ASSERT_EQ(screen(), "GameOver");
    pressHeard("Back To Title Button");
    hear(12.0f);
    note("title after a game");

    pressHeard("Cat Select Button");
    ASSERT_TRUE(hearUntil([this] { return engine().scene().name() == "CatSelectScene"; }, 1.0f));
    speakers.takeRmsDb();
    hear(12.0f);
    note("cat selection");

    std::string heard;
    for (const auto& [scene, db] : levels) heard += "\n  " + scene + ": " + std::to_string(db) + " dBFS";
    SCOPED_TRACE("RMS as heard:" + heard);
    const auto byLevel = [](const auto& a, const auto& b) { return a.second < b.second; };
    const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end(), byLevel);
    // Each scene is heard at all, so an even mix is not one of silences.
    EXPECT_GT(quietest->second, -30.0) << quietest->first;
    EXPECT_LE(loudest->second - quietest->second, 3.0) << loudest->first << " against " << quietest->first;
}

} // namespace
} // namespace jp
