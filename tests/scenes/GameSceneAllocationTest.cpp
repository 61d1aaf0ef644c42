#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/GameController.h"
#include "platform/base/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/headless/NullRenderDevice.h"
#include "player/FuelMeter.h"
#include "scenes/CatSelectScene.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneFixture.h"
#include "scenes/ShopScene.h"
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
    size_t objectCount() {
        size_t count = 0;
        for (size_t i = 0; i < engine().scene().rootCount(); ++i) count += objectsBelow(engine().scene().rootObject(i));
        return count;
    }
    static size_t objectsBelow(const SceneObject& object) {
        size_t count = 1;
        for (size_t i = 0; i < object.childCount(); ++i) count += objectsBelow(object.child(i));
        return count;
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
    EXPECT_EQ(state().score, 50); // every press was a tap of the running game
    EXPECT_GT(measured, 10);
    EXPECT_EQ(worst, 0u);
}

// A game ends: its game-over screen comes up in a frame the player may be tapping in,
// and the first press of Play again shrinks the label to a size no text was drawn at.
// Once a first game has ended and its screen was left for the title, the frames of the
// second game's end that make no objects (as above), and the press, drawn, allocate
// nothing.
TEST_F(GameSceneAllocationTest, TheGameOverScreenAndTheFirstPressOfPlayAgainAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "sanitizer builds give every routine a fresh frame";
#endif
    ASSERT_TRUE(open());
    // Info lines are put together from parts and kept by the test's log: as the game's
    // figures run, only warnings are wanted.
    Log::setMinimumLevel(LogLevel::Warning);
    NullRenderDevice device(screenWidth, screenHeight);
    SceneRenderer renderer;
    auto drawnStep = [&] {
        step();
        renderer.drawFrame(engine().scene(), device);
    };
    auto endTheGame = [&] {
        state().ySpeedIncrement = 5.0f; // the cat falls into a jaw
        for (int frame = 0; frame < 600 && screen() != "GameOver"; ++frame) drawnStep();
        ASSERT_EQ(screen(), "GameOver");
        for (int frame = 0; frame < 120; ++frame) drawnStep();
    };
    renderer.drawFrame(engine().scene(), device);
    startHoveringGame(false);
    stepKeepingFuel(120);
    endTheGame();
    press("Back To Title Button");
    for (int frame = 0; frame < 120; ++frame) drawnStep();
    ASSERT_NE(screen(), "GameOver");

    startHoveringGame(false);
    stepKeepingFuel(120);
    state().ySpeedIncrement = 5.0f;
    int quietFrames = 0;
    std::string first;
    bool madeBefore = true;
    for (int frame = 0; frame < 720; ++frame) {
        const uint64_t before = newestObject();
        size_t allocated = 0;
        {
            const test::AllocationCounter allocations;
            drawnStep();
            allocated = allocations.count();
        }
        const bool made = newestObject() != before;
        if (!made && !madeBefore) {
            ++quietFrames;
            if (allocated > 0 && first.empty()) {
                first = "frame " + std::to_string(frame) + " (" + screen() + ") allocated " + std::to_string(allocated);
            }
        }
        madeBefore = made;
    }
    ASSERT_EQ(screen(), "GameOver");
    EXPECT_GT(quietFrames, 600);
    EXPECT_EQ(first, "");

    const Vector2 centre = component<RectTransform>("Play Again Button").screenRect().centre();
    size_t allocated = 0;
    {
        const test::AllocationCounter allocations;
        touchDown(centre.x, centre.y);
        drawnStep();
        allocated = allocations.count();
    }
    EXPECT_EQ(allocated, 0u);
    touchUp(centre.x, centre.y);
    step();
    EXPECT_TRUE(state().gameOn);
}

