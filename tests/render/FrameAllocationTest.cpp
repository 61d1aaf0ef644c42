/*
 * Draws a scene of plain and tiled sprites and a particle system once to warm up, then checks that
 * five more frames of simulating and drawing make no allocation.
 */
#include <gtest/gtest.h>

#include "platform/drawing/Camera.h"
#include "platform/drawing/ParticleSystem.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/headless/NullRenderDevice.h"
#include "support/AllocationCounter.h"
#include "render/RenderTestSupport.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

class FrameAllocationTest : public ::testing::Test, public test::SceneFixture {};

TEST_F(FrameAllocationTest, FramesAfterTheFirstAllocateNothing) {
    object("Main Camera").addComponent<Camera>();
    for (int i = 0; i < 20; ++i) {
        SceneObject& o = object("sprite");
        o.transform().setPosition({static_cast<float>(i % 5) - 2.0f, static_cast<float>(i / 5) - 2.0f, 0});
        auto& r = o.addComponent<SpriteRenderer>();
        r.setSprite(test::spriteOf(test::solidBitmap(50, 50, Colour::white())));
        // Orders fall from 20 to 1 as sprites are created, so drawing order is the reverse of
        // creation order and the renderer has to sort.
        r.setSortingOrder(20 - i);
        if (i % 3 == 0) {
            r.setDrawMode(SpriteRenderer::DrawMode::Tiled);
            r.setSize({30, 1});
        }
    }
    auto& particles = object("exhaust").addComponent<ParticleSystem>();
    particles.setLooping(true);
    particles.setEmissionRate(200);
    particles.setMaxParticles(64);

    NullRenderDevice device(1080, 1920);
    SceneRenderer renderer;
    // 200 a second for half a second asks for 100 particles, more than the 64 allowed.
    particles.simulate(0.5f); // fills the buffer
    renderer.drawFrame(engine().scene(), device);

    // Counting starts at construction, so this has to come after the first frame, where buffers
    // may still grow.
    const test::AllocationCounter allocations;
    for (int frame = 0; frame < 5; ++frame) {
        particles.simulate(1.0f / 60.0f);
        renderer.drawFrame(engine().scene(), device);
    }
    EXPECT_EQ(allocations.count(), 0u);
}

} // namespace
} // namespace jp
