/*
 * Checks two ways of moving jaw pieces. A JawScroll piece moves left by gameXSpeed a step during a
 * game and, once its own width left of the origin, jumps to the right of its partner. A
 * scrollJawsNew instead draws two objects onto a target. No test hands a JawScroll its partner;
 * the objects just share a parent and are named Jaw1 and Jaw2, so keep those names.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/GameController.h"
#include "core/JawScroll.h"
#include "core/scrollJawsNew.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

// A piece 4 units wide: 400 x 100 pixels at 100 pixels per unit.
std::shared_ptr<Sprite> jawPiece() {
    Bitmap pixels;
    pixels.width = 400;
    pixels.height = 100;
    pixels.rgba.assign(400 * 100 * 4, 255);
    return std::make_shared<Sprite>("jaw", std::move(pixels), 100.0f);
}

class JawScrollTest : public ::testing::Test {
protected:
    // With the game off at first, a test can let a piece start without moving it.
    void SetUp() override {
        scene_.state().gameOn = false;
        scene_.state().gameXSpeed = 0.05f;
        jaws_.transform().setLocalPosition({0, 3, 0});
    }

    // The sprite is set before the first step because the start offsets, 4 and -4, come from its
    // width.
    JawScroll& piece(const char* name, Vector3 at) {
        SceneObject& o = scene_.object(name, &jaws_);
        o.transform().setLocalPosition(at);
        o.addComponent<SpriteRenderer>().setSprite(sprite_);
        JawScroll& scroll = o.addComponent<JawScroll>();
        scroll.state = &scene_.state();
        return scroll;
    }

    test::SceneFixture scene_;
    SceneObject& jaws_ = scene_.object("jaws");
    std::shared_ptr<Sprite> sprite_ = jawPiece();
};

// Jaw2 lands at 2.5 + 4 - 0.2 = 6.3 and moves 0.05 in the same step, giving 6.25. The 2.5 shows
// that it snapped before Jaw1 moved.
TEST_F(JawScrollTest, Jaw2StartsRightOfTheOtherAndTheOtherStartsFromTheOrigin) {
    JawScroll& first = piece("Jaw1", {2.5f, 1, 0});
    JawScroll& second = piece("Jaw2", {-7, -2, 0});
    scene_.state().gameOn = true;

    scene_.step(1);

    EXPECT_FLOAT_EQ(first.startOffset, 4.0f);
    EXPECT_FLOAT_EQ(first.negStartOffset, -4.0f);
    // Jaw2 snapped at start to Jaw1's place in the scene + 4 - 0.2, then moved.
    EXPECT_NEAR(second.transform().localPosition().x, 6.25f, 1e-5f);
    EXPECT_FLOAT_EQ(second.transform().localPosition().y, 1.0f);
    // Jaw1 never snapped: its motion starts from (0, 0), not from where it stood.
    EXPECT_NEAR(first.transform().localPosition().x, -0.05f, 1e-5f);
    EXPECT_FLOAT_EQ(first.transform().localPosition().y, 0.0f);
}

struct SnapCase {
    float before;
    float after;
};

class JawScrollSnapTest : public JawScrollTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(JawScrollSnapTest, APieceItsWidthLeftOfTheOriginJumpsRightOfTheOther) {
    SceneObject& other = scene_.object("Jaw2", &jaws_);
    other.transform().setLocalPosition({1.5f, 0.5f, 0});
    JawScroll& moving = piece("Jaw1", {0, 0, 0});
    scene_.step(1); // start, no game yet
    // Motion continues from positionVector, not from the transform, so the test sets it after the
    // start step. From -3.99 the step reaches -4.04, past -4, and the piece lands at 1.5 + 3.8 =
    // 5.3 with no further move that step.
    moving.positionVector = {GetParam().before, 0};
    scene_.state().gameOn = true;

    scene_.step(1);

    EXPECT_NEAR(moving.transform().localPosition().x, GetParam().after, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Positions, JawScrollSnapTest,
                         ::testing::Values(SnapCase{-3.99f, 1.5f + 3.8f}, // to -4.04: snapped
                                           SnapCase{-3.94f, -3.99f}));    // not yet its width left

TEST_F(JawScrollTest, NothingMovesWithoutAGame) {
    JawScroll& first = piece("Jaw1", {2.5f, 1, 0});

    scene_.step(5);

    EXPECT_FLOAT_EQ(first.transform().localPosition().x, 2.5f);
}

TEST_F(JawScrollTest, ScrollJawsNewPullsBothPiecesOntoTheTargetWithOrWithoutAGame) {
    SceneObject& a = scene_.object("a");
    SceneObject& b = scene_.object("b");
    SceneObject& target = scene_.object("target");
    b.transform().setLocalPosition({2, 2, 5});
    target.transform().setLocalPosition({10, 4, 0});
    auto& pull = scene_.object("puller").addComponent<scrollJawsNew>();
    pull.jaw1 = a;
    pull.jaw2 = b;
    pull.targetJaw = target;
    pull.scrollSpeed = 0.25f;

    // A quarter of the way takes b's x from 2 to 4, while its z goes from 5 to 0 at once.
    scene_.step(1);
    EXPECT_FLOAT_EQ(a.transform().position().x, 2.5f);
    EXPECT_FLOAT_EQ(a.transform().position().y, 1.0f);
    EXPECT_FLOAT_EQ(b.transform().position().x, 4.0f);
    EXPECT_FLOAT_EQ(b.transform().position().y, 2.5f);
    EXPECT_FLOAT_EQ(b.transform().position().z, 0.0f);

    // A fixed quarter of the remaining distance would leave a near 8.2 after six steps; reaching
    // 10 needs a fraction that grows, and it must not overshoot.
    scene_.step(5);
    for (SceneObject* jaw : {&a, &b}) {
        EXPECT_FLOAT_EQ(jaw->transform().position().x, 10.0f);
        EXPECT_FLOAT_EQ(jaw->transform().position().y, 4.0f);
    }
}

} // namespace
} // namespace jp