// A player tapping every other frame whatever shows: the title, a game, its end, the
// cat selection and the shop (the last two scenes of their own, each built anew as the
// player comes to it). After one round through them all, no frame of the next rounds
// allocates but those that make or end objects (a pattern, a new game, a scene) and
// the frame after each: the screens' texts, a sound's first play in a scene built again,
// a button's first showing and a tap's widget lookup all reuse what the first round left.
TEST_F(GameSceneAllocationTest, TappingEveryOtherFrameThroughTheTitlePlayGameOverAndMenusAllocatesNothingOnceWarm) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "sanitizer builds give every routine a fresh frame";
#endif
    ASSERT_TRUE(open());
    ShopScene::registerScene(services());
    Log::setMinimumLevel(LogLevel::Warning);
    NullRenderDevice device(screenWidth, screenHeight);
    SceneRenderer renderer;
    renderer.drawFrame(engine().scene(), device);

    bool measuring = false, madeBefore = true;
    uint64_t newest = newestObject();
    size_t objects = objectCount();
    int frames = 0, quietFrames = 0;
    std::string first;
    auto frame = [&] {
        size_t allocated = 0;
        {
            const test::AllocationCounter allocations;
            step();
            renderer.drawFrame(engine().scene(), device);
            allocated = allocations.count();
        }
        const uint64_t nowNewest = newestObject();
        const size_t nowObjects = objectCount();
        const bool made = nowNewest != newest || nowObjects != objects;
        newest = nowNewest;
        objects = nowObjects;
        if (measuring && !made && !madeBefore) {
            ++quietFrames;
            if (allocated > 0 && first.empty()) {
                first = "frame " + std::to_string(frames) + " (" + engine().scene().name();
                if (engine().scene().name() == GameScene::sceneName) first.append("/").append(screen());
                first.append(") allocated ").append(std::to_string(allocated));
            }
        }
        madeBefore = made;
        ++frames;
    };
    // Taps away from the buttons; the middle of the screen in play.
    const float middleX = screenWidth / 2.0f, middleY = screenHeight / 2.0f, highY = screenHeight * 0.8f;
    auto tapping = [&](int count, float y) {
        for (int i = 0; i < count; ++i) {
            if (i % 2 == 0) tap(middleX, y);
            frame();
        }
    };
    auto quiet = [&](int count) {
        for (int i = 0; i < count; ++i) frame();
    };
    auto click = [&](const std::string& button) {
        const Vector2 centre = component<RectTransform>(button).screenRect().centre();
        touchDown(centre.x, centre.y);
        frame();
        touchUp(centre.x, centre.y);
        frame();
    };
    auto arriveAt = [&](const char* scene) {
        for (int i = 0; i < 300 && engine().scene().name() != scene; ++i) frame();
        ASSERT_EQ(engine().scene().name(), scene);
        quiet(60);
    };
    auto round = [&] {
        // The title's taps start a game.
        for (int i = 0; i < 300 && !state().gameOn; i += 2) tapping(2, middleY);
        ASSERT_TRUE(state().gameOn);
        tapping(600, middleY);
        state().ySpeedIncrement = 5.0f; // the cat falls into a jaw, taps or not
        for (int i = 0; i < 900 && screen() != "GameOver"; i += 2) tapping(2, middleY);
        ASSERT_EQ(screen(), "GameOver");
        tapping(60, highY);
        quiet(120);
        click("Back To Title Button");
        for (int i = 0; i < 200 && screen() != "Title"; ++i) frame();
        ASSERT_EQ(screen(), "Title");
        quiet(60);
        click("Cat Select Button");
        arriveAt(CatSelectScene::sceneName);
        tapping(94, highY);
        click("Back Button");
        arriveAt(GameScene::sceneName);
        click("Shop Button");
        arriveAt(ShopScene::sceneName);
        tapping(94, highY);
        click("Back Button");
        arriveAt(CatSelectScene::sceneName);
        tapping(94, highY);
        click("Back Button");
        arriveAt(GameScene::sceneName);
    };
    round();
    ASSERT_FALSE(HasFailure());
    measuring = true;
    for (int i = 0; i < 2; ++i) {
        round();
        ASSERT_FALSE(HasFailure());
    }
    EXPECT_GT(quietFrames, 2000);
    EXPECT_EQ(first, "");
}

} // namespace
} // namespace jp
