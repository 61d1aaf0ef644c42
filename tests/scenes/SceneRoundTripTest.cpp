#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/engine/UiEventSystem.h"
#include "scenes/CatSelectSceneFixture.h"
#include "scenes/ShopScene.h"

namespace jp {
namespace {

// What a scene amounts to when it has settled: its behaviours (every object's, hidden
// ones too) and the routines running in the engine.
struct SceneSize {
    size_t behaviours = 0;
    size_t routines = 0;
    bool operator==(const SceneSize&) const = default;
};

// The round trip a player makes through every scene, by the buttons: Cats on the title;
// in the cat selection Next, the locked cat's gem price (too dear for a new player) and
// the popover's way to the shop; Back in the shop; Back in the cat selection, to the
// title. The long run of this is the benchmark BM_SceneRoundTrips; here ten trips must
// each land where the buttons say and leave nothing behind.
class SceneRoundTripTest : public test::CatSelectSceneFixture, public ::testing::Test {
protected:
    bool pressable(const std::string& name, Vector2& centre) {
        SceneObject* object = engine().scene().find(name);
        Button* button = object ? object->getComponent<Button>() : nullptr;
        RectTransform* rect = object ? object->getComponent<RectTransform>() : nullptr;
        if (!button || !rect || !button->isActiveAndEnabled() || !button->interactable()) return false;
        centre = rect->screenRect().centre();
        return engine().ui().buttonAt(centre) == button;
    }

    // Waits until the button has come to rest where it can be pressed, then presses it.
    void pressWhenReady(const std::string& name) {
        Vector2 before{-1.0f, -1.0f};
        Vector2 now{};
        const bool ready = stepUntil(
            [&] {
                const bool still = pressable(name, now) && now.x == before.x && now.y == before.y;
                before = now;
                return still;
            },
            600);
        ASSERT_TRUE(ready) << name << " in " << engine().scene().name();
        press(name);
    }

    // Presses the button and steps until the named scene has come and started.
    void switchTo(const std::string& button, const std::string& scene) {
        ASSERT_NO_FATAL_FAILURE(pressWhenReady(button));
        ASSERT_TRUE(stepUntil([&] { return engine().scene().name() == scene; }, 60))
            << button << " led to " << engine().scene().name() << ", not " << scene;
        // Settled: every slide-in and drop of the new scene is over.
        step(120);
        sizes[scene].push_back(
            {engine().scene().findComponents<Behaviour>(true).size(), engine().routines().runningCount()});
    }

    void roundTrip() {
        ASSERT_NO_FATAL_FAILURE(switchTo("Cat Select Button", "CatSelectScene"));
        ASSERT_NO_FATAL_FAILURE(pressWhenReady("Next Button"));
        ASSERT_NO_FATAL_FAILURE(pressWhenReady("Gem Price Button"));
        ASSERT_NO_FATAL_FAILURE(switchTo("To Shop Button", "ShopScene"));
        ASSERT_NO_FATAL_FAILURE(switchTo("Back Button", "CatSelectScene"));
        ASSERT_NO_FATAL_FAILURE(switchTo("Back Button", "GameScene"));
    }

    std::map<std::string, std::vector<SceneSize>> sizes;
};

TEST_F(SceneRoundTripTest, TenRoundTripsLandWhereTheButtonsSayAndEachVisitIsTheSizeOfTheFirst) {
    ASSERT_TRUE(open());
    ShopScene::registerScene(services());
    for (int trip = 1; trip <= 10; ++trip) {
        ASSERT_NO_FATAL_FAILURE(roundTrip()) << "trip " << trip;
    }
    EXPECT_EQ(log().count(LogLevel::Error), 0u);
    EXPECT_EQ(gems(), 0) << "the popover's way to the shop spends nothing";
    for (const auto& [scene, visits] : sizes) {
        for (size_t i = 1; i < visits.size(); ++i) {
            EXPECT_EQ(visits[i].behaviours, visits[0].behaviours) << scene << ", visit " << i + 1;
            EXPECT_EQ(visits[i].routines, visits[0].routines) << scene << ", visit " << i + 1;
        }
    }
}

} // namespace
} // namespace jp
