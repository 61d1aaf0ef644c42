#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/physics/Collider.h"
#include "support/AllocationCounter.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

// One list for all listeners, so it shows the order of events across objects. It outlives a test,
// which is why SetUp empties it.
std::vector<std::string> heard;

class Listener : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override {
        heard.push_back(sceneObject().name() + " trigger " + other.sceneObject().name());
    }
    void onContactEnter(Collider& other) override {
        heard.push_back(sceneObject().name() + " contact " + other.sceneObject().name());
    }
};

class ColliderTest : public ::testing::Test, public test::SceneFixture {
protected:
    void SetUp() override { heard.clear(); }

    // The collider keeps its default size, and the Listener sits on the same object so that it
    // receives that collider's events.
    template <class Shape>
    Shape& body(const std::string& name, Vector2 at, bool trigger) {
        SceneObject& o = object(name);
        o.transform().setPosition(Vector3(at));
        Shape& c = o.template addComponent<Shape>();
        c.isTrigger = trigger;
        o.addComponent<Listener>();
        return c;
    }
};

TEST_F(ColliderTest, OneEnterEventPerNewOverlapNewerObjectFirst) {
    body<CircleCollider>("cat", {0, 0}, false);
    // Only the coin is a trigger, which is enough to make it a trigger event on both sides.
    CircleCollider& coin = body<CircleCollider>("coin", {3, 0}, true);
    step();
    EXPECT_TRUE(heard.empty());
    coin.transform().setPosition({0.5f, 0, 0});
    // Three steps in contact still give one event for each side.
    step(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"coin trigger cat", "cat trigger coin"}));
    heard.clear();
    coin.transform().setPosition({3, 0, 0});
    // This step sees the two apart, which ends the overlap. Without it the move back would be no
    // new enter.
    step();
    coin.transform().setPosition({0, 0, 0});
    step();
    EXPECT_EQ(heard.size(), 2u); // leaving and coming back is a new enter
}

// The lists of contacts grow as colliders are made, so that the frame in which a row of
// them first comes together (each touching its neighbours) allocates nothing.
TEST_F(ColliderTest, CollidersMeetingFirstInALaterFrameAllocateNothing) {
    constexpr int count = 12;
    std::vector<CircleCollider*> row;
    for (int i = 0; i < count; ++i) {
        // No Listener here, because the strings it builds would count as allocations.
        row.push_back(&object("ball").addComponent<CircleCollider>());
        row.back()->transform().setPosition({3.0f * static_cast<float>(i), 0, 0});
    }
    // At 3.0 apart nothing touches, so these steps get the first-frame work done before counting
    // begins.
    step(2);
    // At 0.8 apart, circles of radius 0.5 overlap the next one but not the one after it at 1.6, so
    // 11 pairs begin in a single step.
    for (int i = 0; i < count; ++i) row[i]->transform().setPosition({0.8f * static_cast<float>(i), 0, 0});
    size_t allocated = 0;
    {
        const test::AllocationCounter allocations;
        step();
        // Read inside the scope, so that the check below is not part of the count.
        allocated = allocations.count();
    }
    EXPECT_EQ(allocated, 0u);
}

TEST_F(ColliderTest, SolidPairsMakeContactsAndDisabledCollidersNothing) {
    body<BoxCollider>("wall", {0, 0}, false);
    CircleCollider& ball = body<CircleCollider>("ball", {0.9f, 0}, false);
    // The ball's left edge is at 0.9 - 0.5 = 0.4, inside the wall.
    ball.radius = 0.5f;
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"ball contact wall", "wall contact ball"}));

    heard.clear();
    // Lies right on top of the wall. The wall and the ball still touch, but that overlap is not
    // new, so the list has to stay empty.
    CircleCollider& off = body<CircleCollider>("off", {0, 0}, true);
    off.setEnabled(false);
    step();
    EXPECT_TRUE(heard.empty());
}

TEST_F(ColliderTest, ShapesFollowScaleAndEdgesThatOnlyTouchDoNotOverlap) {
    struct Case {
        float x;
        float scale;
        bool overlaps;
    };
    // The default radius is 0.5. At scale 1 the radii add up to 1.0, so a distance of 1.0 only
    // touches. With the second circle at scale 2 they add up to 1.5, which lies between 1.4 and
    // 1.6.
    for (const Case c : {Case{1.0f, 1, false}, Case{0.99f, 1, true}, Case{1.4f, 2, true}, Case{1.6f, 2, false}}) {
        SceneObject& a = object("a");
        auto& ca = a.addComponent<CircleCollider>();
        SceneObject& b = object("b");
        b.transform().setPosition({c.x, 0, 0});
        b.transform().setLocalScale({c.scale, c.scale, 1});
        auto& cb = b.addComponent<CircleCollider>();
        EXPECT_EQ(ca.overlaps(cb), c.overlaps) << c.x << " x" << c.scale;
        a.destroy();
        b.destroy();
        step();
    }
}

