#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Random.h"
#include "platform/base/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace jp {
namespace {

// Counts the frames its routine has been resumed in.
class Ticker : public Behaviour {
public:
    int ticks = 0;
    void go() { startRoutine(tick()); }

private:
    Routine tick() {
        for (;;) {
            co_await nextFrame();
            ++ticks;
        }
    }
};

TEST(EngineNestingTest, DestroyingAnOlderEngineFirstIsNamedAsTheMistake) {
    EXPECT_DEATH(
        {
            auto older = std::make_unique<Engine>();
            auto newer = std::make_unique<Engine>();
            older.reset();
        },
        "engines destroyed out of creation order");
}

TEST(EngineNestingTest, NestedEnginesRestoreTheOuterOneInOrder) {
    Engine outer;
    {
        Engine inner;
        EXPECT_EQ(&Engine::current(), &inner);
    }
    EXPECT_EQ(&Engine::current(), &outer);
}

// Objects made in one engine keep to it while another engine is current: their
// routines and destruction go to their own engine.
TEST(EngineNestingTest, AScenesObjectsReachTheirOwnEngineWhileAnotherIsCurrent) {
    Engine outer;
    SceneObject& made = SceneObject::create("ticker");
    Ticker& ticker = made.addComponent<Ticker>();

    Engine inner;
    ASSERT_EQ(&Engine::current(), &inner);
    EXPECT_EQ(&made.scene().engine(), &outer);
    ticker.go();

    inner.step(1.0f / 60.0f);
    EXPECT_EQ(ticker.ticks, 0) << "the routine ran in an engine it does not belong to";
    outer.step(1.0f / 60.0f);
    EXPECT_EQ(ticker.ticks, 1);

    const Ref<SceneObject> handle(made);
    made.destroy();
    inner.step(1.0f / 60.0f);
    EXPECT_TRUE(handle) << "destroyed by the wrong engine";
    outer.step(1.0f / 60.0f);
    EXPECT_FALSE(handle);
}

// Each engine draws from its own generator, so an unseeded run starts the same
// whatever ran in the process before it, and a nested engine leaves the outer
// engine's sequence where it was.
TEST(EngineNestingTest, EachEngineHasItsOwnRandomSequence) {
    auto draw = [](int count) {
        std::vector<int> values;
        for (int i = 0; i < count; ++i) values.push_back(Random::range(0, 1000000));
        return values;
    };
    std::vector<int> fresh;
    {
        Engine first;
        fresh = draw(8);
    }
    Engine second;
    EXPECT_EQ(draw(8), fresh);

    Random::seed(3);
    const std::vector<int> whole = draw(8);
    Random::seed(3);
    std::vector<int> split = draw(4);
    {
        Engine nested;
        Random::seed(99);
        draw(4);
    }
    const std::vector<int> rest = draw(4);
    split.insert(split.end(), rest.begin(), rest.end());
    EXPECT_EQ(split, whole);
}

} // namespace
} // namespace jp
