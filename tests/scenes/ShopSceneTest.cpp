#include <gtest/gtest.h>

#include <string>

#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "platform/content/Translations.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/ui/RectTransform.h"
#include "platform/adverts/HouseAdService.h"
#include "platform/input/Key.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/headless/NullRenderDevice.h"
#include "support/AllocationCounter.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/ScrollView.h"
#include "profile/PlayerProfileData.h"
#include "scenes/CatSelectScene.h"
#include "scenes/GameScene.h"
#include "scenes/ShopSceneFixture.h"
#include "economy/ShopCatalogue.h"
#include "economy/ShopItem.h"
#include "shop/ShopPopover.h"

namespace jp {
namespace {

// GoogleTest builds a new object for each test, so totals, scripted adverts and the open scene
// don't carry over from one test to the next.
class ShopSceneTest : public ::testing::Test, public test::ShopSceneFixture {
protected:
    // A fatal failure here keeps the test's body from running, so the bodies can look up shop
    // objects without asking whether the scene opened.
    void SetUp() override {
        ASSERT_TRUE(open());
        // The error record keeps its description for the whole run; every test starts
        // from the content's.
        Engine::current().owned<ShopCatalogue>().errorItem()->itemDescription = "error";
    }

    // Built from the same translations and support address the shop has, so comparisons with it
    // don't depend on the address in the content.
    std::string genericError() {
        return ShopPopover::genericErrorText(engine().owned<Translations>(), engine().owned<ShopCatalogue>().supportEmail());
    }
    // Steps until the popover's scale-in has played.
    void settle() { step(30); }
};

// Walks the catalogue and not a fixed list, so an offer added to the stock is checked without a
// change here. An advert offer has no number for a price, so its button carries words.
TEST_F(ShopSceneTest, ListsEveryStockedOfferWithItsPriceAndTheHudInItsShopLayout) {
    for (const auto& item : Engine::current().owned<ShopCatalogue>().stocked()) {
        SCOPED_TRACE(item->assetName);
        ASSERT_NE(find("Offer " + item->assetName), nullptr);
        const std::string price = text("Buy " + item->assetName + "/Label");
        if (item->currencyTypeRequired == CurrencyTypes::ads) {
            EXPECT_EQ(price, "Watch Ad");
        } else {
            EXPECT_EQ(price, std::to_string(item->itemCostOrTier));
        }
    }
    EXPECT_EQ(find("Offer FreeCoins"), nullptr) << "the free coins are the timed bar's";
    EXPECT_FALSE(popoverShown());
    EXPECT_EQ(find("HUD")->getComponent<Animator>()->currentStateName(), "HudShop");
    // Six offers are taller than the screen below the header: the list scrolls.
    EXPECT_GT(find("Offer List Viewport")->getComponent<ScrollView>()->maxOffset(), 0.0f);
}

// Every exchange the shop sells for coins or gems, with exactly enough and one too few.
TEST_F(ShopSceneTest, EveryExchangeWithExactlyEnoughAndOneTooFew) {
    for (const auto& item : Engine::current().owned<ShopCatalogue>().stocked()) {
        if (item->currencyTypeRequired == CurrencyTypes::ads) continue;
        const bool forCoins = item->currencyTypeRequired == CurrencyTypes::coins;
        for (const bool enough : {true, false}) {
            SCOPED_TRACE(item->assetName + (enough ? ": exactly enough" : ": one too few"));
            // The other currency gets a small odd amount, so a charge to the wrong one shows up.
            // For an offer of 100 coins, the first pass starts with 100 coins, 3 gems and 1 inf,
            // and the second with 99 coins and the same rest.
            const int price = item->itemCostOrTier - (enough ? 0 : 1);
            setTotals(forCoins ? price : 7, forCoins ? 3 : price, 1);
            // Cleared for each pass, or a line logged by an earlier purchase would satisfy the
            // checks below.
            log().clear();
            press("Buy " + item->assetName);
            settle();
            ASSERT_TRUE(popoverShown());
            if (enough) {
                // Paying the exact price must leave nothing of the currency paid with.
                EXPECT_EQ(forCoins ? coins() : gems(), 0);
                // The 3 is what a coin offer starts with, so this counts on gems being sold for
                // coins. With 20 gems for sale the total would be 23.
                if (item->itemForSale == ShopItemTypes::gems) {
                    EXPECT_EQ(gems(), 3 + item->quantityForSale);
                }
                if (item->itemForSale == ShopItemTypes::infCoins) {
                    EXPECT_EQ(inf(), 1 + item->quantityForSale);
                }
                EXPECT_EQ(text("Popover Text"), item->itemDescription);
                EXPECT_EQ(text("Popover Quantity"), std::to_string(item->quantityForSale));
                EXPECT_TRUE(find("Popover Picture")->activeSelf()) << "gems and inf show their picture";
                EXPECT_TRUE(log().has(LogLevel::Info, "KERCHING!"));
            } else {
                // A refused purchase must leave all three totals as setTotals() put them, not only
                // the one that fell short.
                EXPECT_EQ(coins(), forCoins ? price : 7);
                EXPECT_EQ(gems(), forCoins ? 3 : price);
                EXPECT_EQ(inf(), 1);
                EXPECT_EQ(text("Popover Text"), genericError());
                EXPECT_EQ(text("Popover Quantity"), "");
                EXPECT_TRUE(log().has(LogLevel::Warning, forCoins ? "not enough coins!" : "not enough gems!"));
                EXPECT_TRUE(log().has(LogLevel::Info, "ERROR: Transaction failed"));
            }
            EXPECT_TRUE(log().has(LogLevel::Info, "attempt to buy " + item->assetName));
            if (enough) {
                // The HUD follows the totals.
                EXPECT_EQ(text("Coin Counter Count"), std::to_string(coins()));
                EXPECT_EQ(text("Gem Counter Count"), std::to_string(gems()));
                EXPECT_EQ(text("Inf Counter Count"), std::to_string(inf()));
            }
            // Still open, the popover would take the next pass's press in place of the offer.
            press("Popover Close Button");
            settle();
            EXPECT_FALSE(popoverShown());
        }
    }
}

// Spells the wording out once, since the other tests compare against genericError() and would
// follow a change in it unnoticed. The second check is needed because an empty address would
// appear on both sides of the first and still match.
TEST_F(ShopSceneTest, TheGenericErrorTextNamesTheSupportAddressOfTheContent) {
    EXPECT_EQ(genericError(), "Awfully sorry, you encountered an error.\nPlease email " +
                                  Engine::current().owned<ShopCatalogue>().supportEmail() + "\nif this keeps happening");
    EXPECT_FALSE(Engine::current().owned<ShopCatalogue>().supportEmail().empty());
}

// Every outcome of an advert, for each advert offer of the shop.
TEST_F(ShopSceneTest, EveryAdvertOutcome) {
    // One way an advert can end. When `ready` is false no advert plays and `result` isn't used.
    struct Outcome {
        const char* name;
        bool ready;
        ShowResult result;
        const char* message; // nullptr: the reward
    };
    const Outcome outcomes[] = {
        {"finished", true, ShowResult::Finished, nullptr},
        {"skipped", true, ShowResult::Skipped, "The ad was skipped before reaching the end."},
        {"failed", true, ShowResult::Failed, "The ad failed to be shown."},
        {"not ready", false, ShowResult::Finished, "video not ready, please try later"},
    };
    CatEntry& ginger = *Engine::current().owned<CatRoster>().defaultCat();
    // Three offers with four outcomes each make twelve runs, all from 10 coins, 10 gems and 2
    // lives.
    for (const std::string name : {"GemsForAd", "CoinsForAd", "LivesForAd"}) {
        const auto item = offer(name);
        for (const Outcome& o : outcomes) {
            SCOPED_TRACE(name + ": " + o.name);
            setTotals(10, 10, 0);
            profile().setLivesLeft(ginger, 2);
            ads().setReady("rewardedVideo", o.ready);
            // Queued only for an advert that will play. A result left over would be taken by the
            // next run, and the count at the end of the test would not be zero.
            if (o.ready) ads().queueResult(o.result);
            log().clear();
            press("Buy " + name);
            // The result arrives a frame after the press, so the popover must still be hidden
            // here. With no advert ready there is no result to wait for.
            if (o.ready) {
                EXPECT_FALSE(popoverShown()) << "nothing shows before the advert's result";
                step();
            }
            settle();
            ASSERT_TRUE(popoverShown());
            const bool rewarded = o.message == nullptr;
            // Only the currency on offer may grow, and only after a finished advert. If GemsForAd
            // gave 5, a finished run would end at 15 gems and 10 coins, and the other three
            // outcomes at 10 and 10.
            EXPECT_EQ(gems(), 10 + (rewarded && item->itemForSale == ShopItemTypes::gems ? item->quantityForSale : 0));
            EXPECT_EQ(coins(),
                      10 + (rewarded && item->itemForSale == ShopItemTypes::coins ? item->quantityForSale : 0));
            const int lives = 2 + (rewarded && item->itemForSale == ShopItemTypes::lives ? item->quantityForSale : 0);
            EXPECT_EQ(ginger.livesLeft, lives);
            // Kept like every other life: what a restart reads back.
            EXPECT_EQ(profile().getCatLives().at("ginger"), lives);
            if (rewarded) {
                EXPECT_EQ(text("Popover Text"), item->itemDescription);
                EXPECT_EQ(text("Popover Quantity"), std::to_string(item->quantityForSale));
                EXPECT_TRUE(log().has(LogLevel::Info, "The ad was successfully shown."));
            } else {
                EXPECT_EQ(text("Popover Text"), o.message);
                EXPECT_EQ(text("Popover Quantity"), "");
            }
            // A reward stands beside its picture (gems, inf, coins); lives and a message
            // have none.
            EXPECT_EQ(find("Popover Picture")->activeSelf(), rewarded && item->itemForSale != ShopItemTypes::lives);
            if (rewarded) {
                EXPECT_EQ(text("Gem Counter Count"), std::to_string(gems()));
            }
            press("Popover Close Button");
            settle();
        }
    }
    EXPECT_EQ(ads().queuedResults(), 0u);
}

// The cat is chosen after the shop has opened, so the reward has to look up the current choice
// when it is given. No result is queued, and the lives can only rise if the advert still ends in a
// reward.
TEST_F(ShopSceneTest, LivesGoToTheChosenCat) {
    CatEntry& tabby = *Engine::current().owned<CatRoster>().findById("tabby");
    profile().setLivesLeft(tabby, 1);
    profile().setCatSkin("tabby");
    ads().setReady("rewardedVideo", true);
    press("Buy LivesForAd");
    step(2);
    EXPECT_EQ(tabby.livesLeft, 1 + offer("LivesForAd")->quantityForSale);
}

// Both kinds of failure show their text in the same popover, and the error record outlives a
// single use. The order here is the point: an advert's message comes first, then a refused
// purchase that must not repeat it, then an advert's message again.
TEST_F(ShopSceneTest, AFailedPurchaseAfterAnAdvertMessageShowsTheGenericErrorText) {
    ads().setReady("rewardedVideo", true);
    ads().queueResult(ShowResult::Skipped);
    press("Buy GemsForAd");
    step();
    settle();
    ASSERT_EQ(text("Popover Text"), "The ad was skipped before reaching the end.");
    press("Popover Close Button");
    settle();

    // With nothing to spend, the purchase is sure to be refused.
    setTotals(0, 0, 0);
    press("Buy GemsSmall");
    settle();
    EXPECT_EQ(text("Popover Text"), genericError());
    // An advert's failure still shows its own message afterwards.
    press("Popover Close Button");
    settle();
    ads().setReady("rewardedVideo", false);
    press("Buy CoinsForAd");
    settle();
    EXPECT_EQ(text("Popover Text"), "video not ready, please try later");
}

TEST_F(ShopSceneTest, DraggingTheListScrollsItAndBuysNothing) {
    // Enough coins for GemsBig, so a release wrongly taken as a click would show as a purchase.
    setTotals(5000, 0, 0);
    ScrollView& list = *find("Offer List Viewport")->getComponent<ScrollView>();
    const Vector2 at = find("Buy GemsBig")->getComponent<RectTransform>()->screenRect().centre();
    touchDown(at.x, at.y);
    step();
    // The finger goes up 200 in two moves, starting on a buy button. The list follows one to one,
    // which gives the offset of 200 checked below.
    touchMove(at.x, at.y + 100.0f);
    step();
    touchMove(at.x, at.y + 200.0f);
    step();
    touchUp(at.x, at.y + 200.0f);
    step();
    step();
    EXPECT_FLOAT_EQ(list.offset(), 200.0f);
    EXPECT_EQ(coins(), 5000);
    EXPECT_FALSE(popoverShown());
    // The list never leaves its top, nor its bottom its viewport's.
    list.scrollTo(-50.0f);
    EXPECT_EQ(list.offset(), 0.0f);
    list.scrollTo(1e6f);
    EXPECT_EQ(list.offset(), list.maxOffset());
    // A press after the drag buys again.
    press("Buy GemsBig");
    EXPECT_EQ(coins(), 5000 - offer("GemsBig")->itemCostOrTier);
}

// The purchase's popover covers the list: Enter on the focused offer, Esc and a second
// finger in the frame of the click were meant for what it covers.
TEST_F(ShopSceneTest, APurchaseTakesTheOtherPressesOfItsFrame) {
    setTotals(5000, 0, 0);
    const Vector2 big = find("Buy GemsBig")->getComponent<RectTransform>()->screenRect().centre();
    const Vector2 key = find("Buy InfKey")->getComponent<RectTransform>()->screenRect().centre();
    // Both fingers go down in one frame on different offers. Both releases and both keys then fall
    // into the next frame, so the purchase and its rivals are handled in the same step.
    touchDown(big.x, big.y, 0);
    touchDown(key.x, key.y, 1);
    step();
    touchUp(big.x, big.y, 0);
    touchUp(key.x, key.y, 1);
    keyDown(Key::Return);
    keyDown(Key::Escape);
    keyUp(Key::Return);
    keyUp(Key::Escape);
    step(30);
    // The total has dropped by one price only, and the gems match one GemsBig, so neither the
    // second finger nor Enter bought anything.
    EXPECT_EQ(coins(), 5000 - offer("GemsBig")->itemCostOrTier);
    EXPECT_EQ(gems(), offer("GemsBig")->quantityForSale);
    EXPECT_TRUE(popoverShown());
    // Esc in that frame neither closed the new popover nor left the shop.
    EXPECT_EQ(SceneManager::activeSceneName(), "ShopScene");
}

TEST_F(ShopSceneTest, TheBackButtonGoesToTheCatSelectionWithItsClick) {
    std::vector<std::string> heard;
    // Records the name of each clip as it is played. The observer holds a reference to the local
    // list, so it is taken away again before the test ends.
    AudioDevice::setPlayObserver([&heard](const AudioClip& clip, float, bool) { heard.push_back(clip.name()); });
    press("Back Button");
    AudioDevice::setPlayObserver({});
    // Comparing the whole list also fails on a second sound or a click played twice.
    EXPECT_EQ(heard, std::vector<std::string>{"back_click"});
    EXPECT_EQ(SceneManager::activeSceneName(), "CatSelectScene");
    EXPECT_NE(find("Cat Select Stand-in"), nullptr);
}

TEST_F(ShopSceneTest, MMutesAndUnmutesHereToo) {
    store().setInt("audioState", 1);
    // From 1, the first press must store 0 and the second 1 again.
    for (int expected : {0, 1}) {
        pressKey(Key::M);
        step(2);
        EXPECT_EQ(store().getInt("audioState"), expected);
    }
}

TEST_F(ShopSceneTest, EscClosesThePopoverFirstThenGoesBack) {
    // A refused purchase is enough to open the popover, and it leaves the totals the same for both
    // rounds.
    setTotals(0, 0, 0);
    // The gamepad's east button closes it as Esc does.
    for (Key key : {Key::Escape, Key::PadEast}) {
        SCOPED_TRACE(keyName(key));
        press("Buy GemsSmall");
        settle();
        ASSERT_TRUE(popoverShown());
        pressKey(key);
        step(30);
        EXPECT_FALSE(popoverShown());
        // The key that closed the popover must not also count as the shop's way back.
        EXPECT_EQ(SceneManager::activeSceneName(), "ShopScene");
    }
    // And goes back as Esc does.
    pressKey(Key::PadEast);
    step(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "CatSelectScene");
}

} // namespace
} // namespace jp

