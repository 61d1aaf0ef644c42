/*
 * Checks how ReuseCatAnimation draws the flying cat and how it loads a cat's art. The drawing
 * tests hand it ready-made sprites and call nextFrame, directly or through an Animator clip, then
 * look at the frame, mask and flame objects. The loading tests write small PNG files to a
 * temporary asset folder, set the current cat in the shared game state and call changeCat, which
 * fills the sprite lists and sets the player's size. The game state steers the drawing: gameOn
 * chooses between flight and fall, and movingDown chooses the direction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "roster/CatEntry.h"
#include "cats/ReuseCatAnimation.h"
#include "core/GameController.h"
#include "platform/content/Translations.h"
#include "platform/animation/Animator.h"
#include "platform/store/SettingsStore.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "render/RenderTestSupport.h"
#include "support/AllocationCounter.h"
#include "support/SceneFixture.h"
#include "profile/PlayerProfileData.h"

namespace jp {
namespace {

std::shared_ptr<Sprite> picture(const std::string& name, int height = 4) {
    return std::make_shared<Sprite>(name, test::solidBitmap(4, height, Colour::white()), 100.0f);
}

// Numbers the names from 0, so frames("up", 3) holds up0@4x, up1@4x and up2@4x; the tests identify
// a drawn frame by that name.
std::vector<std::shared_ptr<Sprite>> frames(const std::string& prefix, int count) {
    std::vector<std::shared_ptr<Sprite>> made;
    for (int i = 0; i < count; ++i) made.push_back(picture(prefix + std::to_string(i) + "@4x"));
    return made;
}

// The cat's drawing objects as the main scene has them: frames, mask and two flames,
// with six frames a direction already loaded.
class ReuseCatAnimationTest : public ::testing::Test {
protected:
    // Sets the sprite lists by hand instead of calling changeCat, so the drawing tests need no
    // asset files. The mask and both flames are children of the cat, and the raw pointers kept
    // here refer to objects made through scene_.
    void SetUp() override {
        scene_.state().gameOn = true;
        scene_.state().movingDown = false;
        Engine::CreationCall building(scene_.engine());
        SceneObject& cat = scene_.object("cat");
        SceneObject& mask = scene_.object("mask", &cat);
        up_ = &scene_.object("upJetpack", &cat);
        down_ = &scene_.object("downJetpack", &cat);
        frameRenderer_ = &cat.addComponent<SpriteRenderer>();
        maskRenderer_ = &mask.addComponent<SpriteRenderer>();
        anim_ = &cat.addComponent<ReuseCatAnimation>();
        anim_->state = &scene_.state();
        anim_->animRenderer = frameRenderer_;
        anim_->maskRenderer = maskRenderer_;
        anim_->upJetpackParent = up_;
        anim_->downJetpackParent = down_;
        anim_->upSprites = frames("up", 6);
        anim_->downSprites = frames("down", 6);
        anim_->upMask = picture("upMask@4x");
        anim_->downMask = picture("downMask@4x");
        anim_->fallSprite = picture("fall@4x");
    }

    // Returns a plain word when no sprite is set, so a failed comparison prints something readable
    // instead of following a null pointer.
    std::string shown() const { return frameRenderer_->sprite() ? frameRenderer_->sprite()->name() : "nothing"; }

    test::SceneFixture scene_;
    SceneObject* up_ = nullptr;
    SceneObject* down_ = nullptr;
    SpriteRenderer* frameRenderer_ = nullptr;
    SpriteRenderer* maskRenderer_ = nullptr;
    ReuseCatAnimation* anim_ = nullptr;
};

// Both directions share one frame counter. Three calls draw up0, up1 and up2, so the first call
// after the turn draws index 3 of the downward list and not its start.
TEST_F(ReuseCatAnimationTest, ATurnContinuesAtTheSameFrameNumber) {
    for (int i = 0; i < 3; ++i) anim_->nextFrame();
    EXPECT_EQ(shown(), "up2@4x");

    scene_.state().movingDown = true;
    anim_->nextFrame();

    EXPECT_EQ(shown(), "down3@4x");
}

// The parameter is the value of movingDown, so the same wrap test runs once for each direction.
class ReuseCatAnimationWrapTest : public ReuseCatAnimationTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReuseCatAnimationWrapTest, TheIndexRunsThroughTheUpwardFramesAndBackToZero) {
    scene_.state().movingDown = GetParam();
    const std::string prefix = GetParam() ? "down" : "up";
    // A downward folder with more frames still wraps at the upward count.
    anim_->downSprites = frames("down", 8);

    std::vector<std::string> seen;
    // Eight calls over six upward frames give 0 to 5 and then 0 and 1. When moving down, down6 and
    // down7 exist but are not reached, because the upward count sets the wrap.
    for (int i = 0; i < 8; ++i) {
        anim_->nextFrame();
        seen.push_back(shown());
    }

    const std::vector<std::string> expected{prefix + "0@4x", prefix + "1@4x", prefix + "2@4x", prefix + "3@4x",
                                            prefix + "4@4x", prefix + "5@4x", prefix + "0@4x", prefix + "1@4x"};
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(UpAndDown, ReuseCatAnimationWrapTest, ::testing::Bool());

TEST_F(ReuseCatAnimationTest, EachDirectionShowsItsOwnMaskAndFlame) {
    scene_.state().movingDown = true;
    anim_->nextFrame();
    EXPECT_EQ(maskRenderer_->sprite(), anim_->downMask);
    EXPECT_TRUE(down_->activeSelf());
    EXPECT_FALSE(up_->activeSelf());
    EXPECT_TRUE(anim_->l_movingDown);

    scene_.state().movingDown = false;
    anim_->nextFrame();
    EXPECT_EQ(maskRenderer_->sprite(), anim_->upMask);
    EXPECT_TRUE(up_->activeSelf());
    EXPECT_FALSE(down_->activeSelf());
}

// The fall does not use up a frame: after two drawn frames the counter stands at 2, and the call
// without a game leaves it there.
TEST_F(ReuseCatAnimationTest, WithoutAGameItShowsTheFallWithNoMaskAndNoFlame) {
    anim_->nextFrame();
    anim_->nextFrame();
    scene_.state().gameOn = false;

    anim_->nextFrame();

    EXPECT_EQ(shown(), "fall@4x");
    EXPECT_EQ(maskRenderer_->sprite(), nullptr);
    EXPECT_FALSE(up_->activeSelf());
    EXPECT_FALSE(down_->activeSelf());
    EXPECT_EQ(anim_->frameToDraw, 2);
}

// The direction is the same before and after the fall, so refreshing mask and flame only when the
// direction changes would leave both missing here. Coming back from the fall has to count as a
// change as well.
TEST_F(ReuseCatAnimationTest, AGameAfterTheFallGetsItsMaskAndFlameBackInTheSameDirection) {
    anim_->nextFrame();
    scene_.state().gameOn = false;
    anim_->nextFrame();

    scene_.state().gameOn = true;
    anim_->nextFrame();

    EXPECT_EQ(maskRenderer_->sprite(), anim_->upMask);
    EXPECT_TRUE(up_->activeSelf());
}

TEST_F(ReuseCatAnimationTest, TheFrameClipCallsNextFrameOnEntryAndAtEachFrameTime) {
    SceneObject& driver = scene_.object("driver");
    auto& animator = driver.addComponent<Animator>();
    // Eight frames a second put the events 0.125 s apart, and six frames make a pass of 0.75 s.
    // Since 0.125 has an exact binary value, the steps below land on the event times without
    // rounding drift.
    animator.addState("fly-up", ReuseCatAnimation::frameEventClip("fly-up", anim_, 6, 8.0f));
    animator.play("fly-up");
    // Playing the state fires the event at time zero at once, so up0 is drawn before any step.
    // Five steps then reach up5.
    EXPECT_EQ(shown(), "up0@4x");

    scene_.step(5, 0.125f);
    EXPECT_EQ(shown(), "up5@4x");

    scene_.step(1, 0.125f); // the next pass begins
    EXPECT_EQ(shown(), "up0@4x");

    // Counting starts after a full pass has run, so it measures steady drawing only. The counter
    // stands at 1 here, and twelve more calls, two whole passes, end by drawing index 0, now from
    // the downward list.
    const test::AllocationCounter allocations;
    scene_.state().movingDown = true;
    scene_.step(12, 0.125f);
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_EQ(shown(), "down0@4x");
}

// One list of sprite names and the name that findMaskSize should pick from it.
struct MaskCase {
    std::vector<std::string> names;
    std::string expected; // "" for none
};

class FindMaskSizeTest : public ::testing::TestWithParam<MaskCase> {};

// A name qualifies if it contains @4x, not only if it ends with it, as mask@4x@old shows. The
// first such sprite wins, and a list with none, or an empty list, gives null, which is compared as
// an empty name.
TEST_P(FindMaskSizeTest, TakesTheFirstSpriteFor4x) {
    std::vector<std::shared_ptr<Sprite>> masks;
    for (const auto& name : GetParam().names) masks.push_back(picture(name));

    const std::shared_ptr<Sprite> found = ReuseCatAnimation::findMaskSize(masks);

    EXPECT_EQ(found ? found->name() : "", GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, FindMaskSizeTest,
                         ::testing::Values(MaskCase{{"mask@1x", "mask@4x"}, "mask@4x"},
                                           MaskCase{{"mask@4x", "other@4x"}, "mask@4x"},
                                           MaskCase{{"mask@1x", "mask"}, ""},
                                           MaskCase{{"mask@4x@old"}, "mask@4x@old"},
                                           MaskCase{{}, ""}));

// changeCat against built-looking folders: each frame in both qualities, a mask in
// both, and a fall picture that lacks its 4x variant.
class ReuseCatAnimationLoadTest : public ::testing::Test {
protected:
    // The cat_up frame folder holds 1x and 4x files side by side, eight in all, so loading must
    // filter by name to end up with four frames. The sizes differ by a factor of four, 25 by 30
    // against 100 by 120 pixels. The cat object is made a child of the GameController object, and
    // both components point to the same game state.
    void SetUp() override {
        const std::string root = "player_cat_animations/tabby/";
        for (int i = 0; i < 4; ++i) {
            assets_.writePng(root + "cat_up/4x/" + std::to_string(i) + "@1x", test::solidBitmap(25, 30, Colour::white()));
            assets_.writePng(root + "cat_up/4x/" + std::to_string(i) + "@4x", test::solidBitmap(100, 120, Colour::white()));
            assets_.writePng(root + "cat_down/4x/" + std::to_string(i) + "@4x", test::solidBitmap(100, 120, Colour::white()));
        }
        assets_.writePng(root + "cat_up/mask/mask@1x", test::solidBitmap(25, 30, Colour::white()));
        assets_.writePng(root + "cat_up/mask/mask@4x", test::solidBitmap(100, 120, Colour::white()));
        assets_.writePng(root + "cat_down/mask/mask@4x", test::solidBitmap(100, 120, Colour::white()));
        assets_.writePng(root + "cat_fall/fall@1x", test::solidBitmap(25, 30, Colour::white()));

        cat_->catName = "tabby";
        cat_->catId = "tabby";
        Engine::CreationCall building(scene_.engine());
        SceneObject& game = scene_.object("GameController");
        controller_ = &game.addComponent<GameController>();
        controller_->translations = &scene_.engine().owned<Translations>();
        controller_->state = &scene_.state();
        controller_->profile = &profile_;
        anim_ = &scene_.object("cat", &game).addComponent<ReuseCatAnimation>();
        anim_->state = &scene_.state();
    }
    // profile_ holds on to the store it is built from, so store_ has to be declared before it and
    // is destroyed after it.
    std::unique_ptr<SettingsStore> store_ = SettingsStore::openInMemory();
    PlayerProfileData profile_{*store_};
    test::TempAssetFolder assets_;
    test::SceneFixture scene_;
    std::shared_ptr<CatEntry> cat_ = std::make_shared<CatEntry>();
    GameController* controller_ = nullptr;
    ReuseCatAnimation* anim_ = nullptr;
};

TEST_F(ReuseCatAnimationLoadTest, LoadsThe4xArtOfTheCurrentCatAndSizesTheCat) {
    controller_->state->currentCat = cat_;

    anim_->changeCat();

    EXPECT_EQ(anim_->catName, "tabby");
    ASSERT_EQ(anim_->upSprites.size(), 4u);
    EXPECT_EQ(anim_->upSprites[0]->name(), "0@4x");
    EXPECT_EQ(anim_->upSprites[3]->name(), "3@4x");
    EXPECT_EQ(anim_->downSprites.size(), 4u);
    ASSERT_TRUE(anim_->upMask);
    EXPECT_EQ(anim_->upMask->name(), "mask@4x");
    EXPECT_TRUE(anim_->downMask);
    // The only fall picture is a 1x one, and it is not used as a substitute: the sprite stays
    // null.
    EXPECT_EQ(anim_->fallSprite, nullptr);
    // A frame 120 pixels high gives a height of 0.3, which is 400 pixels to the unit. The
    // collision offset is 80 percent of half that height, 0.3 * 0.5 * 0.8 = 0.12.
    EXPECT_FLOAT_EQ(controller_->state->playerHeight, 0.3f);
    EXPECT_FLOAT_EQ(controller_->state->playerCollisionOffset, 0.3f * 0.5f * 0.8f);
}

TEST_F(ReuseCatAnimationLoadTest, ACatWithoutFramesIsReportedAndKeepsTheSize) {
    // Only catName changes while catId stays tabby, so the folder named in the expected error
    // shows that the art is looked up by catName.
    cat_->catName = "nobody";
    controller_->state->currentCat = cat_;
    // A preset height unlike the 0.3 of the tabby art makes an overwrite visible. With no frame to
    // measure, the old height has to stay.
    controller_->state->playerHeight = 1.0f;

    anim_->changeCat();

    EXPECT_TRUE(anim_->upSprites.empty());
    EXPECT_FLOAT_EQ(controller_->state->playerHeight, 1.0f);
    EXPECT_TRUE(scene_.log().has(LogLevel::Error, "ReuseCatAnimation: no 4x frames in player_cat_animations/nobody/cat_up/4x"));
}

} // namespace
} // namespace jp
