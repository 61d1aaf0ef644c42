/*
 * Checks when and where a requested particle burst appears, and how long an effect stays in the
 * scene after its particles end. The spawner tests swap the real effect for a factory that notes
 * the game time and makes an empty child object. A test asks for a burst, steps the scene past the
 * delay, then reads the noted times, the target position the spawner worked out or the new child.
 * Frame lengths are passed to the steps, so the expected moments can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effects/destroyParticlesOnComplete.h"
#include "core/uiParticleSpawner.h"
#include "platform/drawing/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/drawing/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

// Frames of a binary fraction of a second, so that game time adds up exactly.
constexpr float frame = 1.0f / 64.0f;

class UiParticleSpawnerTest : public ::testing::Test, public test::SceneFixture {
protected:
    UiParticleSpawnerTest()
        : camera(object("Main Camera").addComponent<Camera>()),
          element(object("Coin Counter")),
          spawner(element.addComponent<uiParticleSpawner>()) {
        engine().setScreenSize(1080, 1920);
        spawner.cam = camera;
        // Each copy notes the game time it was made at.
        spawner.particlesToSpawn = [this](SceneObject* parent) -> SceneObject& {
            madeAt.push_back(Time::time());
            return SceneObject::create("Coin Burst", parent);
        };
        // One frame runs here, so the test bodies make their requests in a scene that has already
        // started.
        step();
    }

    // References are bound in the order of declaration, not of the initialiser list. The spawner
    // is made from element, so element has to stay above it.
    Camera& camera;
    SceneObject& element;
    uiParticleSpawner& spawner;
    std::vector<float> madeAt;
};

TEST_F(UiParticleSpawnerTest, EachRequestBurstsAfterItsOwnDelay) {
    // Each burst shows in the first frame at or past its request + 0.3 s.
    const float lateness = 0.02f;
    const float first = Time::time();
    spawner.spawn();
    step(5, lateness); // 0.1 s later
    const float second = Time::time();
    // The second request starts while the first, 0.1 s old, is still waiting, so the two delays
    // overlap.
    spawner.startRoutine(spawner.spawnAfterDelay());
    step(30, lateness);

    ASSERT_EQ(madeAt.size(), 2u);
    // A burst lands between 0.30 and 0.32 s after its request. The check takes the middle, 0.31,
    // and allows half a frame each way plus a little for rounding.
    EXPECT_NEAR(madeAt[0] - first, uiParticleSpawner::spawnDelaySeconds + lateness * 0.5f, lateness * 0.51f);
    EXPECT_NEAR(madeAt[1] - second, uiParticleSpawner::spawnDelaySeconds + lateness * 0.5f, lateness * 0.51f);
    // Each burst can be late by up to one frame, so the gap may differ from 0.1 s by as much.
    EXPECT_NEAR(madeAt[1] - madeAt[0], 0.1f, lateness * 1.01f);
}

TEST_F(UiParticleSpawnerTest, NothingAppearsBeforeTheDelay) {
    spawner.spawn();
    // The two counts bracket the delay: 19/64 s falls just short of 0.3 and 20/64 is just past it,
    // so a burst one frame early or late fails.
    step(19, frame); // 0.297 s
    EXPECT_TRUE(madeAt.empty());
    step(1, frame); // 0.3125 s
    EXPECT_EQ(madeAt.size(), 1u);
}

TEST_F(UiParticleSpawnerTest, TheBurstAppearsInTheWorldUnderTheElementAsAChild) {
    struct Case {
        Vector3 pixels;
        Vector3 camera;
        Vector3 world;
    };
    // 1920 pixels high over 12 world units: 160 pixels a unit, centred on the camera.
    const std::vector<Case> table = {
        {{540.0f, 960.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{1080.0f, 1920.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {3.375f, 6.0f, 0.0f}},
        {{0.0f, 0.0f, 10.0f}, {2.0f, 1.0f, -10.0f}, {-1.375f, -5.0f, 0.0f}},
    };
    // For the last row, x is (0 - 540) / 160 + 2 = -1.375 and y is (0 - 960) / 160 + 1 = -5.
    for (const Case& c : table) {
        SCOPED_TRACE(c.pixels.x);
        element.transform().setPosition(c.pixels);
        camera.transform().setPosition(c.camera);
        spawner.spawn();
        step(20, frame);
        EXPECT_FLOAT_EQ(spawner.targetSpawnVec.x, c.world.x);
        EXPECT_FLOAT_EQ(spawner.targetSpawnVec.y, c.world.y);
        EXPECT_FLOAT_EQ(spawner.targetSpawnVec.z, c.world.z);
        // Earlier rows may have left their bursts under the element, so the last child is the one
        // to read.
        const SceneObject& burst = element.child(element.childCount() - 1);
        EXPECT_EQ(burst.name(), "Coin Burst");
        EXPECT_FLOAT_EQ(burst.transform().position().x, c.world.x);
        EXPECT_FLOAT_EQ(burst.transform().position().y, c.world.y);
    }
}

TEST_F(UiParticleSpawnerTest, AWidgetIsPlacedWhereItShowsOnScreen) {
    SceneObject& canvas = object("HUD");
    canvas.addComponent<Canvas>();
    SceneObject& counter = object("Gem Counter", &canvas);
    RectTransform& rect = counter.addComponent<RectTransform>();
    rect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f}); // pinned to the top right corner
    rect.setAnchoredPosition({-80.0f, -160.0f});
    auto& onWidget = counter.addComponent<uiParticleSpawner>();
    onWidget.cam = camera;
    onWidget.particlesToSpawn = spawner.particlesToSpawn;
    // This spawner was added after the fixture's own step, so it gets a frame before its request.
    step();
    onWidget.spawn();
    step(20, frame);
    // (1000, 1760) on screen: 80 and 160 pixels in from the corner.
    EXPECT_FLOAT_EQ(onWidget.targetSpawnVec.x, (1000.0f - 540.0f) / 160.0f);
    EXPECT_FLOAT_EQ(onWidget.targetSpawnVec.y, (1760.0f - 960.0f) / 160.0f);
}

TEST_F(UiParticleSpawnerTest, TheBurstEndsWithTheSpawnersObject) {
    spawner.spawn();
    step();
    element.destroy();
    step(10, frame);
    EXPECT_TRUE(madeAt.empty());
}

class DestroyParticlesOnCompleteTest : public ::testing::Test, public test::SceneFixture {};

TEST_F(DestroyParticlesOnCompleteTest, TheEffectGoesHalfASecondAfterItsParticlesDuration) {
    SceneObject& effect = object("Coin Burst");
    auto& particles = effect.addComponent<ParticleSystem>();
    particles.setDuration(2.0f);
    effect.addComponent<destroyParticlesOnComplete>().particles = particles;
    // The Ref turns false once the object is gone, which a plain reference could not show.
    Ref<SceneObject> alive = effect;

    // Sixteenths add up exactly in binary, so 40 ticks make 2.5 s: the duration of 2 plus the half
    // second.
    const float tick = 1.0f / 16.0f;
    step(1, tick); // the effect starts
    step(39, tick); // 2.4375 s after its start
    EXPECT_TRUE(alive);
    step(1, tick); // 2.5 s
    EXPECT_FALSE(alive);
}

} // namespace
} // namespace jp
