#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Collider.h"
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

} // namespace
} // namespace jp