namespace jp {
namespace {

// Enters the shop from the title, where the other tests start inside it. open() has already
// registered the shop, so only the main scene is added here.
TEST_F(ShopSceneTest, TheTitlesShopButtonOpensTheShop) {
    GameScene::registerScene(services(), {});
    ASSERT_TRUE(engine().loadSceneNow(GameScene::sceneName));
    // Gives the title's buttons time to slide in before one is touched.
    step(40);
    press("Shop Button");
    step();
    EXPECT_EQ(SceneManager::activeSceneName(), "ShopScene");
    // An offer in the list shows that the shop was built with its content and not merely made
    // active.
    EXPECT_NE(find("Offer GemsSmall"), nullptr);
}

} // namespace
} // namespace jp

namespace jp {
namespace {

// The desktop's own adverts in the shop: Esc ends the advert (skipped), not the shop;
// one watched to the end rewards.
TEST_F(ShopSceneTest, AHouseAdvertOverTheShop) {
    HouseAdService::Settings settings;
    // At 60 frames a second the 40 steps below last about 0.67 seconds, which is longer than this
    // cool-down.
    settings.coolDownSeconds = 0.5f;
    settings.countdownSeconds = 2.0f;
    settings.cards = {{"A tip", "cats/tabby/face@4x"}};
    HouseAdService house(settings);
    useAdverts(house);
    setTotals(0, 0, 0);
    step(40);

    press("Buy GemsForAd");
    ASSERT_NE(find("House Advert"), nullptr);
    EXPECT_TRUE(find("Advert Picture")->activeSelf());
    // While the advert is up, Esc belongs to it. The checks after it make sure the same press
    // doesn't reach the shop's own way back.
    pressKey(Key::Escape);
    step(3);
    EXPECT_EQ(SceneManager::activeSceneName(), "ShopScene");
    EXPECT_EQ(find("House Advert"), nullptr);
    settle();
    EXPECT_EQ(text("Popover Text"), "The ad was skipped before reaching the end.");
    EXPECT_EQ(gems(), 0);
    press("Popover Close Button");
    settle();

    // The cool-down has to pass once more before another advert is ready.
    step(40);
    press("Buy GemsForAd");
    ASSERT_NE(find("House Advert"), nullptr);
    // The countdown of 2 seconds is 120 frames, and two more let the end and its reward come
    // through.
    step(2 * 60 + 2);
    settle();
    EXPECT_EQ(find("House Advert"), nullptr);
    // The total was 0 and the skipped advert added nothing, so the whole amount comes from this
    // one.
    EXPECT_EQ(gems(), offer("GemsForAd")->quantityForSale);
    EXPECT_EQ(text("Popover Text"), offer("GemsForAd")->itemDescription);
}

} // namespace
} // namespace jp

