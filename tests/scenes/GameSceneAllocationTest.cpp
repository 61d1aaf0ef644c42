#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/GameController.h"
#include "platform/SceneRenderer.h"
#include "platform/headless/NullRenderDevice.h"
#include "player/FuelMeter.h"
#include "scenes/GameSceneFixture.h"
#include "support/AllocationCounter.h"

namespace jp {
namespace {

class GameSceneAllocationTest : public test::GameSceneFixture, public ::testing::Test {
protected:
    // The newest object's creation number: it grows exactly when a frame made objects.
    uint64_t newestObject() {
        uint64_t newest = 0;
        for (size_t i = 0; i < engine().scene().rootCount(); ++i) {
            newest = std::max(newest, newestBelow(engine().scene().rootObject(i)));
        }
        return newest;
    }
    static uint64_t newestBelow(const SceneObject& object) {
        uint64_t newest = object.creationOrder();
        for (size_t i = 0; i < object.childCount(); ++i) newest = std::max(newest, newestBelow(object.child(i)));
        return newest;
    }
};

// A frame that makes no object, and follows one that made none (a new pattern loads
// its pictures as it starts), allocates nothing: simulation and drawing alike. The
// engine's lists grow to the game's size during the first games, so the count starts
// once they have.
TEST_F(GameSceneAllocationTest, AFrameOfPlayThatSpawnsNothingAllocatesNothing) {
    ASSERT_TRUE(open());
    startHoveringGame(false);
    NullRenderDevice device(screenWidth, screenHeight);
    SceneRenderer renderer;
    for (int frame = 0; frame < 1500; ++frame) {
        fuel().completelyRefuel();
        step();
        renderer.drawFrame(engine().scene(), device);
    }

    int quietFrames = 0;
    int allocatingQuietFrames = 0;
    std::string first;
    bool spawnedBefore = true;
    for (int frame = 0; frame < 1500; ++frame) {
        fuel().completelyRefuel();
        const uint64_t before = newestObject();
        size_t allocated = 0;
        {
            const test::AllocationCounter allocations;
            step();
            renderer.drawFrame(engine().scene(), device);
            allocated = allocations.count();
        }
        const bool spawned = newestObject() != before;
        if (!spawned && !spawnedBefore) {
            ++quietFrames;
            if (allocated > 0 && allocatingQuietFrames++ == 0) {
                first = "frame " + std::to_string(frame) + " allocated " + std::to_string(allocated);
            }
        }
        spawnedBefore = spawned;
    }
    EXPECT_GT(quietFrames, 1000);
    EXPECT_EQ(allocatingQuietFrames, 0) << first;
}

// A tap reverses the cat, eases a jaw and flashes the score: routines and callbacks
// that come from reused storage once the game has warmed up, and a new score composed
// from glyphs SDL_ttf drew before (the test programs draw text with SDL_ttf; every malloc
// is counted, SDL_ttf's too). As above, frames that made objects, or follow one that
// did, are left out.
TEST_F(GameSceneAllocationTest, ATapAfterWarmUpAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "sanitizer builds give every routine a fresh frame";
#endif
    ASSERT_TRUE(open());
    startHoveringGame(false);
    NullRenderDevice device(screenWidth, screenHeight);
    SceneRenderer renderer;
    auto quietStep = [&] {
        fuel().completelyRefuel();
        step();
        renderer.drawFrame(engine().scene(), device);
    };
    // The hovering cat would be caught by the jaws it sends: open them between taps.
    auto settle = [&] {
        for (int f = 0; f < 40; ++f) {
            if (f == 20) game().OpenJaws(4.0f);
            quietStep();
        }
    };
    for (int i = 0; i < 30; ++i) {
        pressKey(Key::Space);
        quietStep();
        settle();
    }
    int measured = 0;
    size_t worst = 0;
    for (int i = 0; i < 20; ++i) {
        const uint64_t beforePrevious = newestObject();
        quietStep();
        const uint64_t before = newestObject();
        pressKey(Key::Space);
        size_t allocated = 0;
        {
            const test::AllocationCounter allocations;
            quietStep();
            allocated = allocations.count();
        }
        if (beforePrevious == before && newestObject() == before) {
            ++measured;
            worst = std::max(worst, allocated);
        }
        settle();
    }
    EXPECT_EQ(GameController::score, 50); // every press was a tap of the running game
    EXPECT_GT(measured, 10);
    EXPECT_EQ(worst, 0u);
}

} // namespace
} // namespace jp
