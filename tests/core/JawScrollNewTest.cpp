/*
 * Checks a strip that scrolls left by moving and widening at once, so that no gap opens at its
 * right end. The fixture puts one strip under a jaw with a game already on, and the tests then
 * step frames, freeze the strip or switch the game off. Movement is 0.05 units a step, and a
 * frozen strip or a missing game stops both the move and the growth.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/GameController.h"
#include "core/JawScrollNew.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "support/AllocationCounter.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

std::shared_ptr<Sprite> picture(const char* name) {
    Bitmap pixels;
    pixels.width = 4;
    pixels.height = 4;
    pixels.rgba.assign(4 * 4 * 4, 255);
    return std::make_shared<Sprite>(name, std::move(pixels), 100.0f);
}

// One tiled strip 6 x 1.5 units, standing at x 2 under a jaw at height 3.
class JawScrollNewTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_.state().gameOn = true;
        scene_.state().xMovementSpeed = 0.05f;
        SceneObject& jaw = scene_.object("topJaw");
        jaw.transform().setLocalPosition({0, 3, 0});
        SceneObject& strip = scene_.object("teeth", &jaw);
        strip.transform().setLocalPosition({2, 0.5f, 0});
        renderer_ = &strip.addComponent<SpriteRenderer>();
        renderer_->setSprite(unfrozenLook_);
        renderer_->setDrawMode(SpriteRenderer::DrawMode::Tiled);
        renderer_->setSize({6, 1.5f});
        scroll_ = &strip.addComponent<JawScrollNew>();
        scroll_->state = &scene_.state();
        scroll_->sprr = renderer_;
        scroll_->tr = strip;
        scroll_->frozen = frozenLook_;
        scroll_->unfrozen = unfrozenLook_;
    }

    float stripX() const { return scroll_->sceneObject().transform().localPosition().x; }

    test::SceneFixture scene_;
    // Two separate objects, so comparing pointers tells which look the renderer has.
    std::shared_ptr<Sprite> frozenLook_ = picture("teeth_frozen");
    std::shared_ptr<Sprite> unfrozenLook_ = picture("teeth");
    SpriteRenderer* renderer_ = nullptr;
    JawScrollNew* scroll_ = nullptr;
};

// Ten steps of 0.05 make 0.5: the width goes from 6 to 6.5 and x from 2 to 1.5.
TEST_F(JawScrollNewTest, GrowsByExactlyTheDistanceItMovesLeft) {
    scene_.step(10);

    EXPECT_NEAR(renderer_->size().x, 6.5f, 1e-4f);
    EXPECT_FLOAT_EQ(renderer_->size().y, 1.5f);
    EXPECT_NEAR(stripX(), 1.5f, 1e-4f);
    // The right end (x + width, the pivot on the left edge) stays where it was.
    EXPECT_NEAR(stripX() + renderer_->size().x, 8.0f, 1e-4f);
    EXPECT_FLOAT_EQ(scroll_->sceneObject().transform().localPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(scroll_->sceneObject().transform().localPosition().z, 0.0f);
}

// Two steps give 6.1 and 1.9, and five frozen ones change neither. The next step adds a single
// 0.05, so frozen time is not caught up.
TEST_F(JawScrollNewTest, StandsStillWhileFrozenAndContinuesAfterwards) {
    scene_.step(2);
    scroll_->freezeJaws();
    EXPECT_EQ(renderer_->sprite(), frozenLook_);

    scene_.step(5);
    EXPECT_NEAR(renderer_->size().x, 6.1f, 1e-4f);
    EXPECT_NEAR(stripX(), 1.9f, 1e-4f);

    scroll_->unfreezeJaws();
    EXPECT_EQ(renderer_->sprite(), unfrozenLook_);
    scene_.step(1);
    EXPECT_NEAR(renderer_->size().x, 6.15f, 1e-4f);
    EXPECT_NEAR(stripX(), 1.85f, 1e-4f);
}

// The first two steps keep one-time start work out of the count, which begins when the counter is
// constructed.
TEST_F(JawScrollNewTest, AGameFrameAllocatesNothing) {
    scene_.step(2);

    const test::AllocationCounter allocations;
    scene_.step(10);

    EXPECT_EQ(allocations.count(), 0u);
}

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base.
class JawScrollNewNoGameTest : public JawScrollNewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(JawScrollNewNoGameTest, StaysStillWhateverItsFrozenState) {
    // Overrides SetUp's running game before the first step, so the strip has never moved when it
    // is checked.
    scene_.state().gameOn = false;
    if (GetParam()) scroll_->freezeJaws();

    scene_.step(5);

    EXPECT_FLOAT_EQ(renderer_->size().x, 6.0f);
    EXPECT_FLOAT_EQ(stripX(), 2.0f);
}

INSTANTIATE_TEST_SUITE_P(FrozenOrNot, JawScrollNewNoGameTest, ::testing::Bool());

} // namespace
} // namespace jp
