/*
 * Steps particle systems by fixed time slices and checks count, position, age and playing state
 * against values worked out by hand. The fixture's burst() makes a predictable system; step() runs
 * engine updates, while simulate() advances one system directly. Settings are changed before the
 * first step because that is when the first burst comes out. Particles emitted by an update still
 * have age 0 after it, so the timings count from there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/drawing/ParticleSystem.h"
#include "platform/scene/Random.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

class ParticleSystemTest : public ::testing::Test, public test::SceneFixture {
protected:
    // A burst of `count` particles moving up at 2 units per second for 1 second.
    ParticleSystem& burst(int count = 5, Vector3 at = {}) {
        SceneObject& o = object("particles");
        o.transform().setPosition(at);
        auto& p = o.addComponent<ParticleSystem>();
        p.setBurstCount(count);
        // A zero arc leaves one direction, 90 degrees, which is straight up; the equal ends of the
        // speed and lifetime ranges remove the remaining randomness.
        p.setShapeArc(0);
        p.setShapeAngle(90);
        p.setStartSpeed({2, 2});
        p.setStartLifetime({1, 1});
        return p;
    }
};

TEST_F(ParticleSystemTest, PlayOnAwakeBurstsAtTheFirstUpdate) {
    ParticleSystem& p = burst(5);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_EQ(p.particleCount(), 0);
    step(1, 0.1f);
    EXPECT_EQ(p.particleCount(), 5);
}

TEST_F(ParticleSystemTest, ParticlesMoveAndDieAfterTheirLifetime) {
    ParticleSystem& p = burst(3);
    step(1, 0.1f); // emitted
    step(5, 0.1f);
    ASSERT_EQ(p.particleCount(), 3);
    EXPECT_NEAR(p.particle(0).position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.particle(0).position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.particle(0).age, 0.5f, 1e-4f);
    // Age 0.9 here and past 1 after two more steps; age 1.0 itself is not checked, as rounding in
    // the summed tenths would decide it.
    step(4, 0.1f);
    EXPECT_EQ(p.particleCount(), 3);
    step(2, 0.1f);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, GravityBendsTheFlight) {
    ParticleSystem& p = burst(1);
    p.setGravity({0, -4});
    step(1, 0.1f);
    for (int i = 0; i < 50; ++i) p.simulate(0.01f);
    // Thrown up at 2 against 4 down: at the top after half a second, half a unit up.
    ASSERT_EQ(p.particleCount(), 1);
    EXPECT_NEAR(p.particle(0).velocity.y, 0.0f, 1e-3f);
    // Half a second in steps of 0.01 can stray from the exact 0.5 by about 4 x 0.01 x 0.5 / 2 =
    // 0.01, hence the wider tolerance.
    EXPECT_NEAR(p.particle(0).position.y, 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, CircleSpreadLeavesInEveryDirectionFromTheRadius) {
    ParticleSystem& p = burst(40);
    p.setShapeArc(360);
    p.setShapeRadius(0.5f);
    step(1, 0.1f);
    p.simulate(0.25f);
    bool left = false, right = false, up = false, down = false;
    for (int i = 0; i < p.particleCount(); ++i) {
        const Vector3 at = p.particle(i).position;
        const float distance = std::sqrt(at.x * at.x + at.y * at.y);
        EXPECT_GE(distance, 0.5f - 1e-4f);
        // 0.25 s at 2 units per second adds 0.5 to the start radius of 0.5.
        EXPECT_LE(distance, 1.0f + 1e-4f);
        left |= at.x < -0.3f;
        right |= at.x > 0.3f;
        up |= at.y > 0.3f;
        down |= at.y < -0.3f;
    }
    EXPECT_TRUE(left && right && up && down);
}

TEST_F(ParticleSystemTest, SeedMakesBurstsRepeat) {
    auto positions = [&](ParticleSystem& p) {
        std::vector<float> out;
        for (int i = 0; i < p.particleCount(); ++i) out.push_back(p.particle(i).position.x);
        return out;
    };
    ParticleSystem& p = burst(8);
    p.setShapeArc(360);
    p.setStartSpeed({1, 3});
    // Stopped before the first update, so the awake burst adds no particles; emit() still works
    // while stopped.
    p.stop();
    Random::seed(7);
    p.emit(8);
    p.simulate(0.5f);
    const auto first = positions(p);
    p.clear();
    // The same seed repeats the draws for angle and speed, so the positions can be compared
    // exactly.
    Random::seed(7);
    p.emit(8);
    p.simulate(0.5f);
    EXPECT_EQ(positions(p), first);
}

TEST_F(ParticleSystemTest, CapacityCapsTheBuffer) {
    ParticleSystem& p = burst(10);
    p.setMaxParticles(4);
    step(1, 0.1f);
    EXPECT_EQ(p.particleCount(), 4);
    p.emit(3);
    EXPECT_EQ(p.particleCount(), 4);
    // Lowering the cap drops surplus particles at once, without waiting for an update.
    p.setMaxParticles(2);
    EXPECT_EQ(p.particleCount(), 2);
}

TEST_F(ParticleSystemTest, StopEndsEmissionButNotTheParticles) {
    ParticleSystem& p = burst(2);
    p.setLooping(true);
    p.setDuration(0.2f);
    step(1, 0.1f);
    p.stop();
    EXPECT_FALSE(p.isEmitting());
    EXPECT_TRUE(p.isPlaying());
    // Crosses the end of the 0.2 s cycle, where a looping system that had not been stopped would
    // burst again.
    step(3, 0.1f);
    EXPECT_EQ(p.particleCount(), 2);
    step(10, 0.1f);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, LoopingBurstsEveryCycleAndRateFillsIn) {
    ParticleSystem& p = burst(2);
    p.setLooping(true);
    p.setDuration(0.5f);
    p.setStartLifetime({10, 10});
    step(1, 0.1f);
    EXPECT_EQ(p.particleCount(), 2);
    step(4, 0.1f); // reaches 0.5 s: the second cycle's burst
    EXPECT_EQ(p.particleCount(), 4);
    p.simulate(1.0f); // a long frame still gives two more cycles
    EXPECT_EQ(p.particleCount(), 8);

    p.clear();
    p.setBurstCount(0);
    p.setEmissionRate(10);
    p.play();
    // 10 a second for 0.25 s is 2.5 particles; the half is carried to the next call, giving 5
    // where dropping it would give 4.
    p.simulate(0.25f);
    p.simulate(0.25f);
    EXPECT_EQ(p.particleCount(), 5);
}

TEST_F(ParticleSystemTest, OneShotStopsEmittingAfterItsDuration) {
    ParticleSystem& p = burst(1);
    p.setDuration(0.3f);
    p.setEmissionRate(10);
    p.setStartLifetime({10, 10});
    step(1, 0.1f);
    step(5, 0.1f);
    EXPECT_FALSE(p.isEmitting());
    // The burst plus 0.3 s at 10 a second; the steps after that emit none.
    EXPECT_EQ(p.particleCount(), 1 + 3);
}

TEST_F(ParticleSystemTest, PlayOnAwakeOffWaitsForPlay) {
    SceneObject& o = object("quiet");
    {
        // Play on awake takes effect once this scope closes, so the flag can be cleared after
        // addComponent and still count.
        Engine::CreationCall building(engine());
        auto& made = o.addComponent<ParticleSystem>();
        made.setPlayOnAwake(false);
    }
    ParticleSystem& p = *o.getComponent<ParticleSystem>();
    step(3, 0.1f);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.particleCount(), 0);
    p.play();
    step(1, 0.1f);
    // No burst count was set, so these 10 come from the component's defaults.
    EXPECT_EQ(p.particleCount(), 10);
}

TEST_F(ParticleSystemTest, SwitchingOffClearsAndSwitchingOnReplays) {
    ParticleSystem& p = burst(3);
    const std::function<void(bool)> switches[] = {
        [&](bool on) { p.sceneObject().setActive(on); },
        [&](bool on) { p.setEnabled(on); },
    };
    for (const auto& switchTo : switches) {
        // The second pass relies on the first having switched the system on again, which makes
        // this step burst 3 anew.
        step(1, 0.1f);
        ASSERT_EQ(p.particleCount(), 3);
        switchTo(false);
        EXPECT_FALSE(p.isPlaying());
        EXPECT_EQ(p.particleCount(), 0);
        step(2, 0.1f);
        EXPECT_EQ(p.particleCount(), 0);
        switchTo(true);
        EXPECT_TRUE(p.isEmitting());
    }
}

TEST_F(ParticleSystemTest, LocalParticlesRideTheObjectWorldOnesStay) {
    ParticleSystem& local = burst(1, {5, 0, 0});
    local.setStartSpeed({0, 0});
    ParticleSystem& world = burst(1, {5, 0, 0});
    world.setStartSpeed({0, 0});
    world.setWorldSpace(true);
    step(1, 0.1f);
    // Local positions are measured from the object, so an unmoved particle reads 0 although the
    // object stands at 5.
    EXPECT_FLOAT_EQ(local.particle(0).position.x, 0.0f);
    EXPECT_FLOAT_EQ(world.particle(0).position.x, 5.0f);
}

} // namespace
} // namespace jp
