/*
 * Drives a CoinPatternSpawner through its public fields and Spawn(), then judges it by the names
 * of the scene objects it adds under its host. The fixture loads five small definitions, A0 to A4,
 * whose patterns create nothing but a named object, so the order of the names shows which
 * definition and pattern were chosen. Tests that reuse a spawner set its position fields back by
 * hand, since those carry over from one Spawn() to the next.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PickupsFixture.h"
#include "pickups/CoinPatternSpawner.h"
#include "pickups/Level.h"
#include "platform/scene/Random.h"

namespace jp::test {
namespace {

// A pattern that is only a named object: enough to see what the spawner chose.
Template named(const std::string& name) {
    // The name is captured by value because the template is called long after the argument has
    // gone.
    return [name](SceneObject* parent) -> SceneObject& { return SceneObject::create(name, parent); };
}

// Definition "A<index>" with patterns "A<index>a", "A<index>b", ...
std::shared_ptr<Level> definition(int index, int maxLoop, int patterns = 2) {
    auto level = std::make_shared<Level>();
    level->name = "A";
    level->name += std::to_string(index);
    level->maxLoop = maxLoop;
    for (int p = 0; p < patterns; ++p) {
        std::string name = level->name;
        // Letters follow the index, so p = 0 gives "A0a" and p = 1 gives "A0b". Both lists grow
        // together, which keeps a pattern and its name at the same index.
        name.push_back(static_cast<char>('a' + p));
        level->patterns.push_back(named(name));
        level->patternNames.push_back(name);
    }
    return level;
}

class SpawnerTest : public PickupsFixture {
protected:
    void SetUp() override {
        PickupsFixture::SetUp();
        // A fixed seed makes the random choice of definitions the same on every run.
        Random::seed(7);
        host_ = &object("GameController");
        spawner_ = &host_->addComponent<CoinPatternSpawner>();
        // State and levels are filled in before the step below, so they are in place when the
        // spawner starts.
        spawner_->state = &state();
        for (int i = 0; i < 5; ++i) spawner_->levels.push_back(definition(i, 1));
        step(); // the spawner starts
    }

    CoinPatternSpawner& spawner() { return *spawner_; }
    SceneObject& host() { return *host_; }

    // Spawns `count` patterns and gives their names in order.
    std::vector<std::string> spawn(int count) {
        // Children already there are skipped, so a test can call this repeatedly and get only the
        // new names.
        const size_t before = host_->childCount();
        for (int i = 0; i < count; ++i) spawner_->Spawn();
        std::vector<std::string> names;
        for (size_t i = before; i < host_->childCount(); ++i) names.push_back(host_->child(i).name());
        return names;
    }

    // Two characters are enough only while the index has one digit: "A3b" gives "A3".
    static std::string definitionOf(const std::string& pattern) { return pattern.substr(0, 2); }

private:
    SceneObject* host_ = nullptr;
    CoinPatternSpawner* spawner_ = nullptr;
};

TEST_F(SpawnerTest, PlaysDefinitionZeroThenOneThenRandomOnesNeverTheSameTwiceInARow) {
    // Sixty patterns at two per definition make thirty definitions: A0, A1 and then 28 random
    // picks.
    const std::vector<std::string> names = spawn(60);

    EXPECT_EQ((std::vector<std::string>(names.begin(), names.begin() + 4)),
              (std::vector<std::string>{"A0a", "A0b", "A1a", "A1b"}));
    std::set<std::string> seen;
    for (size_t i = 4; i < names.size(); i += 2) {
        const std::string def = definitionOf(names[i]);
        EXPECT_EQ(names[i], def + "a");
        EXPECT_EQ(names[i + 1], def + "b") << "a definition is played through in order";
        EXPECT_TRUE(def == "A2" || def == "A3" || def == "A4") << def;
        // The first random pick follows A1, which is outside the pool, so comparing starts with
        // the second.
        if (i > 4) {
            EXPECT_NE(def, definitionOf(names[i - 2])) << "the same definition twice in a row";
        }
        seen.insert(def);
    }
    EXPECT_EQ(seen.size(), 3u) << "every definition of the pool comes up";
}

TEST_F(SpawnerTest, ADefinitionIsPlayedThroughMaxLoopTimesOnceAtLeast) {
    struct Case {
        int maxLoop;
        int passes;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 3}}) {
        SCOPED_TRACE("maxLoop " + std::to_string(c.maxLoop));
        spawner().levels[0] = definition(0, c.maxLoop);
        // The previous case ended inside definition one, so the position is wound back to the
        // start of definition zero.
        spawner().currentScenario = 0;
        spawner().patternNo = 0;
        spawner().timesPatternRepeated = 0;
        log().clear();

        // The extra spawn shows where the passes end: with maxLoop 3, six names come from A0 and
        // the seventh is A1a.
        const std::vector<std::string> names = spawn(2 * c.passes + 1);
        for (int i = 0; i < 2 * c.passes; ++i) EXPECT_EQ(names[static_cast<size_t>(i)], i % 2 ? "A0b" : "A0a");
        EXPECT_EQ(names.back(), "A1a");
        EXPECT_EQ(spawner().timesPatternRepeated, 0);
        // Checked in both directions: a maxLoop of 0 still plays one pass but warns, and other
        // values must not warn.
        EXPECT_EQ(log().has(LogLevel::Warning, "max Loop not set for A0"), c.maxLoop == 0);
    }
}

TEST_F(SpawnerTest, TheTutorialTakesEveryPatternFromDefinitionTwo) {
    GameController& game = idleController(host());
    game.state->showTutorial = true;

    for (const std::string& name : spawn(12)) EXPECT_EQ(definitionOf(name), "A2") << name;

    game.state->showTutorial = false;
    // Winding back the position lets the ordinary order begin again at A0a once the tutorial flag
    // is off.
    spawner().currentScenario = 0;
    spawner().patternNo = 0;
    EXPECT_EQ(spawn(1).front(), "A0a");
}

TEST_F(SpawnerTest, ALevelUpCutsTheDefinitionShortAndKeepsTheRepeatCount) {
    // Three passes of four patterns would take twelve spawns, so after five the definition is far
    // from done.
    spawner().levels[0] = definition(0, 3, 4);
    spawn(5); // one pass and a pattern into the next
    ASSERT_EQ(spawner().timesPatternRepeated, 1);

    spawner().moveToNextDefinition();

    EXPECT_EQ(spawn(1).front(), "A1a");
    // A definition that runs out by itself leaves this count at 0; one that is cut short leaves it
    // as it was.
    EXPECT_EQ(spawner().timesPatternRepeated, 1);
}

TEST_F(SpawnerTest, PlacesEachPatternAtTheRightEdgeHalfwayBetweenTheJaws) {
    EXPECT_FLOAT_EQ(spawner().halfScreenWidth, 3.375f);
    state().topCollider = 3.0f;
    state().bottomCollider = -1.0f;

    spawner().Spawn();

    const Vector3 at = host().child(0).transform().position();
    EXPECT_FLOAT_EQ(at.x, 3.375f);
    // The middle of 3 and -1 is (3 - 1) / 2 = 1.
    EXPECT_FLOAT_EQ(at.y, 1.0f);
    EXPECT_EQ(host().child(0).parent(), &host());
}

TEST_F(SpawnerTest, TestModeLoopsTheDebugDefinition) {
    spawner().useDebugPattern = true;
    spawner().DebugLevel = definition(9, 1);

    // A9 is not among the fixture's levels, so these names can come only from DebugLevel. The
    // third spawn wraps round to the first pattern, which accounts for the single warning.
    EXPECT_EQ(spawn(3), (std::vector<std::string>{"A9a", "A9b", "A9a"}));
    EXPECT_TRUE(log().has(LogLevel::Info, "SPAWNING A9a"));
    EXPECT_TRUE(log().has(LogLevel::Info, "SPAWNING A9b"));
    EXPECT_EQ(log().count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log().has(LogLevel::Warning, "resetting"));
}

TEST_F(SpawnerTest, TheKeyCSpawnsOnlyWithDevelopmentKeys) {
    pressKey(Key::C);
    step(2);
    EXPECT_EQ(host().childCount(), 0u);

    state().developmentKeysEnabled = true;
    pressKey(Key::C);
    step(2);
    EXPECT_EQ(host().childCount(), 1u);
    EXPECT_TRUE(log().has(LogLevel::Info, "Spawning C"));
}

TEST_F(SpawnerTest, TheUnusedPrisonRoutineOnlyLogsAfterItsWait) {
    spawner().startRoutine(spawner().slidePrisonInAfterTime(1.0f));
    // The one-second wait must still be running after 30 frames and be over after 70.
    step(30);
    EXPECT_FALSE(log().has(LogLevel::Info, "no prison no more"));
    step(40);
    EXPECT_TRUE(log().has(LogLevel::Info, "no prison no more"));
}

} // namespace
} // namespace jp::test