namespace jp {
namespace {

// Once warmed up, a frame of the shop allocates nothing: standing, dragging the list
// and counting a house advert down, drawing included.
TEST_F(ShopSceneTest, AWarmedUpFrameAllocatesNothing) {
    HouseAdService::Settings settings;
    settings.coolDownSeconds = 0.0f;
    // 30 seconds are 1800 frames, far more than the 430 run below, so the advert is still counting
    // down when the measuring ends.
    settings.countdownSeconds = 30.0f;
    settings.cards = {{"A tip", "cats/tabby/face@4x"}};
    HouseAdService house(settings);
    useAdverts(house);
    // Takes the drawing calls without a window, so the renderer's own work is part of the
    // measurement.
    NullRenderDevice device(screenWidth, screenHeight);
    SceneRenderer renderer;
    const Vector2 at = find("Offer List Viewport")->getComponent<RectTransform>()->screenRect().centre();
    // Runs `count` frames and returns the allocations made in stepping and drawing them. When
    // dragging, the finger climbs from 0 to 195 in steps of 5 and jumps back after 40 frames, so
    // the list keeps moving.
    const auto frames = [&](int count, bool dragging) {
        size_t allocated = 0;
        for (int i = 0; i < count; ++i) {
            if (dragging) touchMove(at.x, at.y + static_cast<float>(i % 40) * 5.0f);
            // Started after the touch is sent, so what the test spends on feeding input isn't
            // counted.
            const test::AllocationCounter allocations;
            step();
            renderer.drawFrame(engine().scene(), device);
            allocated += allocations.count();
        }
        return allocated;
    };
    // The first round's count is dropped: buffers may still grow and pictures load in it. Each
    // state below gets a warm-up of its own, as it brings new work.
    frames(60, false);
    EXPECT_EQ(frames(60, false), 0u) << "standing";
    touchDown(at.x, at.y);
    frames(60, true);
    EXPECT_EQ(frames(60, true), 0u) << "dragging";
    touchUp(at.x, at.y);
    // Lets the end of the drag pass before the next touch, which has to be a click.
    frames(5, false);
    press("Buy GemsForAd");
    ASSERT_NE(find("House Advert"), nullptr);
    // A longer warm-up than the others, since the advert has only just been built.
    frames(130, false);
    EXPECT_EQ(frames(300, false), 0u) << "counting down";
}

} // namespace
} // namespace jp

namespace jp {
namespace {

// The back buttons of the real scenes: shop, cat selection, the main scene.
TEST_F(ShopSceneTest, TheBackButtonsGoShopToCatSelectionToTheMainScene) {
    CatSelectScene::registerScene(services());
    GameScene::registerScene(services(), {});
    press("Back Button");
    step(2);
    ASSERT_EQ(SceneManager::activeSceneName(), "CatSelectScene");
    // Time for the cat selection to come to rest, because press() touches the button where it
    // stands at that moment.
    step(60);
    press("Back Button");
    step(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "GameScene");
}

} // namespace
} // namespace jp
