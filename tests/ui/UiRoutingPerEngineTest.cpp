#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "support/SceneFixture.h"
#include "ui/UiTestScene.h"

namespace jp {
namespace {

// A 200 x 100 button at the centre of the current engine's reference-sized game area.
Button& centreButton() {
    SceneObject& canvas = test::makeCanvas();
    return test::makeWidget(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}})
        .addComponent<Button>();
}

// Two engines in one process, one after the other: the second one's buttons answer
// whatever the fingers of the first were doing when it went away.
TEST(UiRoutingPerEngineTest, FingersHeldInAnEngineThatWentAwayDoNotReachTheNextOne) {
    {
        test::SceneFixture first;
        centreButton();
        first.step();
        // Every finger a phone reports, held down on the button, never lifted.
        for (int finger = 0; finger < 10; ++finger) first.touchDown(540, 960, finger);
        first.step();
    }
    test::SceneFixture second;
    int clicks = 0;
    centreButton().onClick().add([&clicks] { ++clicks; });
    second.step();
    second.tap(540, 960, 10); // a finger id the first engine never saw
    second.step(2);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace jp
