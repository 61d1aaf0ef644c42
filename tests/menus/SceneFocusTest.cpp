#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catselect/CatSelectSceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/base/UiRect.h"
#include "scenes/CatSelectSceneFixture.h"
#include "scenes/SceneWidgets.h"
#include "scenes/ShopSceneFixture.h"
#include "economy/ShopCatalogue.h"
#include "economy/ShopItem.h"

namespace jp {
namespace {

// The buttons among `names` whose focus highlight shows (each has a "Focus" child).
template <class Find>
std::vector<std::string> highlighted(Find find, const std::vector<std::string>& names) {
    std::vector<std::string> shown;
    for (const std::string& name : names) {
        SceneObject* ring = find(name)->findChild("Focus");
        EXPECT_NE(ring, nullptr) << name;
        if (ring && ring->activeInHierarchy()) shown.push_back(name);
    }
    return shown;
}

using Names = std::vector<std::string>;

class CatSelectFocusTest : public test::CatSelectSceneFixture, public ::testing::Test {
protected:
    const Names buttons{"Choose Button", "Gem Price Button", "Inf Price Button", "Next Button",
                        "Prev Button",   "Back Button",      "To Shop Button",   "Dismiss Button"};
    Names focused() {
        return highlighted([this](const std::string& name) { return &find(name); }, buttons);
    }
    void hit(Key key) {
        pressKey(key);
        step(2);
    }
};

TEST_F(CatSelectFocusTest, UpAndDownMoveAVisibleFocusAndEnterPressesItAlsoOnThePopover) {
    ASSERT_TRUE(openCatSelect());
    step();
    // On the chosen ginger: Choose is the main button; the first cat has no previous one.
    EXPECT_EQ(focused(), Names{"Choose Button"});
    hit(Key::Down);
    EXPECT_EQ(focused(), Names{"Next Button"});
    hit(Key::Down); // Prev is off at the first cat
    EXPECT_EQ(focused(), Names{"Back Button"});
    hit(Key::Up);
    hit(Key::Return);
    EXPECT_EQ(manager().c, 1);
    settle();
    // The locked tabby shows its prices instead of Choose; the focus stays on Next.
    EXPECT_EQ(focused(), Names{"Next Button"});
    hit(Key::Up);
    EXPECT_EQ(focused(), Names{"Inf Price Button"});
    hit(Key::Up);
    EXPECT_EQ(focused(), Names{"Gem Price Button"});

    // Too few gems: the popover takes the focus, on its main button.
    hit(Key::PadSouth);
    step(20);
    ASSERT_TRUE(find("Shop Popover").activeInHierarchy());
    EXPECT_EQ(focused(), Names{"To Shop Button"});
    hit(Key::Down);
    EXPECT_EQ(focused(), Names{"Dismiss Button"});
    hit(Key::Return);
    step(20);
    ASSERT_FALSE(find("Shop Popover").activeInHierarchy());
    EXPECT_EQ(gems(), 0);
    // Back on the scene's buttons, from the first that can be pressed.
    EXPECT_EQ(focused(), Names{"Gem Price Button"});

    // Back to the first cat by keys, and Choose comes back under the focus.
    hit(Key::Down);
    hit(Key::Down);
    hit(Key::Down);
    EXPECT_EQ(focused(), Names{"Prev Button"});
    hit(Key::Return);
    settle();
    EXPECT_EQ(manager().c, 0);
    // Prev went off under the focus while the box was away (Choose could not be pressed
    // yet): the focus went to the first that could, Next.
    EXPECT_EQ(focused(), Names{"Next Button"});
    hit(Key::Up);
    EXPECT_EQ(focused(), Names{"Choose Button"});
    hit(Key::Up);
    EXPECT_EQ(focused(), Names{"Back Button"});
    hit(Key::PadSouth);
    ASSERT_TRUE(stepUntil([this] { return engine().scene().name() == "GameScene"; }, 120));
}

TEST_F(CatSelectFocusTest, LeftAndRightBrowseTheCatsWhereverTheFocusIs) {
    ASSERT_TRUE(openCatSelect());
    step();
    // Nothing before the first cat: Left there leaves the cat and the focus as they are.
    hit(Key::Left);
    EXPECT_EQ(manager().c, 0);
    EXPECT_EQ(focused(), Names{"Choose Button"});
    const std::vector<Key> keys{Key::Right, Key::Right, Key::Left, Key::Right, Key::Right, Key::Left};
    const std::vector<int> cats{1, 2, 1, 2, 3, 2};
    for (size_t i = 0; i < keys.size(); ++i) {
        hit(keys[i]);
        EXPECT_EQ(manager().c, cats[i]) << "key " << i;
        settle();
    }

    // With a popover up, the arrows are its own: they move its focus and browse nothing.
    hit(Key::Up);
    hit(Key::Up);
    ASSERT_EQ(focused(), Names{"Gem Price Button"});
    hit(Key::Return);
    step(20);
    ASSERT_TRUE(find("Shop Popover").activeInHierarchy());
    hit(Key::Right);
    EXPECT_EQ(manager().c, 2);
    EXPECT_EQ(focused(), Names{"Dismiss Button"});
}

class ShopFocusTest : public test::ShopSceneFixture, public ::testing::Test {
protected:
    Names buyButtons() {
        Names names;
        for (const auto& item : Engine::current().owned<ShopCatalogue>().stocked()) names.push_back("Buy " + item->assetName);
        return names;
    }
    Names focused(Names names) {
        names.push_back("Back Button");
        return highlighted([this](const std::string& name) { return find(name); }, names);
    }
    void hit(Key key) {
        pressKey(key);
        step(2);
    }
    // Whether all of the widget lies inside the list's viewport.
    bool inView(const std::string& name) {
        const UiRect view = find("Offer List Viewport")->getComponent<RectTransform>()->screenRect();
        const UiRect rect = find(name)->getComponent<RectTransform>()->screenRect();
        return rect.y >= view.y - 0.5f && rect.y + rect.h <= view.y + view.h + 0.5f;
    }
};

TEST_F(ShopFocusTest, TheFocusWalksTheOffersInViewAndEnterBuysAndClosesThePopover) {
    ASSERT_TRUE(open());
    step();
    const Names buys = buyButtons();
    ASSERT_GE(buys.size(), 3u);
    EXPECT_EQ(focused(buys), Names{buys.front()});
    // Down the whole list and back up: the focused offer is always in view.
    for (size_t i = 1; i < buys.size(); ++i) {
        hit(Key::Down);
        EXPECT_EQ(focused(buys), Names{buys[i]});
        EXPECT_TRUE(inView(buys[i])) << buys[i];
    }
    for (size_t i = buys.size() - 1; i-- > 0;) {
        hit(Key::Up);
        EXPECT_EQ(focused(buys), Names{buys[i]});
        EXPECT_TRUE(inView(buys[i])) << buys[i];
    }

    // Enter buys the focused offer; the popover's OK then has the focus and closes it.
    const std::string first = buys.front().substr(4);
    const int price = offer(first)->itemCostOrTier;
    setTotals(price * 200, price * 200, price * 200);
    const int before = coins() + gems() + inf();
    hit(Key::Return);
    step(30);
    ASSERT_TRUE(popoverShown());
    EXPECT_NE(coins() + gems() + inf(), before);
    EXPECT_TRUE(find("Shop Popover")->findChild("Popover Panel/Popover Close Button/Focus")->activeInHierarchy());
    EXPECT_TRUE(focused(buys).empty());
    hit(Key::PadSouth);
    step(30);
    EXPECT_FALSE(popoverShown());
    EXPECT_EQ(focused(buys), Names{buys.front()});

    // Something over the scene (as a house advert is) takes the press from the focus.
    SceneObject& cover = SceneObject::create("Cover");
    cover.addComponent<Canvas>().setSortingOrder(500);
    SceneObject& sheet = SceneObject::create("Cover Sheet", &cover);
    SceneWidgets::fill(sheet);
    sheet.addComponent<Image>();
    step();
    const int covered = coins() + gems() + inf();
    hit(Key::Return);
    step(30);
    EXPECT_FALSE(popoverShown());
    EXPECT_EQ(coins() + gems() + inf(), covered);
    cover.destroy();
    step();

    // Up from the first offer wraps round to the back button, which Enter presses.
    hit(Key::Up);
    EXPECT_EQ(focused(buys), Names{"Back Button"});
    hit(Key::Return);
    ASSERT_TRUE(stepUntil([this] { return find("Cat Select Stand-in") != nullptr; }, 60));
}

// While a finger drags the list its buttons take no press; the focus waits for them
// rather than leaving the list for the back button.
TEST_F(ShopFocusTest, DraggingTheListKeepsTheFocusInTheList) {
    ASSERT_TRUE(open());
    step();
    const Names buys = buyButtons();
    ASSERT_GE(buys.size(), 2u);
    hit(Key::Down);
    ASSERT_EQ(focused(buys), Names{buys[1]});
    const Vector2 at = find(buys.front())->getComponent<RectTransform>()->screenRect().centre();
    touchDown(at.x, at.y);
    step();
    for (int i = 1; i <= 4; ++i) {
        touchMove(at.x, at.y + 60.0f * static_cast<float>(i));
        step();
        EXPECT_EQ(focused(buys), Names{buys[1]}) << "during the drag";
    }
    touchUp(at.x, at.y + 240.0f);
    step(2);
    EXPECT_EQ(focused(buys), Names{buys[1]}) << "after the drag";
    hit(Key::Down);
    EXPECT_EQ(focused(buys), Names{buys[2]});
}

} // namespace
} // namespace jp
