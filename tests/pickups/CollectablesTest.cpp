/*
 * Exercises single pickups: what happens when the cat, a jaw, a magnet or another pickup touches
 * them, how their coin animation shows its frames, and what each template builds. Contact tests
 * place overlapping colliders and take a step, in which the contact is reported and the pickup
 * reacts by its own tag and that of the other object. Animation tests step once first, because the
 * frames are loaded when the component starts. Objects destroyed during a step are watched through
 * references that then turn false.
 */
#include <string>
#include <vector>

#include "PickupsFixture.h"
#include "pickups/PickupTemplates.h"
#include "pickups/ReuseCoinAnimation.h"
#include "platform/pictures/Resources.h"
#include "platform/scene/Random.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"

namespace jp::test {
namespace {

class CollectablesTest : public PickupsFixture {
protected:
    // A solid circle where the cat would be.
    SceneObject& cat(Vector3 at) {
        SceneObject& o = object("Player Cat");
        o.transform().setPosition(at);
        o.addComponent<CircleCollider>().radius = 0.5f;
        return o;
    }

    // A trigger box with that tag (a jaw or the cat's magnet).
    SceneObject& trigger(const std::string& tag, Vector3 at) {
        SceneObject& o = object(tag);
        o.setTag(tag);
        o.transform().setPosition(at);
        BoxCollider& box = o.addComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {1.0f, 1.0f};
        return o;
    }
};

// The pickup lies about 0.22 from the cat's centre, inside its radius of 0.5, so the first step
// already makes contact. The tag alone decides the outcome: the key stays in the scene, and only
// the open-jaw coin leaves a burst here.
TEST_F(CollectablesTest, TheCatTakesAPickupAKeyOnlyStopsBeingSolid) {
    struct Case {
        std::string tag;
        bool removed;
        bool burst;
    };
    const Case cases[] = {{"coin", true, false}, {"10coins", true, false}, {"magnetCoin", true, false},
                          {"openJawCoin", true, true}, {"objectiveCoin", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        CoinPatterns& pattern = patternRoot("pattern", {0.0f, 0.0f, 0.0f});
        Collectables& taken = pickup(c.tag, {0.2f, 0.1f, 0.0f}, &pattern.sceneObject());
        // Creates the burst under whichever parent the pickup hands over, which lets the test see
        // where it ends up.
        taken.coinParticles = [](SceneObject* parent) -> SceneObject& { return SceneObject::create("burst", parent); };
        // The plain reference "taken" must not be used after the step, as the pickup may be gone
        // by then; this one can be asked.
        const Ref<SceneObject> pickupObject(taken.sceneObject());
        SceneObject& player = cat({0.0f, 0.0f, 0.0f});

        step();

        EXPECT_EQ(!pickupObject, c.removed);
        if (pickupObject) {
            // The key's object lives on, and its disabled collider is what keeps the cat from
            // touching it a second time.
            EXPECT_FALSE(pickupObject->getComponent<CircleCollider>()->enabled());
        }
        // The burst belongs to the pattern, not to the pickup: as the pickup's child it would
        // vanish together with it. It stands where the pickup was, at (0.2, 0.1).
        SceneObject* burst = pattern.sceneObject().findChild("burst");
        EXPECT_EQ(burst != nullptr, c.burst);
        if (burst) {
            EXPECT_FLOAT_EQ(burst->transform().position().x, 0.2f);
            EXPECT_FLOAT_EQ(burst->transform().position().y, 0.1f);
        }
        // Each case gets a fresh pattern and cat. Without the step after the two calls the old cat
        // would still be there to touch the next pickup.
        pattern.sceneObject().destroy();
        player.destroy();
        step();
    }
}

// The two coins are only 0.1 apart. Either reference turning false would mean that one coin had
// treated the other as the cat.
TEST_F(CollectablesTest, PickupsDoNotTakeEachOther) {
    Collectables& a = pickup("coin", {0.0f, 0.0f, 0.0f});
    Collectables& b = pickup("coin", {0.1f, 0.0f, 0.0f});
    const Ref<Collectables> first(a), second(b);
    step(2);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

TEST_F(CollectablesTest, AJawKnocksAPickupOffThePlayfield) {
    // A fixed seed makes the random sideways distance the same in every run.
    Random::seed(5);
    Collectables& coin = pickup("coin", {1.0f, 3.0f, 0.0f});
    const Ref<Collectables> caught(coin);
    trigger("jaw", {1.0f, 3.4f, 0.0f});

    step();
    // Checked before the step that ends the fall, since the coin is still read through a plain
    // reference below.
    ASSERT_TRUE(coin.pingBouncer);
    EXPECT_FALSE(coin.sceneObject().getComponent<CircleCollider>()->enabled()) << "it can no longer be taken";
    EXPECT_GE(coin.rand, 1.0f);
    EXPECT_LE(coin.rand, 2.5f);
    const Vector2 target = coin.pingTargetVector;
    // The fall goes sideways by the random distance, so from x = 1 the target lies between 2 and
    // 3.5, and it always ends at y = -6.
    EXPECT_FLOAT_EQ(target.x, 1.0f + coin.rand);
    EXPECT_FLOAT_EQ(target.y, -6.0f);

    // A second jaw during the fall changes nothing.
    coin.onTriggerEnter(*trigger("jaw", worldOf(coin)).getComponent<BoxCollider>());
    EXPECT_EQ(coin.pingTargetVector, target);
    // A cat right on the falling coin must not take it; the coin still existing 30 steps later
    // shows that.
    cat(worldOf(coin));

    // Half a second brings the coin to its target, and it is still there at that moment. Removal
    // follows within the next three frames.
    step(30);
    ASSERT_TRUE(caught);
    EXPECT_NEAR(worldOf(coin).x, target.x, 1e-4f);
    EXPECT_NEAR(worldOf(coin).y, -6.0f, 1e-4f);
    step(3);
    EXPECT_FALSE(caught) << "removed once it has fallen";
}

TEST_F(CollectablesTest, AMagnetizedPickupFliesToTheCatForTheRestOfItsLife) {
    Collectables& coin = pickup("coin", {2.0f, 0.0f, 0.0f});
    // A disabled collider would never meet the magnet, so it is switched on explicitly.
    coin.sceneObject().getComponent<CircleCollider>()->setEnabled(true);
    SceneObject& magnet = trigger("magnet", {2.0f, 0.0f, 0.0f});
    // The flight aims at the position kept in the shared state; this test has no cat object at
    // all.
    state().playerPositionX = -1.5f;
    state().playerPositionY = 0.0f;

    step();
    ASSERT_TRUE(coin.magnetized);
    // A tenth of a second's share (10 x 1/60) of the 3.5 left to go.
    EXPECT_NEAR(worldOf(coin).x, 2.0f - 3.5f / 6.0f, 1e-5f);

    // With the magnet gone and the cat moved up, the coin must go on flying and aim at the new
    // position.
    magnet.destroy();
    state().playerPositionY = 1.0f;
    const Vector3 before = worldOf(coin);
    step();
    const Vector3 after = worldOf(coin);
    // Each frame covers a sixth of what is left, not a fixed distance. Here x goes from about
    // 1.417 to 0.931 and y from 0 to about 0.167.
    EXPECT_NEAR(after.x, before.x + (-1.5f - before.x) / 6.0f, 1e-5f);
    EXPECT_NEAR(after.y, before.y + (1.0f - before.y) / 6.0f, 1e-5f);
    EXPECT_TRUE(coin.magnetized);
}

TEST_F(CollectablesTest, ACoinAnimationShowsItsFramesInOrderAndWraps) {
    SceneObject* coin = instantiate(PickupTemplates::pickup(PickupKind::coin), {0.0f, 0.0f, 0.0f});
    ASSERT_NE(coin, nullptr);
    step();
    ReuseCoinAnimation& animation = *coin->getComponent<ReuseCoinAnimation>();
    SpriteRenderer& renderer = *coin->getComponent<SpriteRenderer>();
    ASSERT_EQ(animation.sprites.size(), 8u) << "the @1x variants only";

    std::vector<std::string> shown;
    // One call more than there are frames, so that the ninth has to wrap round to the first.
    for (int i = 0; i < 9; ++i) {
        animation.nextFrame();
        shown.push_back(renderer.sprite()->name());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1@1x", "2@1x", "3@1x", "4@1x", "5@1x", "6@1x", "7@1x", "8@1x",
                                               "1@1x"}));
    // The index names the frame to draw next: the ninth call drew index 0 and moved on to 1.
    EXPECT_EQ(animation.frameToDraw, 1);
}

// A pattern brings dozens of pickups: a kind's frames are read once and shared, and read
// again once the resources are forgotten (another asset root, say).
TEST_F(CollectablesTest, PickupsOfAKindShareTheirFramesUntilTheResourcesAreForgotten) {
    SceneObject* first = instantiate(PickupTemplates::pickup(PickupKind::coin), {0.0f, 0.0f, 0.0f});
    SceneObject* second = instantiate(PickupTemplates::pickup(PickupKind::coin), {1.0f, 0.0f, 0.0f});
    step();
    // A copy of the list, kept to compare with after the cache has been cleared.
    const auto frames = first->getComponent<ReuseCoinAnimation>()->sprites;
    ASSERT_EQ(frames.size(), 8u);
    // Compares the entries as pointers, so equality means the very same Sprite objects and not
    // just similar ones.
    EXPECT_EQ(second->getComponent<ReuseCoinAnimation>()->sprites, frames);

    Resources::clearCache();
    SceneObject* later = instantiate(PickupTemplates::pickup(PickupKind::coin), {2.0f, 0.0f, 0.0f});
    step();
    const auto& reread = later->getComponent<ReuseCoinAnimation>()->sprites;
    ASSERT_EQ(reread.size(), 8u);
    // A different object with the same name: the frame was read again rather than taken from the
    // cache.
    EXPECT_NE(reread[0], frames[0]);
    EXPECT_EQ(reread[0]->name(), frames[0]->name());
}

TEST_F(CollectablesTest, TheSpinAnimatorTurnsTheFrames) {
    SceneObject* coin = instantiate(PickupTemplates::pickup(PickupKind::gem), {0.0f, 0.0f, 0.0f});
    step(); // started: frames loaded
    const int before = coin->getComponent<ReuseCoinAnimation>()->frameToDraw;
    // Nobody calls nextFrame() here, so a changed index must come from the animator. The 30 frames
    // must not add up to a whole turn, or the index would be back where it began.
    step(30);
    EXPECT_NE(coin->getComponent<ReuseCoinAnimation>()->frameToDraw, before);
}

TEST_F(CollectablesTest, ACoinWithoutFramesKeepsItsSpriteAndSaysSo) {
    SceneObject& o = object("coin");
    o.addComponent<SpriteRenderer>();
    ReuseCoinAnimation& animation = o.addComponent<ReuseCoinAnimation>();
    // Set before the first step, because the component looks for its folder when it starts and
    // builds the path from this name.
    animation.coinName = "no_such_coin";
    step();
    EXPECT_TRUE(log().has(LogLevel::Warning, "ReuseCoinAnimation: no frames in coins/no_such_coin/1x"));
    // With an empty list there is nothing to index or wrap, so the call must leave the renderer as
    // it was, here without a sprite.
    animation.nextFrame();
    EXPECT_EQ(o.getComponent<SpriteRenderer>()->sprite(), nullptr);
}

TEST_F(CollectablesTest, EveryPickupKindCarriesItsTagAnimationAndBurst) {
    struct Case {
        PickupKind kind;
        const char* tag;
        const char* coinName;
        PickupTemplates::Burst burst;
    };
    using B = PickupTemplates::Burst;
    // The kind, not the tag, selects the burst: gem and keyAsGem share the tag "10coins" and the
    // gem's animation, yet the latter bursts like a key.
    const Case cases[] = {
        {PickupKind::coin, "coin", "coin_money", B::coin},
        {PickupKind::openJawCoin, "openJawCoin", "coin_open", B::openJaw},
        {PickupKind::gem, "10coins", "coin_gem", B::power},
        {PickupKind::shieldCoin, "bubbleShieldCoin", "coin_bubble", B::power},
        {PickupKind::slowCoin, "slowDownCoin", "coin_slow", B::power},
        {PickupKind::speedCoin, "speedBurstCoin", "coin_faster", B::power},
        {PickupKind::magnetCoin, "magnetCoin", "coin_magnet", B::power},
        {PickupKind::freezeCoin, "freezeCoin", "coin_freeze", B::power},
        {PickupKind::warpCoin, "coinWarpCoin", "coin_warp", B::power},
        {PickupKind::key, "objectiveCoin", "key_objective", B::key},
        {PickupKind::keyAsGem, "10coins", "coin_gem", B::key},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // No step follows, so everything checked below comes from the template itself, including
        // the first frame already on the renderer.
        SceneObject* o = instantiate(PickupTemplates::pickup(c.kind), {0.0f, 0.0f, 0.0f});
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->tag(), c.tag);
        EXPECT_EQ(o->getComponent<ReuseCoinAnimation>()->coinName, c.coinName);
        EXPECT_EQ(PickupTemplates::burstOf(c.kind), c.burst);
        EXPECT_TRUE(o->getComponent<Collectables>()->coinParticles);
        EXPECT_FALSE(o->getComponent<CircleCollider>()->enabled()) << "off until placed";
        ASSERT_NE(o->getComponent<SpriteRenderer>()->sprite(), nullptr);
        EXPECT_EQ(o->getComponent<SpriteRenderer>()->sprite()->name(), "1@1x");
    }
    EXPECT_EQ(instantiate(PickupTemplates::pickup(PickupKind::keyAsGem), {})->name(), "power_objective-coin");

    // The power coins in PowerCoinType order.
    const std::vector<Template> powers = PickupTemplates::powerCoins();
    ASSERT_EQ(powers.size(), 7u);
    const char* tags[] = {"bubbleShieldCoin", "10coins", "slowDownCoin", "speedBurstCoin",
                          "magnetCoin", "freezeCoin", "coinWarpCoin"};
    // Position matters as much as content: entry k must carry tag k, so inserting or swapping a
    // power coin in the middle fails here.
    for (size_t k = 0; k < powers.size(); ++k) EXPECT_EQ(instantiate(powers[k], {})->tag(), tags[k]);
}

} // namespace
} // namespace jp::test
