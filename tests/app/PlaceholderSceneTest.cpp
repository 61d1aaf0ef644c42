/*
 * Loads the placeholder scene into a test engine and plays it frame by frame with simulated taps
 * and keys. Tests find objects by name and read their components, so the names in the scene are
 * part of what is checked. Input is given first and takes effect in the steps that follow; nothing
 * moves between steps. Quitting is seen through a counter that the scene's callback raises.
 */
#include "scenes/PlaceholderScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/AppPaths.h"
#include "platform/AudioSource.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

class PlaceholderSceneTest : public test::SceneFixture, public ::testing::Test {
protected:
    // The order matters: the asset root and the screen size are set before the scene is loaded,
    // and the scene is registered before it is loaded by name. The one step at the end means that
    // a test starts with a scene that has already run a frame.
    PlaceholderSceneTest() {
        Resources::setRoot(AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, ""));
        engine().setScreenSize(540, 960);
        // The callback keeps a pointer to this fixture and counts instead of ending the process,
        // so a test can tell one request from none or several.
        PlaceholderScene::registerScene([this] { ++quits_; });
        engine().loadSceneNow(PlaceholderScene::sceneName);
        step();
    }

    SceneObject& find(const char* name) {
        SceneObject* o = engine().scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    float catY() { return find("Cat").transform().position().y; }
    std::string counterText() { return find("Tap Counter").getComponent<Text>()->text(); }

    int quits_ = 0;
};

TEST_F(PlaceholderSceneTest, TheCatFliesUpAndEachTapOrSpaceReversesItAndCounts) {
    const float start = catY();
    step(10);
    EXPECT_GT(catY(), start);

    tap(100, 100);
    step();
    EXPECT_EQ(counterText(), "Taps: 1");
    // The height is taken after the step that handled the tap, so the comparison sees just the
    // movement after the turn. Measured from before the tap, the cat could still be higher
    // although it had turned.
    const float afterTap = catY();
    step(5);
    EXPECT_LT(catY(), afterTap);

    pressKey(Key::Space);
    step(2);
    EXPECT_EQ(counterText(), "Taps: 2");
    const float afterSpace = catY();
    step(5);
    EXPECT_GT(catY(), afterSpace);
}

// Both extremes must pass 3 units within 600 steps and neither may pass the limit. With no input
// given, that is possible only if the cat turns by itself, and the counter at 0 shows that such a
// turn is not taken for a tap.
TEST_F(PlaceholderSceneTest, TheCatStaysBetweenTheJawsAndTurnsThereWithoutCounting) {
    float highest = 0.0f, lowest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        step();
        highest = std::max(highest, catY());
        lowest = std::min(lowest, catY());
    }
    EXPECT_LE(highest, PlaceholderScene::flightLimit);
    EXPECT_GE(lowest, -PlaceholderScene::flightLimit);
    EXPECT_GT(highest, 3.0f);
    EXPECT_LT(lowest, -3.0f);
    EXPECT_EQ(counterText(), "Taps: 0");
}

TEST_F(PlaceholderSceneTest, ThePlayButtonOnlySaysTheGameIsNotBuilt) {
    // The tap goes to the centre of the button's rectangle as laid out on the screen, so the test
    // still holds when the button is moved.
    const UiRect button = find("Play Button").getComponent<RectTransform>()->screenRect();
    tap(button.centre().x, button.centre().y);
    step(2);
    EXPECT_TRUE(log().has(LogLevel::Info, "The game is not built yet"));
    EXPECT_EQ(SceneManager::activeSceneName(), PlaceholderScene::sceneName);
}

TEST_F(PlaceholderSceneTest, EscAsksToQuit) {
    step(3);
    // Checked before the key is pressed, so a quit request made by loading or running the scene
    // cannot pass for the answer to Esc.
    EXPECT_EQ(quits_, 0);
    pressKey(Key::Escape);
    step();
    EXPECT_EQ(quits_, 1);
}

TEST_F(PlaceholderSceneTest, TheMenuLoopPlays) {
    AudioSource* music = find("Music").getComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
}

TEST_F(PlaceholderSceneTest, ItsPicturesAndTextsAreLoaded) {
    EXPECT_NE(find("Background").getComponent<SpriteRenderer>()->sprite(), nullptr);
    EXPECT_NE(find("Cat").getComponent<SpriteRenderer>()->sprite(), nullptr);
    EXPECT_EQ(find("Title").getComponent<Text>()->text(), "Jetpurr");
    EXPECT_EQ(log().count(LogLevel::Warning), 0u);
}

} // namespace
} // namespace jp
