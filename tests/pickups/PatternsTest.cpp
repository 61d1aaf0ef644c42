/*
 * Checks how coin patterns stretch, scroll and ask for a successor, and how random placeholders
 * turn into real objects. The tests build small scenes through PickupsFixture, set the shared game
 * state, then advance the engine with step(), because the components do their work during frames.
 * destroy() also takes effect in a later step, so a scene that is replaced within one test is
 * ended with both calls. For the power coins, patternFor() builds a scene around a cat and
 * spawnedTag() reads the outcome and tears that scene down.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PickupsFixture.h"
#include "roster/CatEntry.h"
#include "pickups/CoinPatternSpawner.h"
#include "pickups/Level.h"
#include "pickups/PatternBuilder.h"
#include "pickups/PatternDefinition.h"
#include "pickups/PatternStateWiring.h"
#include "pickups/PickupTemplates.h"
#include "pickups/RandomCoinPattern.h"
#include "pickups/RandomPowerCoin.h"
#include "platform/scene/Random.h"

namespace jp::test {
namespace {

// Makes a bare object of the given name, enough for tests that count copies or compare names. The
// name is captured by value because the template runs after the argument, here a temporary string,
// is gone.
Template named(const std::string& name) {
    return [name](SceneObject* parent) -> SceneObject& { return SceneObject::create(name, parent); };
}

// Turns text rows into a definition for PatternBuilder::layout. A dot leaves a gap and adds no
// pickup, so "c.pc" gives three children and the p is child 1, not 2.
std::shared_ptr<const PatternDefinition> grid(std::vector<std::string> rows, PatternDefinition::Placer placer) {
    auto pattern = std::make_shared<PatternDefinition>();
    pattern->name = "test pattern";
    pattern->placer = placer;
    pattern->layOutGrid(rows, 0.5f);
    return pattern;
}

using PatternsTest = PickupsFixture;

// The pickups start 1.0 either side of a root at x 2. At speed 0.05 stretching multiplies that
// offset by 2.5, giving 4.5 and -0.5; without it they stay at 3 and 1.
TEST_F(PatternsTest, StretchingSpreadsPickupsByTheGameSpeed) {
    struct Case {
        bool stretch;
        float right;
        float left;
    };
    for (const Case c : {Case{true, 2.0f + 2.5f, 2.0f - 2.5f}, Case{false, 3.0f, 1.0f}}) {
        SCOPED_TRACE(c.stretch ? "stretched" : "as authored");
        state().gameXSpeed = 0.05f;
        CoinPatterns& pattern = patternRoot("pattern", {2.0f, 0.0f, 0.0f});
        pattern.stretchXAxis = c.stretch;
        Collectables& right = pickup("coin", {3.0f, 0.5f, 0.0f}, &pattern.sceneObject());
        Collectables& left = pickup("coin", {1.0f, -0.5f, 0.0f}, &pattern.sceneObject());
        pattern.coinsInPattern->assign({Ref<Collectables>(right), Ref<Collectables>(left)});

        step();

        EXPECT_FLOAT_EQ(worldOf(right).x, c.right);
        EXPECT_FLOAT_EQ(worldOf(left).x, c.left);
        EXPECT_FLOAT_EQ(worldOf(right).y, 0.5f) << "heights are the placers' business";
        // Despite its name the width is the world x of the rightmost pickup, measured after
        // stretching. The exit position lies that far beyond the left screen edge: -1.6875 - 4.5 =
        // -6.1875 when stretched.
        EXPECT_FLOAT_EQ(pattern.patternWidth, c.right);
        EXPECT_FLOAT_EQ(pattern.offScreenPos, -0.5f * state().cameraWidth - c.right);
        // Without the extra step the first pattern would still be in the scene when the second
        // case builds its own.
        pattern.sceneObject().destroy();
        step();
    }
}

// The pattern is a top-level object, so the children of the host are successors and nothing else.
TEST_F(PatternsTest, APatternAsksForOneSuccessorAndLeavesOffTheLeftEdge) {
    SceneObject& host = object("GameController");
    CoinPatternSpawner& spawner = host.addComponent<CoinPatternSpawner>();
    spawner.state = &state();
    for (int i = 0; i < 4; ++i) {
        auto level = std::make_shared<Level>();
        level->name = "L" + std::to_string(i);
        level->maxLoop = 1;
        level->patterns = {named("successor")};
        level->patternNames = {"successor"};
        spawner.levels.push_back(level);
    }
    state().coinPatternSpawner = &spawner;

    // Root at the right edge, its one pickup 0.5 further: width 3.875, so the successor
    // is due below x -0.5 and the pattern leaves below -5.5625.
    CoinPatterns& pattern = patternRoot("pattern", {3.375f, 0.0f, 0.0f});
    Collectables& coin = pickup("coin", {3.875f, 0.0f, 0.0f}, &pattern.sceneObject());
    pattern.coinsInPattern->push_back(coin);
    state().gameXSpeed = 0.25f;

    step(5);
    EXPECT_FLOAT_EQ(worldOf(pattern).x, 3.375f) << "nothing scrolls while no game runs";

    state().gameOn = true;
    // The counts stop one frame either side of each threshold: 15 steps of 0.25 lead from 3.375 to
    // -0.375, and the 16th to -0.625, past -0.5. The speed is exact in binary, so no rounding
    // error builds up to shift the crossing by a frame.
    step(15); // x = -0.375
    EXPECT_EQ(host.childCount(), 0u);
    step(1); // x = -0.625
    EXPECT_EQ(host.childCount(), 1u);
    step(19); // x = -5.375
    EXPECT_EQ(host.childCount(), 1u) << "exactly one successor";
    EXPECT_FALSE(pattern.sceneObject().isDestroying());
    // The Ref turns false once the object is gone, while the plain pattern reference dangles after
    // the next step and must not be used there.
    const Ref<SceneObject> gone(pattern.sceneObject());
    step(1); // x = -5.625
    EXPECT_FALSE(gone) << "removed, with its pickups";
}

// A placer may move a pattern between two frames, so scrolling has to change x and keep the
// current y instead of a remembered one. Three steps of 0.1 take x from 3.0 to 2.7.
TEST_F(PatternsTest, ScrollingKeepsTheHeightAPlacerGave) {
    CoinPatterns& pattern = patternRoot("pattern", {3.0f, 0.0f, 0.0f});
    state().gameOn = true;
    state().gameXSpeed = 0.1f;
    step(2);
    pattern.transform().setPosition({worldOf(pattern).x, 1.5f, 0.0f});
    step(1);
    EXPECT_FLOAT_EQ(worldOf(pattern).x, 2.7f);
    EXPECT_FLOAT_EQ(worldOf(pattern).y, 1.5f);
}

TEST_F(PatternsTest, ARandomPatternPlaceholderBecomesOneOfItsBankAtTheTopLevel) {
    // A fixed seed makes the draws repeatable, so the check that both names turn up in 20 picks
    // cannot fail by chance.
    Random::seed(3);
    SceneObject& holder = object("holder");
    for (int i = 0; i < 20; ++i) {
        SceneObject& placeholder = object("random", &holder);
        placeholder.transform().setPosition({1.0f, 2.0f, 0.0f});
        RandomCoinPattern& bank = placeholder.addComponent<RandomCoinPattern>();
        bank.state = &state();
        bank.patternsBank = {named("first"), named("second")};
    }
    step(2);

    EXPECT_EQ(holder.childCount(), 0u) << "the placeholders remove themselves";
    // A multiset keeps equal names, so its size is the number of copies.
    std::multiset<std::string> copies;
    for (size_t i = 0; i < engine().scene().rootCount(); ++i) {
        const SceneObject& root = engine().scene().rootObject(i);
        // The holder is a top-level object too, so roots are filtered by name.
        if (root.name() != "first" && root.name() != "second") continue;
        copies.insert(root.name());
        EXPECT_FLOAT_EQ(root.transform().position().x, 1.0f);
        EXPECT_FLOAT_EQ(root.transform().position().y, 2.0f);
    }
    EXPECT_EQ(copies.size(), 20u) << "one copy each, at the top level";
    EXPECT_GT(copies.count("first"), 0u);
    EXPECT_GT(copies.count("second"), 0u);
}

// Scene helpers for the power coin tests. The objects of the latest patternFor() are kept in
// made_, so spawnedTag() belongs after it and once per scene: a second call would destroy objects
// that no longer exist.
class RandomPowerCoinTest : public PickupsFixture {
protected:
    // A pattern "c . p c" below a GameController playing a cat of that ability.
    CoinPatterns& patternFor(PowerEnhanceType ability, PowerCoinType power, bool belowController = true) {
        SceneObject& host = object("GameController");
        GameController& game = idleController(host);
        auto cat = std::make_shared<CatEntry>();
        cat->power = power;
        cat->enchanceType = ability;
        // The controller shares the fixture's state, so the cat can also be found through the
        // state when the pattern has no controller above it.
        game.state->currentCat = cat;
        SceneObject& spawnerHost = object("Spawner");
        CoinPatternSpawner& spawner = spawnerHost.addComponent<CoinPatternSpawner>();
        spawner.state = &state();
        state().coinPatternSpawner = &spawner;

        const Template layout = PatternBuilder::layout(grid({"c.pc"}, PatternDefinition::Placer::centre));
        SceneObject* root = instantiate(layout, {0.0f, 0.0f, 0.0f}, 0.0f, belowController ? &host : nullptr);
        PatternStateWiring::giveState(*root, state());
        CoinPatterns& pattern = *root->getComponent<CoinPatterns>();
        pattern.hasSpawnedNew = true; // this spawner has no levels to give a successor from
        made_ = {&host, &spawnerHost, root};
        return pattern;
    }

    // The tag of the power coin that took the placeholder's place; then clears the scene.
    std::string spawnedTag(CoinPatterns& pattern) {
        step(2);
        const Ref<Collectables>& entry = (*pattern.coinsInPattern)[1];
        // The tag is copied before its object is destroyed. An empty entry yields "(none)", so a
        // coin that did not appear shows up as a failed comparison instead of a null access.
        std::string tag = entry ? entry->sceneObject().tag() : "(none)";
        for (SceneObject* o : made_) o->destroy();
        step();
        return tag;
    }

private:
    std::vector<SceneObject*> made_;
};

TEST_F(RandomPowerCoinTest, BecomesAPowerCoinInThePlaceholdersPlace) {
    CoinPatterns& pattern = patternFor(PowerEnhanceType::none, PowerCoinType::none);
    SceneObject& placeholder = pattern.sceneObject().child(1);
    RandomPowerCoin& random = *placeholder.getComponent<RandomPowerCoin>();
    EXPECT_EQ(random.coinsInPatternArrayIndex, 1);
    EXPECT_EQ(random.getArrayIndex(), 1);
    EXPECT_FLOAT_EQ(random.percentageOfHeightInPattern, 50.0f);
    // Copied by value, since the placeholder no longer exists when the coin's position is
    // compared.
    const Vector3 at = placeholder.transform().position();

    const Ref<SceneObject> gone(placeholder);
    step(2);

    EXPECT_FALSE(gone) << "the placeholder removes itself";
    // The coin must take over the placeholder's own entry, because other code finds pickups
    // through this list; appending it would leave entry 1 empty.
    const Ref<Collectables>& entry = (*pattern.coinsInPattern)[1];
    ASSERT_TRUE(entry);
    SceneObject& coin = entry->sceneObject();
    EXPECT_EQ(coin.parent(), &pattern.sceneObject());
    EXPECT_FLOAT_EQ(coin.transform().position().x, at.x);
    EXPECT_FLOAT_EQ(coin.transform().position().y, at.y);
    EXPECT_EQ(coin.getComponent<Collectables>(), entry.get());
    EXPECT_FLOAT_EQ(entry->percentageOfHeightInPattern, 50.0f);
    EXPECT_TRUE(coin.getComponent<CircleCollider>()->enabled()) << "placed, so it can be taken";
    // Three children before and after: one left and one came.
    EXPECT_EQ(pattern.sceneObject().childCount(), 3u) << "the placeholder is gone";
}

// No seed is set, because with the chance ability the outcome must not depend on a draw. Ten
// rounds per placement make a stray random pick likely to show.
TEST_F(RandomPowerCoinTest, TheChanceAbilityAlwaysGivesTheCatsOwnKind) {
    for (bool below : {true, false}) {
        SCOPED_TRACE(below ? "pattern below the controller" : "pattern from a random bank");
        for (int i = 0; i < 10; ++i) {
            CoinPatterns& pattern = patternFor(PowerEnhanceType::chance, PowerCoinType::freeze, below);
            EXPECT_EQ(spawnedTag(pattern), "freezeCoin");
        }
    }
}

// Two ways lead to a random kind: the cat's ability is not chance, or it is chance but the cat has
// no power coin kind to favour. The second also logs a warning.
TEST_F(RandomPowerCoinTest, OtherwiseTheKindIsRandom) {
    struct Case {
        PowerEnhanceType ability;
        PowerCoinType power;
        bool warns;
    };
    for (const Case c : {Case{PowerEnhanceType::enhance, PowerCoinType::freeze, false},
                         Case{PowerEnhanceType::chance, PowerCoinType::none, true}}) {
        SCOPED_TRACE(std::string(powerEnhanceTypeName(c.ability)));
        // Both cases start from the same seed and an empty log, so their draws are repeatable and
        // a warning belongs to the case that caused it.
        Random::seed(11);
        log().clear();
        std::set<std::string> tags;
        for (int i = 0; i < 40; ++i) tags.insert(spawnedTag(patternFor(c.ability, c.power)));
        EXPECT_GE(tags.size(), 5u);
        EXPECT_EQ(tags.count("(none)"), 0u);
        EXPECT_EQ(log().has(LogLevel::Warning, "no chance boost for none coin"), c.warns);
    }
}

// 9999 means that no pattern lists the pickup. The index is asked for directly, without a step, so
// the placeholder does not get as far as spawning.
TEST_F(RandomPowerCoinTest, AnUnlistedPlaceholderHasNoIndex) {
    SceneObject& loose = object("loose");
    loose.addComponent<Collectables>();
    EXPECT_EQ(loose.addComponent<RandomPowerCoin>().getArrayIndex(), 9999);
}

} // namespace
} // namespace jp::test
