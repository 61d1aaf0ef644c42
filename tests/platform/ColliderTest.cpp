#include <gtest/gtest.h>

#include <algorithm>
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
    CircleCollider& coin = body<CircleCollider>("coin", {3, 0}, true);
    step();
    EXPECT_TRUE(heard.empty());
    coin.transform().setPosition({0.5f, 0, 0});
    step(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"coin trigger cat", "cat trigger coin"}));
    heard.clear();
    coin.transform().setPosition({3, 0, 0});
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
        row.push_back(&object("ball").addComponent<CircleCollider>());
        row.back()->transform().setPosition({3.0f * static_cast<float>(i), 0, 0});
    }
    step(2);
    for (int i = 0; i < count; ++i) row[i]->transform().setPosition({0.8f * static_cast<float>(i), 0, 0});
    size_t allocated = 0;
    {
        const test::AllocationCounter allocations;
        step();
        allocated = allocations.count();
    }
    EXPECT_EQ(allocated, 0u);
}

TEST_F(ColliderTest, SolidPairsMakeContactsAndDisabledCollidersNothing) {
    body<BoxCollider>("wall", {0, 0}, false);
    CircleCollider& ball = body<CircleCollider>("ball", {0.9f, 0}, false);
    ball.radius = 0.5f;
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"ball contact wall", "wall contact ball"}));

    heard.clear();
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

// The physics step tests only the pairs whose bounds meet; what it reports, and in
// which order, is what testing every pair in creation order finds. A crowd of circles
// and boxes of all sizes, some nested under scaled parents, some disabled, moves about
// for many frames and every frame is checked against that reference.
TEST_F(ColliderTest, AFrameReportsWhatTestingEveryPairWouldInTheSameOrder) {
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> place(-4.0f, 4.0f), size(0.05f, 1.5f), nudge(-0.4f, 0.4f);
    SceneObject& group = object("group");
    group.transform().setLocalScale({1.5f, 0.75f, 1.0f});
    std::vector<Collider*> all;
    for (int i = 0; i < 60; ++i) {
        std::string name = "c";
        name += std::to_string(i);
        SceneObject& o = i % 4 == 0 ? object(name, &group) : object(name);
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
        o.addComponent<Listener>();
        all.push_back(c);
    }
    std::vector<std::pair<const Collider*, const Collider*>> touching;
    for (int frame = 0; frame < 200; ++frame) {
        for (Collider* c : all) c->transform().translate({nudge(random) * 0.25f, nudge(random) * 0.25f, 0.0f});
        // Every pair in turn, as events must come.
        std::vector<std::string> expected;
        std::vector<std::pair<const Collider*, const Collider*>> now;
        for (size_t i = 0; i < all.size(); ++i) {
            for (size_t j = i + 1; j < all.size(); ++j) {
                const Collider& a = *all[i];
                const Collider& b = *all[j];
                if (!a.isActiveAndEnabled() || !b.isActiveAndEnabled() || !a.overlaps(b)) continue;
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
        step();
        ASSERT_EQ(heard, expected) << "frame " << frame;
    }
}

} // namespace
} // namespace jp