// Two overlapping colliders on the layers and masks of each case: an enter event comes
// only when each mask holds the other's layer.
TEST_F(ColliderTest, APairMeetsOnlyWhenEachMaskHoldsTheOthersLayer) {
    constexpr uint32_t one = 1u << 1, two = 1u << 2, three = 1u << 3;
    constexpr uint32_t defaults = Collider::defaultLayer, every = Collider::everyLayer;
    struct Case {
        const char* what;
        uint32_t layerA, maskA, layerB, maskB;
        bool meets;
    };
    const Case cases[] = {
        {"both left as made", defaults, every, defaults, every, true},
        {"one layer that meets itself", one, one, one, one, true},
        {"one layer that does not meet itself", one, two | three, one, two | three, false},
        {"two layers that name each other", one, two, two, one, true},
        {"the first leaves the second's layer out", one, three, two, one, false},
        {"the second leaves the first's layer out", one, two, two, three, false},
        {"a collider left as made and one that names the default layer", defaults, every, one, defaults, true},
        {"a collider left as made and one that leaves it out", defaults, every, one, ~defaults, false},
    };
    for (const Case& c : cases) {
        heard.clear();
        CircleCollider& a = body<CircleCollider>("a", {0, 0}, true);
        a.setLayer(c.layerA, c.maskA);
        CircleCollider& b = body<CircleCollider>("b", {0.2f, 0}, false);
        b.setLayer(c.layerB, c.maskB);
        step();
        const std::vector<std::string> told = c.meets ? std::vector<std::string>{"b trigger a", "a trigger b"}
                                                      : std::vector<std::string>{};
        EXPECT_EQ(heard, told) << c.what;
        EXPECT_EQ(a.meets(b), c.meets) << c.what;
        EXPECT_EQ(b.meets(a), c.meets) << c.what;
        a.sceneObject().destroy();
        b.sceneObject().destroy();
        step();
    }
}

// A layer is one bit; several belong in a mask, and a builder that mixes them up is told.
TEST_F(ColliderTest, ALayerOfSeveralBitsOrNoneIsRefused) {
    CircleCollider& c = object("c").addComponent<CircleCollider>();
    EXPECT_DEATH(c.setLayer(0b110u, Collider::everyLayer), "a layer is one bit");
    EXPECT_DEATH(c.setLayer(0u, Collider::everyLayer), "a layer is one bit");
}

// The physics step tests only the pairs whose bounds meet, and only between layers whose
// masks meet; what it reports, and in which order, is what testing every pair in
// creation order finds. A crowd of circles and boxes of all sizes, some nested under
// scaled parents, some disabled, moves about for many frames and every frame is checked
// against that reference. Spread over layers, the crowd's layers and masks are dealt
// again now and then, so pairs also stop and start meeting while they overlap.
void crowdReportsWhatTestingEveryPairWould(test::SceneFixture& scene, bool layered) {
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> place(-4.0f, 4.0f), size(0.05f, 1.5f), nudge(-0.4f, 0.4f);
    std::uniform_int_distribution<int> layerOf(0, 4), maskOf(0, 31), deal(0, 19);
    const auto dealLayer = [&](Collider& c) { c.setLayer(1u << layerOf(random), static_cast<uint32_t>(maskOf(random))); };
    SceneObject& group = scene.object("group");
    group.transform().setLocalScale({1.5f, 0.75f, 1.0f});
    std::vector<Collider*> all;
    for (int i = 0; i < 60; ++i) {
        std::string name = "c";
        name += std::to_string(i);
        SceneObject& o = i % 4 == 0 ? scene.object(name, &group) : scene.object(name);
        o.transform().setPosition({place(random), place(random), 0.0f});
        Collider* c = nullptr;
        if (i % 3 == 0) {
            auto& box = o.addComponent<BoxCollider>();
            box.size = {size(random), size(random)};
            c = &box;
        } else {
            auto& circle = o.addComponent<CircleCollider>();
            circle.radius = size(random) * 0.5f;
            c = &circle;
        }
        c->isTrigger = i % 2 == 0;
        c->setEnabled(i % 7 != 0);
        if (layered) dealLayer(*c);
        o.addComponent<Listener>();
        all.push_back(c);
    }
    std::vector<std::pair<const Collider*, const Collider*>> touching;
    for (int frame = 0; frame < 200; ++frame) {
        for (Collider* c : all) {
            c->transform().translate({nudge(random) * 0.25f, nudge(random) * 0.25f, 0.0f});
            if (layered && deal(random) == 0) dealLayer(*c);
        }
        // Every pair in turn, as events must come.
        std::vector<std::string> expected;
        std::vector<std::pair<const Collider*, const Collider*>> now;
        for (size_t i = 0; i < all.size(); ++i) {
            for (size_t j = i + 1; j < all.size(); ++j) {
                const Collider& a = *all[i];
                const Collider& b = *all[j];
                if (!a.isActiveAndEnabled() || !b.isActiveAndEnabled() || !a.overlaps(b)) continue;
                if ((a.layer() & b.mask()) == 0 || (b.layer() & a.mask()) == 0) continue;
                now.emplace_back(&a, &b);
                if (std::find(touching.begin(), touching.end(), now.back()) != touching.end()) continue;
                const bool aNewer = a.sceneObject().creationOrder() > b.sceneObject().creationOrder();
                const Collider& first = aNewer ? a : b;
                const Collider& second = aNewer ? b : a;
                const char* kind = a.isTrigger || b.isTrigger ? " trigger " : " contact ";
                expected.push_back(first.sceneObject().name() + kind + second.sceneObject().name());
                expected.push_back(second.sceneObject().name() + kind + first.sceneObject().name());
            }
        }
        touching = now;
        heard.clear();
        scene.step();
        ASSERT_EQ(heard, expected) << "frame " << frame;
    }
}

TEST_F(ColliderTest, AFrameReportsWhatTestingEveryPairWouldInTheSameOrder) {
    crowdReportsWhatTestingEveryPairWould(*this, false);
}

TEST_F(ColliderTest, AFrameOverLayersReportsWhatTestingEveryPairThatMeetsWouldInTheSameOrder) {
    crowdReportsWhatTestingEveryPairWould(*this, true);
}

} // namespace
} // namespace jp
