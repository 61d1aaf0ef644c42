/*
 * Runs the cat selection scene in a headless-style loop of input, steps and checks: browsing, the
 * timing of switches, swipes, buying, choosing, the parallax layers and the ways back to the game.
 * Most tests set the store first, enter the scene through the title, act by clicks, keys or
 * touches, and then compare the manager, the widgets, the store and the clips heard. A test calls
 * settle() when it needs a switch to be over, and clears heard just before the action whose sounds
 * it checks. Tests that loop over cases reopen the main scene in each round, while the store
 * carries over unless it is emptied.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/TraceWriter.h"
#include "catselect/CatDisplay.h"
#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "catselect/CatSelectParallax.h"
#include "catselect/CatSelectSceneManager.h"
#include "cats/SkinManager.h"
#include "cats/SpritesArray.h"
#include "core/GameController.h"
#include "effects/ButtonPressEffect.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "catselect/SwipeDetector.h"
#include "profile/PlayerProfileData.h"
#include "scenes/CatSelectSceneFixture.h"
#include "scenes/ShopScene.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

// Frames of a binary fraction of a second, so that switch times add up exactly.
constexpr float frame = 1.0f / 64.0f;
// Where a stage rests when in view. Before the first switch the spare stage waits at x = 10, and
// after a Next the outgoing one stands at x = -10, both at this height.
constexpr Vector3 centre{0.0f, 0.9f, 0.0f};

// Joins the scene fixture with testing::Test. The fixture is not a Test itself, which lets the
// restart test below build two of them by hand as plain objects.
class CatSelectSceneTest : public test::CatSelectSceneFixture, public ::testing::Test {
protected:
    // The place in the roster's order, which is the number the manager keeps in c. An unknown id
    // fails the test without stopping it and gives -1, which no cat has.
    int indexOf(const std::string& catId) {
        const auto& cats = Engine::current().owned<CatRoster>().cats();
        for (size_t i = 0; i < cats.size(); ++i) {
            if (cats[i]->catId == catId) return static_cast<int>(i);
        }
        ADD_FAILURE() << catId;
        return -1;
    }
    std::string text(const std::string& name) { return component<Text>(name).text(); }
    // The button needs a child called Label with a Text on it; the pointers are followed
    // unchecked.
    std::string label(const std::string& button) {
        return find(button).findChild("Label")->getComponent<Text>()->text();
    }
    bool shown(const std::string& name) { return find(name).activeInHierarchy(); }
    // Searches everything heard since the list was last cleared, so a clip from an earlier step
    // counts too unless the test calls heard.clear() first.
    bool wasHeard(const std::string& clip) const {
        return std::find(heard.begin(), heard.end(), clip) != heard.end();
    }
    std::string stageState(CatDisplay& stage) { return stage.stageAnimator->currentStateName(); }
    // Opens on the first cat, goes one cat on and lets the switch end.
    void openOnTabby() {
        ASSERT_TRUE(openCatSelect());
        click("Next Button");
        settle();
        ASSERT_EQ(manager().currentlySelectedCat->catId, "tabby");
    }
};

TEST_F(CatSelectSceneTest, TheCatsButtonOpensTheSceneOnTheChosenCatWithTheShopHudAndTheAmbience) {
    ASSERT_TRUE(open());
    // The choice is made before the scene is entered, because the scene takes its first index from
    // it when it starts.
    ASSERT_TRUE(chooseCat("siamese"));
    ASSERT_TRUE(enterCatSelect());
    CatSelectSceneManager& m = manager();
    EXPECT_EQ(m.c, indexOf("siamese"));
    EXPECT_EQ(text("Cat Name"), "siamese");
    EXPECT_EQ(text("Power Text"), "More gem coins");
    EXPECT_NE(component<Image>("Power Icon").sprite(), nullptr);
    EXPECT_TRUE(shown("Choose Button")) << "siamese has lives: it can be chosen";
    EXPECT_FALSE(shown("Unlock Panel"));
    EXPECT_TRUE(interactable("Prev Button"));
    EXPECT_TRUE(interactable("Next Button"));
    EXPECT_EQ(component<Animator>("HUD").currentStateName(), "HudShop");
    EXPECT_TRUE(shown("Inf Counter"));
    EXPECT_FALSE(shown("Shop Popover"));
    // Stage A shows the chosen cat in the middle, stage B waits off to the right.
    EXPECT_EQ(find("Stage A").transform().position(), centre);
    EXPECT_EQ(find("Stage B").transform().position(), Vector3(10.0f, 0.9f, 0.0f));
    EXPECT_EQ(stage("Stage A").skinManager->CurrentSkinName(), "siamese");
    EXPECT_EQ(stageState(stage("Stage A")), "shop-unlockedidle");
    // A playable cat is shown with getCatPic(); a locked one, as the next tests check, with
    // getCatLockedPic().
    EXPECT_EQ(stage("Stage A").catDisplay->sprite(), catRecord("siamese").getCatPic());
    EXPECT_TRUE(wasHeard("cat_select_ambience"));
    // These counts cover the whole run so far, so a complaint logged while the main scene opened
    // fails here as well.
    EXPECT_EQ(log().count(LogLevel::Error), 0u);
    EXPECT_EQ(log().count(LogLevel::Warning), 0u);
}

// The game's values outlive the game scene: the cat selection's trace still shows where
// the title parked the cat and the jaws.
TEST_F(CatSelectSceneTest, TheGamesValuesOutliveTheGameSceneIntoTheCatSelection) {
    ASSERT_TRUE(openCatSelect());
    test::TempFolder folder;
    TraceWriter trace;
    ASSERT_TRUE(trace.open(folder.path() / "t.jsonl"));
    trace.writeFrame(engine().scene(), &store());
    // Closed before it is read back, so that the line is in the file when the stream below opens
    // it.
    ASSERT_TRUE(trace.close());
    std::ifstream in(folder.path() / "t.jsonl");
    std::string line;
    // One writeFrame() call, so the first line holds the frame as a JSON object of its own.
    std::getline(in, line);
    const nlohmann::json values = nlohmann::json::parse(line);
    EXPECT_EQ(values["scene"], "CatSelectScene");
    EXPECT_FALSE(values["gameOn"].get<bool>());
    EXPECT_EQ(values["playerPositionY"], 100);
    EXPECT_EQ(values["topColliderTarget"], 5);
    EXPECT_EQ(values["bottomColliderTarget"], -1);
}

// Goes from the first cat to the second, back again, and then to the end of the roster, checking
// at both ends that the button leading outwards is off and that a direct call there leaves the
// index alone.
TEST_F(CatSelectSceneTest, BrowsingBothWaysWalksTheRosterAndSetsTheButtons) {
    ASSERT_TRUE(openCatSelect());
    EXPECT_EQ(manager().c, 0);
    EXPECT_FALSE(interactable("Prev Button"));
    EXPECT_TRUE(interactable("Next Button"));

    click("Next Button");
    // The index, the name and the buttons change with the press itself; the stage is checked only
    // after settle(), when it has come in.
    EXPECT_EQ(manager().c, 1);
    EXPECT_TRUE(interactable("Prev Button"));
    EXPECT_TRUE(interactable("Next Button"));
    EXPECT_EQ(text("Cat Name"), "tabby");
    EXPECT_TRUE(wasHeard("tap_1"));
    settle();
    // The stage that came in is dressed for the locked tabby.
    CatDisplay& inView = stageInView();
    // The two stages take turns: A is in view at the start, B after one Next, and A again after
    // the Prev below.
    EXPECT_EQ(&inView, &stage("Stage B"));
    EXPECT_EQ(inView.transform().position(), centre);
    EXPECT_EQ(inView.skinManager->CurrentSkinName(), "tabby");
    EXPECT_EQ(stageState(inView), "shop-locked-idle");
    EXPECT_EQ(inView.catDisplay->sprite(), catRecord("tabby").getCatLockedPic());
    // sceneryNo is used as an index into the manager's bases, so each cat's number has to lie
    // within that list.
    EXPECT_EQ(inView.baseDisplay->sprite(), manager().sceneryBases[static_cast<size_t>(catRecord("tabby").sceneryNo)]);
    EXPECT_FALSE(shown("Choose Button"));
    EXPECT_TRUE(shown("Unlock Panel"));
    EXPECT_EQ(label("Gem Price Button"), std::to_string(catRecord("tabby").gemCost));
    EXPECT_EQ(label("Inf Price Button"), std::to_string(catRecord("tabby").infCost));

    click("Prev Button");
    settle();
    EXPECT_EQ(manager().c, 0);
    EXPECT_FALSE(interactable("Prev Button"));
    EXPECT_TRUE(interactable("Next Button"));
    EXPECT_EQ(&stageInView(), &stage("Stage A"));
    EXPECT_TRUE(shown("Choose Button"));
    // A press on the switched-off button does nothing; the operation itself only notes it.
    click("Prev Button");
    // The call goes past the button, so it is the manager's own check at the first cat that is
    // tested here.
    manager().OnPrevButtonsPressed();
    EXPECT_EQ(manager().c, 0);
    EXPECT_TRUE(log().has(LogLevel::Info, "CatSelectSceneManager: already at the first cat"));

    // From index 0 it takes one press fewer than there are cats to reach the last one.
    const int last = static_cast<int>(Engine::current().owned<CatRoster>().cats().size()) - 1;
    for (int i = 0; i < last; ++i) {
        click("Next Button");
        settle();
    }
    EXPECT_EQ(manager().c, last);
    EXPECT_FALSE(interactable("Next Button"));
    EXPECT_TRUE(interactable("Prev Button"));
    manager().OnNextButtonPressed();
    EXPECT_EQ(manager().c, last);
    EXPECT_TRUE(log().has(LogLevel::Info, "CatSelectSceneManager: already at the last cat"));
    EXPECT_EQ(log().count(LogLevel::Error), 0u);
}

// scrolltime is 1 at rest. A switch halves it and uses the result as its length in seconds, down
// to 0.0625; once a switch has run to its end the value goes back to 1. The test counts frames of
// 1/64 s to pin both the lengths and the reset.
TEST_F(CatSelectSceneTest, ASwitchAtRestTakesHalfASecondAndQuickOnesHalveItDownToAFloor) {
    ASSERT_TRUE(openCatSelect());
    CatSelectSceneManager& m = manager();
    // An ease's first step takes the frame time of the frame it starts in.
    step(1, frame);
    // Called directly, because a click would step frames of its own and spoil the count.
    m.OnNextButtonPressed();
    EXPECT_FLOAT_EQ(m.scrolltime, 0.5f);
    // The call above already spent one frame's time, so these 30 bring the ease to 31/64 s, just
    // short of 0.5 s; the single step after them makes it 32/64.
    step(30, frame);
    EXPECT_NE(find("Stage B").transform().position(), centre);
    step(1, frame);
    EXPECT_EQ(find("Stage B").transform().position(), centre) << "in after 32 frames of 1/64 s, the first included";
    EXPECT_EQ(find("Stage A").transform().position(), Vector3(-10.0f, 0.9f, 0.0f));
    // The stage has arrived, but the end of the switch is noticed a little later; these frames
    // leave room for the flags and scrolltime to be set back.
    step(3, frame);
    EXPECT_FLOAT_EQ(m.scrolltime, 1.0f) << "back at rest once the switch is over";
    EXPECT_TRUE(stage("Stage B").onScreen);
    EXPECT_FALSE(stage("Stage A").onScreen);

    // Five switches, each started two frames after the one before, by the button.
    std::vector<float> times;
    const Vector2 next = component<RectTransform>("Next Button").screenRect().centre();
    // Each round lasts two frames, 2/64 = 0.03125 s. That is shorter than even the floor of 0.0625
    // s, so every switch starts while the one before is still running and the halving carries on
    // from round to round.
    for (int i = 0; i < 5; ++i) {
        touchDown(next.x, next.y);
        step(1, frame);
        touchUp(next.x, next.y);
        step(1, frame);
        times.push_back(m.scrolltime);
    }
    EXPECT_EQ(times, (std::vector<float>{0.5f, 0.25f, 0.125f, 0.0625f, 0.0625f}));
    // Index 1 from the first switch plus five presses: none was dropped, however short the gap.
    EXPECT_EQ(m.c, 6);
    // The last switch takes 0.0625 s: four frames, the one it started in included.
    CatDisplay& incoming = stage("Stage A").onScreen ? stage("Stage B") : stage("Stage A");
    // The last round's second step was the switch's first frame, so these two make three, 3/64 s,
    // and the next one reaches 4/64 = 0.0625 s.
    step(2, frame);
    EXPECT_NE(incoming.transform().position(), centre);
    step(1, frame);
    EXPECT_EQ(incoming.transform().position(), centre);
    step(3, frame);
    EXPECT_FLOAT_EQ(m.scrolltime, 1.0f);
    m.OnPrevButtonsPressed();
    EXPECT_FLOAT_EQ(m.scrolltime, 0.5f) << "a switch after a completed one takes 0.5 s again";
}

// The box changes its content out of sight. The first cat is playable and the second locked, so
// the change from Choose Button to Unlock Panel shows the moment at which the panel is filled
// anew.
TEST_F(CatSelectSceneTest, TheInformationBoxDropsAwayAndComesBackWithTheNewCat) {
    ASSERT_TRUE(openCatSelect());
    SceneObject& box = find("Info Box");
    // Copied before the click, to compare with where the box ends.
    const Vector3 resting = box.transform().localPosition();
    click("Next Button");
    EXPECT_TRUE(shown("Choose Button")) << "the old cat's panel stays while the box drops";
    // The panel may change only once the box is down, so the low point is awaited first and the
    // new panel is then given just five more frames.
    EXPECT_TRUE(stepUntil([&] { return box.transform().localPosition().y <= -200.0f; }, 40));
    EXPECT_TRUE(stepUntil([&] { return shown("Unlock Panel"); }, 5));
    settle();
    EXPECT_EQ(box.transform().localPosition(), resting);
}

// Three strokes: one to the left with the finger kept down, one to the right, and a slanted one.
// Each touch may browse at most once, whatever the finger does after that.
TEST_F(CatSelectSceneTest, ASwipeBrowsesOnceAndAMostlyVerticalStrokeDoesNothing) {
    ASSERT_TRUE(openCatSelect());
    const float trigger = component<SwipeDetector>("Swipe Detector").swipeTriggerPoint;
    EXPECT_FLOAT_EQ(trigger, 135.0f) << "an eighth of the screen's 1080 pixels";
    // To the left, one and a half times the trigger: the next cat, once.
    touchDown(700.0f, 1000.0f);
    step();
    // 1.5 times 135 is 202.5 pixels, so the finger goes from x = 700 to 497.5.
    touchMove(700.0f - 1.5f * trigger, 1000.0f);
    step();
    EXPECT_EQ(manager().c, 1);
    // Nearly 400 pixels further on the same touch, enough for two more swipes if the detector
    // started counting again before the finger came up.
    touchMove(100.0f, 1000.0f);
    step(20);
    EXPECT_EQ(manager().c, 1) << "however long the finger stays down";
    touchUp(100.0f, 1000.0f);
    step();
    settle();

    // To the right: the previous cat.
    touchDown(300.0f, 1000.0f);
    step();
    touchMove(300.0f + 1.5f * trigger, 1000.0f);
    step();
    touchUp(300.0f + 1.5f * trigger, 1000.0f);
    step();
    EXPECT_EQ(manager().c, 0);
    settle();

    // Long enough, but mostly upwards: noted, and the touch is used up.
    touchDown(500.0f, 1000.0f);
    step();
    // 100 pixels to the left and 150 up: about 180 in all, more than the trigger of 135, but the
    // sideways part alone is less than that.
    touchMove(400.0f, 1150.0f);
    step();
    EXPECT_TRUE(log().has(LogLevel::Info, "swipe too small: 100"));
    // Now 400 pixels to the left of the start. A fresh touch would browse to index 1 with this, so
    // the 0 checked below shows that the refused stroke has ended the touch for good.
    touchMove(100.0f, 1150.0f);
    step();
    touchUp(100.0f, 1150.0f);
    step();
    EXPECT_EQ(manager().c, 0);
}

// The purchase counts at once in the store, the cat's record, the profile and the panel, while the
// stage keeps the locked picture until its cage animation has ended. The test checks both halves,
// before and after that wait.
TEST_F(CatSelectSceneTest, BuyingACatWithExactlyEnoughGemsUnlocksItAndShowsItOnceTheCageOpens) {
    ASSERT_TRUE(open());
    CatEntry& tabby = catRecord("tabby");
    // Exactly the price, so the comparison with the cost has to let an equal amount through, and
    // the balance ends at 0.
    store().setInt("totalGems", tabby.gemCost);
    ASSERT_TRUE(enterCatSelect());
    click("Next Button");
    settle();
    heard.clear();

    click("Gem Price Button");
    // Gives the question's opening animation time to play before Yes is pressed.
    step(20);
    click("Buy Yes Button");
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(text("Gem Counter Count"), "0");
    EXPECT_EQ(tabby.livesLeft, 9);
    EXPECT_TRUE(shown("Panel Lives"));
    EXPECT_EQ(text("Panel Lives"), "9 lives");
    // Read from the profile and not from the cat's record, which would show 9 even if nothing had
    // been saved.
    EXPECT_EQ(profile().getCatLives().at("tabby"), 9) << "kept for the next launch";
    EXPECT_FALSE(shown("Unlock Panel"));
    EXPECT_TRUE(shown("Choose Button"));
    EXPECT_TRUE(wasHeard("qz_sfx_cats_padlock"));
    CatDisplay& inView = stageInView();
    EXPECT_EQ(stageState(inView), "cage-unlock");
    EXPECT_EQ(inView.catDisplay->sprite(), tabby.getCatLockedPic()) << "until the cage has opened";
    // Long enough for cage-unlock to run out; only then do the picture, the idle state and the
    // cage change.
    step(62);
    EXPECT_EQ(stageState(inView), "shop-unlockedidle");
    EXPECT_EQ(inView.catDisplay->sprite(), tabby.getCatPic());
    EXPECT_FALSE(inView.sceneObject().findChild("Cage")->activeSelf());
    EXPECT_FALSE(shown("Shop Popover"));
}

// A price that can be paid asks first, naming the cat and the price, and spends nothing
// until Yes.
TEST_F(CatSelectSceneTest, APriceAsksBeforeItSpendsAndYesBuys) {
    struct Case {
        const char* button;
        const char* question;
        const char* picture;
        const char* hidden;
        const char* lives; // after Yes
    };
    for (const Case& c : {Case{"Gem Price Button", "Buy Tabby for 25 gems?", "Buy Gem", "Buy Inf", "9 lives"},
                          Case{"Inf Price Button", "Buy Tabby for 1 inf?", "Buy Inf", "Buy Gem", "Unlimited lives"}}) {
        SCOPED_TRACE(c.button);
        // The store lasts from one round to the next, and a tabby already bought would show no
        // prices.
        store().deleteAll(); // the last case's purchase
        ASSERT_TRUE(open());
        CatEntry& tabby = catRecord("tabby");
        // The questions above spell out these prices, so a change in the roster stops the test
        // here, before the texts fail to match.
        ASSERT_EQ(tabby.gemCost, 25);
        ASSERT_EQ(tabby.infCost, 1);
        // More than either price, so that something is left of both balances and a charge to the
        // wrong one can be told from the right one.
        store().setInt("totalGems", 30);
        store().setInt("totalInf", 2);
        ASSERT_TRUE(enterCatSelect());
        EXPECT_EQ(text("Panel Lives"), "Unlimited lives") << "ginger, the first cat";
        click("Next Button");
        settle();
        EXPECT_FALSE(shown("Panel Lives")) << "a locked cat shows its prices";
        heard.clear();

        click(c.button);
        EXPECT_TRUE(shown("Buy Popover"));
        EXPECT_EQ(text("Buy Text"), c.question);
        EXPECT_TRUE(shown(c.picture));
        EXPECT_FALSE(shown(c.hidden));
        EXPECT_FALSE(shown("Shop Popover"));
        EXPECT_EQ(component<Animator>("Buy Question").currentStateName(), "buyPopoverScaleIn");
        EXPECT_EQ(gems(), 30);
        EXPECT_EQ(inf(), 2);
        EXPECT_FALSE(tabby.isPlayable());
        EXPECT_FALSE(wasHeard("qz_sfx_cats_padlock"));
        // The shade covers the panel: no second price, no browsing away from the cat asked about.
        step(20);
        click("Next Button");
        // The click tests that the shade takes the press, this call that the manager itself
        // refuses to browse while the question is open.
        manager().OnNextButtonPressed();
        settle();
        EXPECT_EQ(manager().currentlySelectedCat->catId, "tabby");

        click("Buy Yes Button");
        EXPECT_EQ(component<Animator>("Buy Question").currentStateName(), "buyPopoverScaleOut");
        EXPECT_TRUE(tabby.isPlayable());
        // Gems: 30 - 25 = 5, and the 2 inf stay, 7 in all. Inf: 30 gems stay and 2 - 1 = 1 is
        // left, 31 in all. Charging both would give 5 + 1 = 6 and match neither.
        EXPECT_EQ(gems() + inf(), c.picture == std::string("Buy Gem") ? 5 + 2 : 30 + 1);
        EXPECT_TRUE(wasHeard("qz_sfx_cats_padlock"));
        EXPECT_TRUE(shown("Choose Button"));
        EXPECT_EQ(text("Panel Lives"), c.lives);
        step(20);
        EXPECT_FALSE(shown("Buy Popover"));
    }
}

// No, Esc and the pad's east button close the question and spend nothing; Enter and the
// pad's south button answer Yes, where the focus starts.
TEST_F(CatSelectSceneTest, NoEscAndEastCloseTheQuestionAndEnterAndSouthBuy) {
    struct Case {
        const char* button; // clicked, or else the key pressed
        Key key;
        bool buys;
    };
    for (const Case& c : {Case{"Buy No Button", Key::Unknown, false}, Case{"", Key::Escape, false},
                          Case{"", Key::PadEast, false}, Case{"", Key::Return, true}, Case{"", Key::PadSouth, true}}) {
        SCOPED_TRACE(std::string(c.button) + keyName(c.key));
        store().deleteAll();
        ASSERT_TRUE(open());
        // The price of tabby exactly, so that a purchase leaves 0 and a refusal 25.
        store().setInt("totalGems", 25);
        ASSERT_TRUE(enterCatSelect());
        click("Next Button");
        settle();
        click("Gem Price Button");
        step(20);
        ASSERT_TRUE(shown("Buy Popover"));
        // Return and PadSouth press whatever has the focus, so their cases buy only because it
        // starts on Yes.
        EXPECT_TRUE(find("Buy Yes Button").findChild("Focus")->activeInHierarchy());

        // An empty name is the sign for a key case; it is the first character that is tested, not
        // the pointer.
        if (*c.button) {
            click(c.button);
        } else {
            pressKey(c.key);
            step(2);
        }
        step(20);
        EXPECT_FALSE(shown("Buy Popover"));
        // With no question open, Escape and PadEast leave for the game, so this shows that the
        // question took the key first.
        EXPECT_EQ(engine().scene().name(), "CatSelectScene") << "the key closed the question only";
        EXPECT_EQ(gems(), c.buys ? 0 : 25);
        EXPECT_EQ(catRecord("tabby").isPlayable(), c.buys);
        EXPECT_EQ(shown("Unlock Panel"), !c.buys);
    }
}

// One short in both currencies. Nothing may be spent or unlocked, and the popover has to show the
// picture of the currency whose button was pressed. The store needs no emptying between the
// rounds, as nothing is bought and both balances are set anew.
TEST_F(CatSelectSceneTest, OneGemOrInfTooFewOpensThePopoverAndChangesNothing) {
    struct Case {
        const char* button;
        const char* picture;
        const char* hidden;
    };
    for (const Case& c : {Case{"Gem Price Button", "Popover Gem", "Popover Inf"},
                          Case{"Inf Price Button", "Popover Inf", "Popover Gem"}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(open());
        CatEntry& tabby = catRecord("tabby");
        store().setInt("totalGems", tabby.gemCost - 1);
        store().setInt("totalInf", tabby.infCost - 1);
        ASSERT_TRUE(enterCatSelect());
        click("Next Button");
        settle();
        heard.clear();

        click(c.button);
        EXPECT_EQ(gems(), tabby.gemCost - 1);
        EXPECT_EQ(inf(), tabby.infCost - 1);
        EXPECT_EQ(tabby.livesLeft, 0);
        EXPECT_FALSE(tabby.isInfinite);
        EXPECT_TRUE(shown("Shop Popover"));
        EXPECT_TRUE(shown(c.picture));
        EXPECT_FALSE(shown(c.hidden));
        EXPECT_EQ(component<Animator>("Popover").currentStateName(), "shopPopoverScaleIn");
        // The whole list is compared, so any second clip, such as the padlock's, fails this too.
        EXPECT_EQ(heard, std::vector<std::string>{"qz_sfx_cats_notenough"});
        EXPECT_TRUE(shown("Unlock Panel"));
        EXPECT_EQ(stageState(stageInView()), "shop-locked-idle");

        step(20);
        click("Dismiss Button");
        EXPECT_EQ(component<Animator>("Popover").currentStateName(), "shopPopoverScaleOut");
        // Only the last clip is looked at, since the refusal's own sound is still in the list.
        EXPECT_EQ(heard.back(), "qz_sfx_cats_notenoughdismiss");
        step(15);
        EXPECT_FALSE(shown("Shop Popover"));
    }
}

// Needs a fresh store to hold fewer gems than tabby costs, since only then does the price open the
// popover with the way to the shop. The check accepts the shop as well as the logged error.
TEST_F(CatSelectSceneTest, ThePopoversShopButtonAsksForTheShop) {
    ASSERT_TRUE(openCatSelect());
    click("Next Button");
    settle();
    click("Gem Price Button");
    step(20);
    click("To Shop Button");
    step();
    // Until the shop is built, the scene manager says it is missing and the scene stays.
    EXPECT_TRUE(engine().scene().name() == "ShopScene" ||
                log().has(LogLevel::Error, "Scene 'ShopScene' couldn't be loaded because it is not registered"));
}

// Two fixtures in turn stand for two launches on one profile file. What the second one finds can
// have come only through that file, not from a record still in memory.
TEST_F(CatSelectSceneTest, BuyingUnlimitedLivesWithInfSurvivesARestart) {
    test::TempFolder folder;
    const auto profile = folder.path() / "profile.sqlite";
    {
        // Lives in a block of its own, so that it is destroyed, store included, before the second
        // one opens the same file. The folder is declared outside and outlasts both.
        test::CatSelectSceneFixture first(SettingsStore::open(profile));
        ASSERT_TRUE(first.open());
        first.store().setInt("totalInf", first.catRecord("tabby").infCost);
        ASSERT_TRUE(first.enterCatSelect());
        first.click("Next Button");
        first.settle();
        first.click("Inf Price Button");
        first.step(20);
        first.click("Buy Yes Button");
        EXPECT_EQ(first.inf(), 0);
        EXPECT_EQ(first.component<Text>("Panel Lives").text(), "Unlimited lives");
        EXPECT_TRUE(first.catRecord("tabby").isInfinite);
        EXPECT_TRUE(first.find("Choose Button").activeInHierarchy());
        EXPECT_TRUE(std::find(first.heard.begin(), first.heard.end(), "qz_sfx_cats_padlock") != first.heard.end());
        // Lets the cage finish opening before the cat is chosen.
        first.step(62);
        first.click("Choose Button");
        ASSERT_EQ(first.engine().scene().name(), "GameScene");
    }
    // The next launch reads the cats afresh from the content, then the profile's file.
    test::CatSelectSceneFixture second(SettingsStore::open(profile));
    ASSERT_TRUE(second.open());
    EXPECT_TRUE(second.catRecord("tabby").isInfinite);
    EXPECT_EQ(second.store().getInt("totalInf", -1), 0);
    EXPECT_EQ(second.game().state->currentCat->catId, "tabby");
    EXPECT_EQ(second.component<Text>("Cat Lives").text(), "") << "unlimited lives show no number";
    ASSERT_TRUE(second.enterCatSelect());
    // The scene opens on index 1, tabby, so the choice came back from the file along with the
    // lives.
    EXPECT_EQ(second.manager().c, 1);
    EXPECT_TRUE(second.find("Choose Button").activeInHierarchy());
}

TEST_F(CatSelectSceneTest, ChoosingADogOrACatGoesBackToTheGameWithItsOwnSound) {
    struct Case {
        const char* catId;
        const char* sound;
        const char* notSound;
    };
    for (const Case& c : {Case{"biscuit", "qz_sfx_cats_selectDOG", "qz_sfx_title_play_press"},
                          Case{"tabby", "qz_sfx_title_play_press", "qz_sfx_cats_selectDOG"}}) {
        SCOPED_TRACE(c.catId);
        // Start on the first cat and pick this one from there.
        store().setString("currentCatSkinId", "ginger");
        ASSERT_TRUE(open());
        // Ties the table to the roster: the case expecting the dog's sound has to name a dog, and
        // the other one a cat that is not. Otherwise the sound checks below would prove nothing.
        ASSERT_TRUE(catRecord(c.catId).isDog == (std::string(c.sound) == "qz_sfx_cats_selectDOG"));
        // Lives make the cat playable without a purchase, so that its Choose Button is there to
        // press.
        profile().setLivesLeft(catRecord(c.catId), 3);
        ASSERT_TRUE(enterCatSelect());
        // The scene opened at index 0, so the index of the wanted cat is also the number of
        // presses it takes.
        for (int i = indexOf(c.catId); i > 0; --i) {
            click("Next Button");
            settle();
        }
        ASSERT_EQ(manager().currentlySelectedCat->catId, c.catId);
        heard.clear();
        click("Choose Button");
        EXPECT_TRUE(wasHeard(c.sound));
        EXPECT_FALSE(wasHeard(c.notSound));
        EXPECT_EQ(engine().scene().name(), "GameScene");
        EXPECT_EQ(store().getString("currentCatSkinId"), c.catId);
        // The scene has changed by now, but its start() needs a step before the current cat and
        // the title can be read.
        step();
        EXPECT_EQ(game().state->currentCat->catId, c.catId);
        EXPECT_EQ(screen(), "Title");
    }
}

// A layer stands at x = -(pVal * index + xOffset). The test checks this at index 0, after one full
// switch and after one that was cut short, with the height unchanged throughout.
TEST_F(CatSelectSceneTest, TheLayersSitByTheFirstCatAtStartAndEaseToEachNewIndex) {
    ASSERT_TRUE(openCatSelect());
    CatSelectParallax& p = parallax();
    struct Layer {
        const char* name;
        float pVal;
        float xOffset;
    };
    const std::vector<Layer> layers = {{"Parallax Background", p.bg_pVal, p.bg_xOffset},
                                       {"Parallax Midground", p.mg_pVal, p.mg_xOffset},
                                       {"Parallax Foreground", p.fg_pVal, p.fg_xOffset}};
    std::vector<float> heights;
    for (const Layer& l : layers) {
        SceneObject& object = find(l.name);
        // At index 0 the pVal part vanishes and only the offset is left.
        EXPECT_FLOAT_EQ(object.transform().position().x, -l.xOffset) << l.name;
        EXPECT_EQ(object.getComponent<SpriteRenderer>()->sprite(), object.getComponent<SpritesArray>()->sprites.front());
        heights.push_back(object.transform().position().y);
    }
    EXPECT_LT(layers[0].pVal, layers[1].pVal) << "the far layer drifts least";
    EXPECT_LT(layers[1].pVal, layers[2].pVal);

    click("Next Button");
    settle();
    for (size_t i = 0; i < layers.size(); ++i) {
        const Vector3 at = find(layers[i].name).transform().position();
        EXPECT_FLOAT_EQ(at.x, -(layers[i].pVal * 1.0f + layers[i].xOffset)) << layers[i].name;
        EXPECT_FLOAT_EQ(at.y, heights[i]);
    }
    // Two switches in quick succession: the second stops the first eases, and the layers
    // end exactly at the places of index 3.
    manager().OnNextButtonPressed();
    // Three frames are far less than a switch takes, so the next call meets the first eases still
    // on their way. Were they left running, two eases would pull at one layer, and it could come
    // to rest at the place for index 2.
    step(3);
    manager().OnNextButtonPressed();
    settle();
    EXPECT_EQ(manager().c, 3);
    for (size_t i = 0; i < layers.size(); ++i) {
        const Vector3 at = find(layers[i].name).transform().position();
        EXPECT_FLOAT_EQ(at.x, -(layers[i].pVal * 3.0f + layers[i].xOffset)) << layers[i].name;
        EXPECT_FLOAT_EQ(at.y, heights[i]);
    }
}

// Opened on calico, the fifth cat, the layers stand at calico's places, and the first
// Next slides each by one step.
TEST_F(CatSelectSceneTest, TheLayersStartAtTheChosenCatsPlaces) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(chooseCat("calico"));
    ASSERT_TRUE(enterCatSelect());
    const int at = indexOf("calico");
    ASSERT_EQ(manager().c, at);
    CatSelectParallax& p = parallax();
    // Looks the layer up on each call, so it gives the place at that moment and not the one at the
    // start.
    const auto x = [this](const char* layer) { return find(layer).transform().position().x; };
    EXPECT_FLOAT_EQ(x("Parallax Foreground"), -(p.fg_pVal * static_cast<float>(at) + p.fg_xOffset));
    EXPECT_FLOAT_EQ(x("Parallax Midground"), -(p.mg_pVal * static_cast<float>(at) + p.mg_xOffset));
    EXPECT_FLOAT_EQ(x("Parallax Background"), -(p.bg_pVal * static_cast<float>(at) + p.bg_xOffset));
    const float before = x("Parallax Foreground");
    click("Next Button");
    settle();
    // Going up by one index takes pVal off x once; the offset cancels out.
    EXPECT_FLOAT_EQ(x("Parallax Foreground"), before - p.fg_pVal) << "one step";
}

TEST_F(CatSelectSceneTest, TheBackButtonEscAndThePadsEastButtonGoBackToTheGameWithTheClick) {
    // Unknown stands for the click on the Back Button, the other two for real key presses.
    for (Key key : {Key::Unknown, Key::Escape, Key::PadEast}) {
        SCOPED_TRACE(key == Key::Unknown ? "back button" : keyName(key));
        ASSERT_TRUE(openCatSelect());
        heard.clear();
        if (key != Key::Unknown) {
            pressKey(key);
            step();
        } else {
            click("Back Button");
        }
        EXPECT_EQ(engine().scene().name(), "GameScene");
        EXPECT_TRUE(wasHeard("back_click"));
        step();
        // Asked one step later than the scene's name, once the game scene has had a frame to
        // start.
        EXPECT_EQ(screen(), "Title");
        // The same press must not reach the title that comes up after it, where Esc quits.
        EXPECT_EQ(quits(), 0) << "Esc here is not the title's quit";
    }
}

// As in the shop: with the "not enough" popover up, Esc or the pad's east button close
// it and the scene stays; the closing popover's buttons take no Enter; only then does
// the key go back.
TEST_F(CatSelectSceneTest, EscAndThePadsEastButtonCloseThePopoverFirst) {
    for (Key key : {Key::Escape, Key::PadEast}) {
        SCOPED_TRACE(keyName(key));
        ASSERT_TRUE(openCatSelect());
        // With the shop registered, an Enter that got through to the popover's Shop button would
        // really change the scene. Unregistered, the scene would stay either way and the check
        // after Return could not fail.
        ShopScene::registerScene(services());
        click("Next Button");
        settle();
        click("Gem Price Button");
        step(20);
        ASSERT_TRUE(shown("Shop Popover"));
        heard.clear();

        pressKey(key);
        step();
        EXPECT_EQ(engine().scene().name(), "CatSelectScene");
        EXPECT_EQ(component<Animator>("Popover").currentStateName(), "shopPopoverScaleOut");
        EXPECT_TRUE(wasHeard("qz_sfx_cats_notenoughdismiss"));
        EXPECT_FALSE(wasHeard("back_click"));
        // Enter while it goes: its Shop button, under the focus, is not pressed.
        step(2);
        pressKey(Key::Return);
        step(2);
        EXPECT_EQ(engine().scene().name(), "CatSelectScene");
        step(20);
        EXPECT_FALSE(shown("Shop Popover"));

        // The same key again, now with no popover to close, so this time it has to leave the
        // scene.
        pressKey(key);
        step();
        EXPECT_EQ(engine().scene().name(), "GameScene");
        step();
    }
}

TEST_F(CatSelectSceneTest, MMutesAndUnmutesHereToo) {
    ASSERT_TRUE(openCatSelect());
    ASSERT_EQ(store().getInt("audioState"), 1);
    // The setting starts at 1, so the first press has to give 0 and the second 1.
    for (int expected : {0, 1}) {
        pressKey(Key::M);
        step(2);
        EXPECT_EQ(store().getInt("audioState"), expected);
    }
}

TEST_F(CatSelectSceneTest, EveryButtonOfTheSceneSinksWhilePressed) {
    ASSERT_TRUE(openCatSelect());
    const auto buttons = engine().scene().findComponents<Button>(true);
    // Keeps the loop below from passing on an empty or nearly empty list.
    EXPECT_GE(buttons.size(), 8u);
    for (Button* button : buttons) {
        EXPECT_NE(button->sceneObject().getComponent<ButtonPressEffect>(), nullptr) << button->sceneObject().name();
    }
    // Held down, the next button's icon sinks; let go, it comes back.
    SceneObject& icon = find("Next Button Icon");
    const Vector3 resting = icon.transform().localPosition();
    const Vector2 at = component<RectTransform>("Next Button").screenRect().centre();
    touchDown(at.x, at.y);
    step();
    EXPECT_LT(icon.transform().localPosition().y, resting.y);
    touchUp(at.x, at.y);
    step();
    EXPECT_EQ(icon.transform().localPosition(), resting);
    // The tap that showed the sinking was also a full click and browsed one cat on.
    EXPECT_EQ(manager().c, 1);

    // Three quick taps, each finger down in the frame after the last one came up: the
    // icon sinks once a tap and comes back to rest.
    play("1 click Next Button\n3 click Next Button\n5 click Next Button\n", 8);
    // Index 1 plus three taps. Each takes two frames, down and up, so they fill frames 1 to 6, and
    // the last two of the eight let the icon come to rest.
    EXPECT_EQ(manager().c, 4);
    EXPECT_EQ(icon.transform().localPosition(), resting);
}

} // namespace
} // namespace jp
