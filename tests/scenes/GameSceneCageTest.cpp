#include <gtest/gtest.h>

#include <string>

#include "core/GameController.h"
#include "pickups/CatPrison.h"
#include "pickups/Collectables.h"
#include "pickups/Padlock.h"
#include "pickups/PickupTemplates.h"
#include "platform/physics/Collider.h"
#include "platform/animation/Animator.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "scenes/GameSceneFixture.h"

namespace jp {
namespace {

class GameSceneCageTest : public test::GameSceneFixture, public ::testing::Test {
protected:
    CatPrison& prison() { return component<CatPrison>("Cat Prison"); }
    SceneObject& cage() { return find("Cat Prison"); }
    std::string kittenState() { return component<Animator>("Trapped Kitten").currentStateName(); }
    size_t padlocksInScene() { return cage().getComponentsInChildren<Padlock>().size(); }
    bool barsShown() { return component<SpriteRenderer>("Cage Bars").enabled(); }
    // The hovering cat takes a gem put right on it (and, for that frame only, whatever
    // else touches it).
    void takeGem() {
        const Vector3 at = find("Player Cat").transform().position();
        SceneObject* gem = instantiate(PickupTemplates::pickup(PickupKind::gem), at);
        ASSERT_NE(gem, nullptr);
        gem->getComponent<Collectables>()->enableCollisions();
        component<CircleCollider>("Player Cat").setEnabled(true);
        stepKeepingFuel(1);
        component<CircleCollider>("Player Cat").setEnabled(false);
    }
};

TEST_F(GameSceneCageTest, TheCageShowsInTheTopRightCornerDuringAGameOnly) {
    ASSERT_TRUE(open());
    step(30);
    EXPECT_FALSE(cage().activeInHierarchy());
    startHoveringGame(false);
    step(2);
    ASSERT_TRUE(cage().activeInHierarchy());
    const Vector3 at = cage().transform().position();
    EXPECT_GT(at.x, 0.0f);
    EXPECT_LT(at.x + 1.0f, state().cameraWidth);
    EXPECT_GT(at.y, state().topCollider);
    EXPECT_LT(at.y + 0.9f, state().cameraHeight);
    // A new kitten sits behind two padlocks, the bars in front of it.
    EXPECT_EQ(prison().lockedPadlocks.size(), 2u);
    EXPECT_TRUE(barsShown());
    EXPECT_EQ(kittenState(), "trapped_kitten_idle");
    EXPECT_NE(component<SpriteRenderer>("Kitten").sprite(), nullptr);
    EXPECT_NE(component<SpriteRenderer>("Paws").sprite(), nullptr);
    EXPECT_FALSE(log().contains(LogLevel::Warning, "trappedkitten"));

    state().ySpeedIncrement = 5.0f; // the cat falls onto the bottom jaw
    ASSERT_TRUE(stepUntil([this] { return screen() == "GameOver"; }, 600));
    step(2);
    EXPECT_FALSE(cage().activeInHierarchy());
}

// The window widened during a game: the cage keeps its inset from the new corner.
TEST_F(GameSceneCageTest, TheCageFollowsTheCornerWhenTheGameAreaWidens) {
    ASSERT_TRUE(open());
    step(30);
    startHoveringGame(false);
    step(2);
    const Vector3 before = cage().transform().position();
    const Vector2 inset{state().cameraWidth - before.x, state().cameraHeight - before.y};
    const float narrowEdge = state().cameraWidth;
    engine().setScreenSize(1440, 1920); // the widest game area the window allows (3:4)
    step();
    ASSERT_GT(state().cameraWidth, narrowEdge + 1.0f);
    const Vector3 after = cage().transform().position();
    EXPECT_NEAR(state().cameraWidth - after.x, inset.x, 1e-4f);
    EXPECT_NEAR(state().cameraHeight - after.y, inset.y, 1e-4f);
}

TEST_F(GameSceneCageTest, EachLevelUpOpensAPadlockAndTheLastOneLetsTheKittenOutThenANewOneIsLockedIn) {
    ASSERT_TRUE(open());
    startHoveringGame(false);
    step(2);
    ASSERT_EQ(prison().lockedPadlocks.size(), 2u);

    // The first gem of a game raises the level: one padlock unlocks and goes.
    takeGem();
    ASSERT_EQ(state().gameLevel, 1);
    EXPECT_EQ(prison().lockedPadlocks.size(), 1u);
    const Ref<SceneObject> opening = prison().padlockToRemove;
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->getComponent<Animator>()->currentStateName(), "padlock_unlock");
    stepKeepingFuel(50);
    EXPECT_FALSE(opening);
    EXPECT_EQ(padlocksInScene(), 1u);
    EXPECT_EQ(kittenState(), "trapped_kitten_idle");

    // The second opens the last one; once it has played its unlock the kitten escapes.
    takeGem();
    ASSERT_EQ(state().gameLevel, 2);
    EXPECT_TRUE(prison().lockedPadlocks.empty());
    EXPECT_EQ(kittenState(), "trapped_kitten_idle");
    ASSERT_TRUE(stepUntil([this] { return kittenState() == "trapped_kitten_escape"; }, 60));
    EXPECT_FALSE(barsShown());
    EXPECT_EQ(padlocksInScene(), 0u);
    const std::string freed = component<SpriteRenderer>("Kitten").sprite()->name();
    EXPECT_NE(freed.find("_free@1x"), std::string::npos) << freed;

    // A level-up while the kitten is out (here the development key's) opens nothing.
    game().levelUp();
    stepKeepingFuel(1);
    // At the end of the escape a new kitten is trapped behind keysNeededToLevelUp
    // padlocks: 2 for the game plus 3 level-ups.
    ASSERT_TRUE(stepUntil([this] { return kittenState() == "trapped_kitten_idle"; }, 200));
    EXPECT_EQ(state().keysNeededToLevelUp, 5);
    EXPECT_EQ(prison().lockedPadlocks.size(), 5u);
    EXPECT_TRUE(barsShown());
    const std::string caged = component<SpriteRenderer>("Kitten").sprite()->name();
    EXPECT_NE(caged.find("_caged@1x"), std::string::npos) << caged;
    EXPECT_TRUE(log().has(LogLevel::Info, "added5 padlocks "));
}

TEST_F(GameSceneCageTest, PadlocksLeftAtAGameOverStayIntoTheNextGameAndOnlyLevelUpsInPlayOpenThem) {
    ASSERT_TRUE(open());
    startHoveringGame(false);
    step(2);
    takeGem();
    stepKeepingFuel(60);
    ASSERT_EQ(prison().lockedPadlocks.size(), 1u);

    state().ySpeedIncrement = 5.0f;
    ASSERT_TRUE(stepUntil([this] { return screen() == "GameOver"; }, 600));
    // Outside a game a level-up (the development key) is no key.
    game().levelUp();
    step(5);
    press("Play Again Button");
    ASSERT_TRUE(state().gameOn);
    step(2);
    EXPECT_EQ(state().gameLevel, 0);
    EXPECT_EQ(prison().lockedPadlocks.size(), 1u);
    EXPECT_EQ(padlocksInScene(), 1u);
}

} // namespace
} // namespace jp
