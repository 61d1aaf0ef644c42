/*
 * Puts a cage with its padlocks and kitten on a simulated scene and checks the cycle of locking,
 * unlocking, freeing and trapping again. The fixture wires the prison, kitten, sprites and
 * animator to each other once; tests then call the prison or kitten directly and step the scene,
 * since starting, animating and removing objects happen during a step. The shared state decides
 * how a padlock leaves: at once outside a game, after its unlock animation during one. It also
 * holds how many keys the next kitten needs, which becomes its number of padlocks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "pickups/CatPrison.h"
#include "pickups/Padlock.h"
#include "pickups/ReuseTrappedKittenAnimation.h"
#include "pickups/TrappedKitten.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/content/Translations.h"
#include "platform/drawing/ParticleSystem.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

// An opaque white 4 x 4 picture: 4 x 4 pixels of 4 bytes make the 64 bytes filled with 255. The
// tests tell pictures apart by name alone, so the name must follow the part and quality scheme, as
// in "kitten_a_caged@1x".
std::shared_ptr<Sprite> picture(const std::string& name) {
    Bitmap pixels;
    pixels.width = pixels.height = 4;
    pixels.rgba.assign(64, 255);
    return std::make_shared<Sprite>(name, std::move(pixels), 100.0f);
}

// A cage at (1, 2) whose padlock layout n - 2 puts padlock i at (i, 10 x n): every
// placement says which layout it came from. Each padlock's unlock lasts 0.5 s.
class CatPrisonTest : public ::testing::Test, public test::SceneFixture {
protected:
    static constexpr float unlockSeconds = 0.5f;

    CatPrisonTest() {
        // Tests start outside a game; the one that wants the unlock animation turns this on
        // itself.
        state().gameOn = false;
        SceneObject& cage = object("Cage");
        cage.transform().setLocalPosition({1.0f, 2.0f, 0.0f});
        prison = &cage.addComponent<CatPrison>();
        prison->state = &state();
        // Five layouts, for 2 to 6 padlocks, are stored in that order, so the one for n sits at
        // index n - 2: five padlocks use index 3, with y offset 50.
        for (int n = 2; n <= 6; ++n) {
            Vector2Array layout;
            for (int i = 0; i < n; ++i) layout.vector2array.push_back({float(i), 10.0f * n});
            prison->padlockPositions.push_back(layout);
        }
        prison->padlock = [](SceneObject* parent) -> SceneObject& {
            SceneObject& root = SceneObject::create("Padlock", parent);
            Padlock& padlock = root.addComponent<Padlock>();
            auto locked = std::make_shared<AnimationClip>("locked", 0.0f);
            auto unlock = std::make_shared<AnimationClip>("unlock", unlockSeconds);
            // The clip holds the event, and a plain reference to the padlock could outlive it. The
            // Ref turns false once the padlock is destroyed, so a late event does nothing.
            const Ref<Padlock> self(padlock);
            // Stands at the very end of the clip: this call is what removes the padlock, so an
            // earlier event would cut the animation short.
            unlock->addEvent(unlockSeconds, [self] {
                if (self) self->destroyPadlockAnimCallback();
            });
            Animator& lockAnimator = root.addComponent<Animator>();
            lockAnimator.addState("locked", locked);
            lockAnimator.addState("unlock", unlock);
            lockAnimator.addTransition("locked", "unlock", "unlock");
            return root;
        };

        SceneObject& bars = object("Bars", &cage);
        prison->cageLayerSprite = bars.addComponent<SpriteRenderer>();
        prison->jailbreakParticles = object("Jailbreak", &cage).addComponent<ParticleSystem>();
        // Silent until told to play, so that a later isPlaying() shows that freeing the kitten
        // started it.
        prison->jailbreakParticles->setPlayOnAwake(false);

        SceneObject& kittenObject = object("Kitten", &cage);
        kitten = &kittenObject.addComponent<TrappedKitten>();
        // Prison and kitten point at each other: the prison starts the kitten's escape, and the
        // kitten's callback makes the prison trap the next one.
        kitten->catPrison = *prison;
        kitten->heartParticles = object("Hearts", &kittenObject).addComponent<ParticleSystem>();
        kitten->heartParticles->setPlayOnAwake(false);
        // Looping keeps the hearts emitting until something stops them, so their silence after the
        // next trapping cannot come from the effect running out.
        kitten->heartParticles->setLooping(true);
        kitten->heartParticles->setEmissionRate(10.0f);
        sprites = &kittenObject.addComponent<ReuseTrappedKittenAnimation>();
        sprites->kittenRenderer = object("Body", &kittenObject).addComponent<SpriteRenderer>();
        sprites->pawsRenderer = object("Paws", &kittenObject).addComponent<SpriteRenderer>();
        animator = &kittenObject.addComponent<Animator>();
        animator->addState("trapped_kitten_idle", std::make_shared<AnimationClip>("idle", 1.0f, true));
        animator->addState("trapped_kitten_escape", std::make_shared<AnimationClip>("escape", 1.0f));
        prison->kitten = *kitten;
        prison->kittenAnimator = *animator;
        prison->reuseTrappedKittenAnimation = *sprites;
        // One frame lets the new components start before a test calls into them.
        step();
    }

    // World positions of the listed padlocks in list order. References whose object is gone are
    // skipped, so the result can be shorter than the list.
    std::vector<Vector3> placed() {
        std::vector<Vector3> at;
        for (const auto& lock : prison->lockedPadlocks) {
            if (lock) at.push_back(lock->transform().position());
        }
        return at;
    }
    // Counts what is really under the cage, not what the prison lists. A padlock dropped from the
    // list still counts here until a step has removed its object.
    size_t padlocksInScene() { return prison->sceneObject().getComponentsInChildren<Padlock>().size(); }

    CatPrison* prison = nullptr;
    TrappedKitten* kitten = nullptr;
    ReuseTrappedKittenAnimation* sprites = nullptr;
    Animator* animator = nullptr;
};

// Runs all counts on one prison, so each round must leave it empty for the next. Asking for 9 is
// cut to 6, and the layout follows the cut number: y is 2 + 10 x 6 = 62.
TEST_F(CatPrisonTest, PlacesAsManyPadlocksAsAskedAtMostSixByTheLayoutForThatCount) {
    struct Case {
        int asked;
        int placed;
    };
    for (const Case c : {Case{2, 2}, Case{3, 3}, Case{5, 5}, Case{6, 6}, Case{9, 6}}) {
        SCOPED_TRACE(c.asked);
        prison->addPadlocks(c.asked);
        const auto at = placed();
        // An assertion rather than an expectation, because the loop below indexes by this size.
        ASSERT_EQ(at.size(), size_t(c.placed));
        for (int i = 0; i < c.placed; ++i) {
            // The cage's position plus offset i of layout entry placed - 2.
            EXPECT_FLOAT_EQ(at[size_t(i)].x, 1.0f + i);
            EXPECT_FLOAT_EQ(at[size_t(i)].y, 2.0f + 10.0f * c.placed);
            EXPECT_EQ(prison->lockedPadlocks[size_t(i)]->parent(), &prison->sceneObject());
        }
        // The wording is matched as the prison logs it: no space after "added" and one at the end.
        EXPECT_TRUE(log().has(LogLevel::Info, "added" + std::to_string(c.placed) + " padlocks "));
        prison->resetPadlocks();
        EXPECT_TRUE(prison->lockedPadlocks.empty());
        // The list empties at once, but the objects leave the scene only in the next step.
        step();
        EXPECT_EQ(padlocksInScene(), 0u);
    }
}

// One padlock would need index -1. After the resize only the layouts for 2 and 3 remain, so 4
// would need index 2, just past the end. Both requests must be refused before the index is used.
TEST_F(CatPrisonTest, ACountWithoutALayoutWarnsAndPlacesNone) {
    prison->addPadlocks(1);
    prison->padlockPositions.resize(2);
    prison->addPadlocks(4);
    EXPECT_TRUE(prison->lockedPadlocks.empty());
    EXPECT_TRUE(log().has(LogLevel::Warning, "CatPrison: no padlock layout for 1 padlocks"));
    EXPECT_TRUE(log().has(LogLevel::Warning, "CatPrison: no padlock layout for 4 padlocks"));
    prison->removePadlock(); // nothing to remove: nothing happens
    step();
    EXPECT_EQ(padlocksInScene(), 0u);
}

TEST_F(CatPrisonTest, OutsideAGameThePadlockPlacedLastGoesAtOnce) {
    prison->addPadlocks(3);
    const Ref<SceneObject> last = prison->lockedPadlocks.back();
    prison->removePadlock();
    // Compared before the step, while the object still exists; afterwards the reference reads as
    // empty.
    EXPECT_EQ(prison->padlockToRemove.get(), last.get());
    ASSERT_EQ(prison->lockedPadlocks.size(), 2u);
    step();
    EXPECT_FALSE(last);
    EXPECT_EQ(padlocksInScene(), 2u);
}

// A step is 1/60 s, so the 0.5 s unlock takes about 30 frames. The padlock is checked after 1 + 27
// = 28 frames, when it must still be there, and after 33, when it must be gone. The few frames on
// either side leave room for the frame in which the animation starts.
TEST_F(CatPrisonTest, DuringAGameAPadlockPlaysItsUnlockAndThenGoes) {
    prison->addPadlocks(2);
    // Set before removePadlock(), which chooses between removal at once and the animation by this
    // flag.
    state().gameOn = true;
    const Ref<SceneObject> last = prison->lockedPadlocks.back();
    prison->removePadlock();
    step();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->getComponent<Animator>()->currentStateName(), "unlock");
    step(static_cast<int>(unlockSeconds * 60.0f) - 3);
    EXPECT_TRUE(last);
    step(5);
    EXPECT_FALSE(last);
    EXPECT_EQ(padlocksInScene(), 1u);
}

// Follows one whole cycle. With a single kitten in the pictures the random choice has one outcome,
// so the sprite names can be checked exactly.
TEST_F(CatPrisonTest, FreeingHidesTheBarsAndPlaysTheEscapeTrappingLocksANewKittenWithTheKeysNeeded) {
    sprites->foundSprites = {picture("kitten_a_caged@1x"), picture("kitten_a_paws@1x"),
                             picture("kitten_a_free@1x")};
    prison->addPadlocks(2);
    // The cage has no padlocks left when the kitten is freed, so the five counted later all come
    // from the new trapping.
    prison->resetPadlocks();
    prison->freeKitten();
    EXPECT_FALSE(prison->cageLayerSprite->enabled());
    EXPECT_TRUE(prison->jailbreakParticles->isPlaying());
    EXPECT_EQ(animator->currentStateName(), "trapped_kitten_escape");
    kitten->playHeartParticles();
    EXPECT_TRUE(kitten->heartParticles->isEmitting());

    // Three level-ups since the reset: the next kitten needs five.
    state().keysNeededToLevelUp = 2 + 3;
    // The fixture's escape clip carries no event, so the test makes this call itself. It puts
    // everything back in one go: bars, idle animation, padlocks, hearts off and new sprites.
    kitten->kittenFreedCallback();
    EXPECT_TRUE(prison->cageLayerSprite->enabled());
    EXPECT_EQ(animator->currentStateName(), "trapped_kitten_idle");
    EXPECT_EQ(placed().size(), 5u);
    EXPECT_FLOAT_EQ(placed()[0].y, 2.0f + 50.0f); // layout entry 3
    EXPECT_FALSE(kitten->heartParticles->isEmitting());
    EXPECT_EQ(sprites->kittenRenderer->sprite()->name(), "kitten_a_caged@1x");
    EXPECT_EQ(sprites->pawsRenderer->sprite()->name(), "kitten_a_paws@1x");
    // The freed picture goes on the same renderer as the caged one, replacing it.
    sprites->setFreedKittenSprite();
    EXPECT_EQ(sprites->kittenRenderer->sprite()->name(), "kitten_a_free@1x");
}

// Two kittens, three parts and two qualities make 12 pictures. A trap must take its three parts
// from the same kitten and only from the @1x set; 40 draws give both kittens ample chance to turn
// up.
TEST_F(CatPrisonTest, EachTrapPicksOneKittenWithAllItsPartsInTheCurrentQuality) {
    for (const char* name : {"kitten_a", "kitten_b"}) {
        for (const char* part : {"_caged", "_paws", "_free"}) {
            for (const char* quality : {"@1x", "@4x"}) {
                sprites->foundSprites.push_back(picture(std::string(name) + part + quality));
            }
        }
    }
    std::set<std::string> kittens;
    for (int i = 0; i < 40; ++i) {
        sprites->setNewTrappedSprite();
        const std::string caged = sprites->kittenSprite->name();
        // Cuts the name before its part: "kitten_b_caged@1x" gives "kitten_b", from which the two
        // other names are built.
        const std::string kittenName = caged.substr(0, caged.find("_caged"));
        kittens.insert(kittenName);
        EXPECT_EQ(caged, kittenName + "_caged@1x");
        EXPECT_EQ(sprites->pawSprite->name(), kittenName + "_paws@1x");
        EXPECT_EQ(sprites->freeSprite->name(), kittenName + "_free@1x");
    }
    EXPECT_EQ(kittens.size(), 2u);
    EXPECT_EQ(log().count(LogLevel::Warning), 0u);
}

// The free picture exists only as @4x, which does not stand in for the @1x one, so it counts as
// missing just like the paws.
TEST_F(CatPrisonTest, AMissingPartWarnsAndShowsNothingForIt) {
    sprites->foundSprites = {picture("kitten_a_caged@1x"), picture("kitten_a_free@4x")};
    sprites->setNewTrappedSprite();
    EXPECT_EQ(sprites->kittenRenderer->sprite()->name(), "kitten_a_caged@1x");
    EXPECT_EQ(sprites->pawsRenderer->sprite(), nullptr);
    EXPECT_EQ(sprites->freeSprite, nullptr);
    EXPECT_TRUE(log().has(LogLevel::Warning, "no trappedkitten sprite found for paws"));
    EXPECT_TRUE(log().has(LogLevel::Warning, "no trappedkitten sprite found for free"));

    // The renderer still shows the caged kitten from the call above. With no pictures at all it
    // must be cleared rather than keep the old one.
    sprites->foundSprites.clear();
    sprites->setNewTrappedSprite();
    EXPECT_TRUE(log().has(LogLevel::Warning, "no trappedkitten sprite found for caged"));
    EXPECT_EQ(sprites->kittenRenderer->sprite(), nullptr);
}

} // namespace
} // namespace jp
