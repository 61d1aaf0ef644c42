/*
 * Checks the size and world bounds a SpriteRenderer reports; nothing is drawn. The tests build
 * scene objects through SceneFixture, change the renderer or its transform, and compare the
 * outcome with numbers worked out by hand. These rest on a 200 x 100 pixel bitmap measuring 2 x 1
 * units.
 */
#include <gtest/gtest.h>

#include "platform/drawing/SpriteRenderer.h"
#include "render/RenderTestSupport.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

class SpriteRendererTest : public ::testing::Test, public test::SceneFixture {
protected:
    // A 2 x 1 unit sprite on an object at (1, 1).
    SpriteRenderer& renderer() {
        SceneObject& o = object("sprite");
        o.transform().setPosition({1, 1, 0});
        auto& r = o.addComponent<SpriteRenderer>();
        r.setSprite(test::spriteOf(test::solidBitmap(200, 100, Colour::white())));
        return r;
    }
};

void expectBounds(const Bounds& b, Vector2 min, Vector2 max) {
    EXPECT_NEAR(b.min().x, min.x, 1e-4f);
    EXPECT_NEAR(b.min().y, min.y, 1e-4f);
    EXPECT_NEAR(b.max().x, max.x, 1e-4f);
    EXPECT_NEAR(b.max().y, max.y, 1e-4f);
}

TEST_F(SpriteRendererTest, SizeIsTheSpritesUntilSet) {
    auto& r = renderer();
    EXPECT_FLOAT_EQ(r.size().x, 2.0f);
    // A negative side is clamped to 0, and resetSize brings back the sprite's own 2 x 1.
    r.setSize({5, -1});
    EXPECT_FLOAT_EQ(r.size().x, 5.0f);
    EXPECT_FLOAT_EQ(r.size().y, 0.0f);
    r.resetSize();
    EXPECT_FLOAT_EQ(r.size().y, 1.0f);
    r.setSprite(nullptr);
    EXPECT_FLOAT_EQ(r.size().x, 0.0f);
}

TEST_F(SpriteRendererTest, BoundsFollowPivotScaleRotationAndFlips) {
    auto& r = renderer();
    expectBounds(r.bounds(), {0, 0.5f}, {2, 1.5f});

    r.setPivot({0, 0.5f}); // left edge on the object
    expectBounds(r.bounds(), {1, 0.5f}, {3, 1.5f});
    // The flip mirrors about the pivot, not the middle: x from 1 to 3 becomes -1 to 1.
    r.setFlipX(true);
    expectBounds(r.bounds(), {-1, 0.5f}, {1, 1.5f});
    r.setFlipX(false);

    r.transform().setLocalScale({2, 3, 1});
    expectBounds(r.bounds(), {1, -0.5f}, {5, 2.5f});
    r.transform().setLocalScale({-1, 1, 1});
    expectBounds(r.bounds(), {-1, 0.5f}, {1, 1.5f});
    r.transform().setLocalScale({1, 1, 1});

    // A quarter turn swings the width of 2 upwards from the object at y = 1, so y runs from 1 to
    // 3.
    r.transform().setLocalRotation(90);
    expectBounds(r.bounds(), {0.5f, 1}, {1.5f, 3});

    // When tiled, the set size replaces the sprite's, so the width of 4 reaches y = 5.
    r.setDrawMode(SpriteRenderer::DrawMode::Tiled);
    r.setSize({4, 1});
    expectBounds(r.bounds(), {0.5f, 1}, {1.5f, 5});
}

TEST_F(SpriteRendererTest, BoundsWithoutSpriteSitOnTheObject) {
    auto& r = renderer();
    r.setSprite(nullptr);
    const Bounds b = r.bounds();
    EXPECT_FLOAT_EQ(b.centre.x, 1.0f);
    EXPECT_FLOAT_EQ(b.centre.y, 1.0f);
    EXPECT_FLOAT_EQ(b.size().x, 0.0f);
}

TEST_F(SpriteRendererTest, ParentScaleCounts) {
    SceneObject& parent = object("parent");
    parent.transform().setLocalScale({0.5f, 0.5f, 1});
    auto& r = object("child", &parent).addComponent<SpriteRenderer>();
    r.setSprite(test::spriteOf(test::solidBitmap(200, 100, Colour::white())));
    // Half of 2 x 1 is 1 x 0.5, centred on the origin.
    expectBounds(r.bounds(), {-0.5f, -0.25f}, {0.5f, 0.25f});
}

} // namespace
} // namespace jp
