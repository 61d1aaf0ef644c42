/*
 * Runs the shop's components in a small scene wired by hand. Offers go in through the manager, the
 * advert player or a buy button, and the tests read back the profile's totals, the popover's texts
 * and the captured log. The profile and the tests share one in-memory store, so a test can set a
 * balance directly. Most tests step once before acting, so that the components have started, and
 * an advert's grant is looked for only after a further step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameController.h"
#include "core/Hud.h"
#include "shop/buttonClickBehaviour.h"
#include "roster/CatRoster.h"
#include "platform/content/Translations.h"
#include "platform/animation/Animator.h"
#include "platform/content/Translations.h"
#include "platform/ui/Button.h"
#include "platform/adverts/ScriptedAdService.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "profile/PlayerProfileData.h"
#include "shop/AdPlayer.h"
#include "shop/CoinDoublerAd.h"
#include "economy/ShopItem.h"
#include "shop/ShopItemRef.h"
#include "shop/ShopPopover.h"
#include "shop/ShopSceneManager.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

// The description repeats the asset name, so the popover's box tells a test which offer was sold.
// A cost of 0 goes with free offers and -1 with adverts, the two values getPrice() turns into
// words.
std::shared_ptr<ShopItem> offer(std::string name, ShopItemTypes goods, CurrencyTypes payment, int cost, int quantity) {
    auto item = std::make_shared<ShopItem>();
    item->assetName = std::move(name);
    item->itemForSale = goods;
    item->currencyTypeRequired = payment;
    item->itemCostOrTier = cost;
    item->quantityForSale = quantity;
    // Copied from the item, because name has already been moved from.
    item->itemDescription = item->assetName;
    return item;
}

// A small selling scene outside "ShopScene": a HUD with its animator, the popover with
// its texts, the manager and the advert player.
class ShopBehavioursTest : public ::testing::Test, public test::SceneFixture {
protected:
    ShopBehavioursTest() {
        // Written as zeros, so that each expected total below is exactly the amount granted.
        for (auto key : {PlayerProfileData::totalCoinsKey, PlayerProfileData::totalGemsKey,
                         PlayerProfileData::totalInfKey}) {
            store->setInt(key, 0);
        }
        // Lives until the constructor ends, so the references assigned below are in place before
        // the components awake.
        Engine::CreationCall building(engine());
        SceneObject& hudObject = object("HUD");
        hud = &hudObject.addComponent<Hud>();
        hud->profile = &profile;
        // The list holds the addresses of the three member pointers, so each pass fills one
        // member. All three objects are named "Count" and are told apart only by these pointers.
        for (auto* text : {&coinsText, &gemsText, &infText}) *text = &object("Count", &hudObject).addComponent<Text>();
        hud->coinsCollectedText = *coinsText;
        hud->gemsCollectedText = *gemsText;
        hud->infCollectedText = *infText;
        Animator& animator = hudObject.addComponent<Animator>();
        animator.addState("HudTitle", std::make_shared<AnimationClip>("HudTitle", 0.1f));
        animator.addState("HudShop", std::make_shared<AnimationClip>("HudShop", 0.1f));
        // With this transition in place, a HUD that raised toShop would leave HudTitle, which the
        // first test would notice.
        animator.addAnyStateTransition("HudShop", "toShop");
        hud->hudAnimator = animator;

        SceneObject& popoverObject = object("Popover");
        popover = &popoverObject.addComponent<ShopPopover>();
        popover->boxText = object("Box", &popoverObject).addComponent<Text>();
        popover->quantityText = object("Quantity", &popoverObject).addComponent<Text>();
        popover->supportEmail = "help@example.com";
        popover->translations = &engine().owned<Translations>();

        SceneObject& desk = object("Shop Manager");
        manager = &desk.addComponent<ShopSceneManager>();
        player = &desk.addComponent<AdPlayer>();
        manager->profile = &profile;
        player->profile = &profile;
        manager->hud = *hud;
        manager->shopPopover = *popover;
        manager->errorItem = offer("Error", ShopItemTypes::coins, CurrencyTypes::coins, 0, 0);
        // Replaces the name that offer() put there. After a refused sale the box is expected to
        // hold genericErrorText().
        manager->errorItem->itemDescription = "error";
        manager->adPlayer = *player;
        // Manager and player refer to each other, so both are created before either is wired.
        player->shopSceneManager = *manager;
        player->adverts = &ads;
        player->roster = &engine().owned<CatRoster>();
    }
    std::string box() { return popover->boxText->text(); }

    // Must stay declared before profile, which is built from *store: members are initialised in
    // declaration order and destroyed in reverse.
    std::unique_ptr<SettingsStore> store = SettingsStore::openInMemory();
    PlayerProfileData profile{*store};
    ScriptedAdService ads;
    Hud* hud = nullptr;
    Text* coinsText = nullptr;
    Text* gemsText = nullptr;
    Text* infText = nullptr;
    ShopPopover* popover = nullptr;
    ShopSceneManager* manager = nullptr;
    AdPlayer* player = nullptr;
};

TEST_F(ShopBehavioursTest, OutsideTheShopTheHudKeepsItsLayoutAndThePopoverHides) {
    step();
    EXPECT_EQ(hud->hudAnimator->currentStateName(), "HudTitle");
    EXPECT_FALSE(popover->isShown());
}

TEST_F(ShopBehavioursTest, PairsTheShopCannotHandle) {
    step();
    // One of the four goods with a payment it does not take: a warning and the error.
    manager->onSaleButtonPressed(offer("LivesForGems", ShopItemTypes::lives, CurrencyTypes::gems, 5, 3));
    EXPECT_TRUE(log().has(LogLevel::Warning, "cannot spend gems on lives"));
    EXPECT_TRUE(popover->isShown());
    EXPECT_EQ(box(), ShopPopover::genericErrorText(engine().owned<Translations>(), "help@example.com"));
    // Goods outside the four: a warning and nothing else.
    popover->sceneObject().setActive(false);
    manager->onSaleButtonPressed(offer("Odd", static_cast<ShopItemTypes>(9), CurrencyTypes::coins, 5, 3));
    EXPECT_TRUE(log().has(LogLevel::Warning, "cannot buy 9 in shop yet"));
    EXPECT_FALSE(popover->isShown());
}

TEST_F(ShopBehavioursTest, FreeCoinsAlwaysSucceed) {
    step();
    manager->onSaleButtonPressed(offer("FreeCoins", ShopItemTypes::coins, CurrencyTypes::free, 0, 50));
    EXPECT_EQ(profile.totalCoins(), 50);
    EXPECT_EQ(box(), "FreeCoins");
    EXPECT_EQ(popover->quantityText->text(), "50");
    // No step lies between the sale and this check, so the HUD's count has to change within the
    // sale itself.
    EXPECT_EQ(coinsText->text(), "50");
}

TEST_F(ShopBehavioursTest, AnInfAdvertGrantsNothingAndShowsNothing) {
    step();
    // The placement is made ready before the request, so a missing grant below cannot be put down
    // to a missing advert.
    ads.setReady("rewardedVideo", true);
    player->ShowRewardedAd(offer("InfForAd", ShopItemTypes::infCoins, CurrencyTypes::ads, -1, 1));
    step();
    EXPECT_TRUE(log().has(LogLevel::Warning, "no reward set for infCoins item type"));
    EXPECT_EQ(profile.totalInf(), 0);
    EXPECT_FALSE(popover->isShown());
}

// One advert at a time: a second request before the first one's answer would have the
// two answers grant the second offer twice.
TEST_F(ShopBehavioursTest, ASecondRequestBeforeTheFirstResultIsIgnored) {
    step();
    ads.setReady("rewardedVideo", true);
    player->ShowRewardedAd(offer("GemsForAd", ShopItemTypes::gems, CurrencyTypes::ads, -1, 2));
    player->ShowRewardedAd(offer("CoinsForAd", ShopItemTypes::coins, CurrencyTypes::ads, -1, 100));
    // The advert stays open until the step below delivers its answer; that is the window in which
    // the second request is ignored.
    EXPECT_TRUE(player->advertOpen());
    step();
    EXPECT_EQ(ads.shown().size(), 1u);
    // Had the second offer replaced the first, two answers would have granted 2 x 100 = 200 coins
    // and no gems.
    EXPECT_EQ(profile.totalCoins(), 0);
    EXPECT_EQ(profile.totalGems(), 2);
    EXPECT_FALSE(player->advertOpen());
    // Answered, the next request shows its advert.
    player->ShowRewardedAd(offer("CoinsForAd", ShopItemTypes::coins, CurrencyTypes::ads, -1, 100));
    step();
    EXPECT_EQ(profile.totalCoins(), 100);
}

TEST_F(ShopBehavioursTest, TheCoinDoublerGrantsTheLastGamesCoins) {
    step();
    // The quantity starts at 0, so the 40 expected later can only come from setDoubleQuantity().
    // The display holds this same item, so the change is visible through this pointer.
    auto doubling = offer("DoubleCoins", ShopItemTypes::coins, CurrencyTypes::ads, -1, 0);
    SceneObject& display = object("Doubler");
    // A pointer, because the component is made inside the block whose end closes the creation
    // call, yet is used after it.
    CoinDoublerAd* made = nullptr;
    {
        // Wired before it awakes, as the scene builder does.
        Engine::CreationCall building(engine());
        ShopItemRef& ref = display.addComponent<ShopItemRef>();
        ref.shopItem = doubling;
        made = &display.addComponent<CoinDoublerAd>();
        made->state = &state();
        made->shopItemRef = ref;
    }
    CoinDoublerAd& doubler = *made;
    // Set before setDoubleQuantity(), which takes its amount from here.
    state().coinsCollected = 40;
    doubler.setDoubleQuantity();
    EXPECT_EQ(doubler.coinsToDouble, 40);
    EXPECT_EQ(doubling->quantityForSale, 40);
    ads.setReady("rewardedVideo", true);
    player->ShowRewardedAd(doubling);
    step();
    // Only the advert's 40 coins are in the profile: the game's own 40 were never added to it, so
    // the total is 40 and not 80.
    EXPECT_EQ(profile.totalCoins(), 40);
}

TEST_F(ShopBehavioursTest, ABuyButtonSellsTheOfferOfItsDisplay) {
    auto gems = offer("GemsSmall", ShopItemTypes::gems, CurrencyTypes::coins, 300, 2);
    SceneObject& card = object("Offer");
    // The offer sits on the card, not on the button, so the click behaviour has to find it through
    // its parent.
    card.addComponent<ShopItemRef>().shopItem = gems;
    SceneObject& buy = object("Buy", &card);
    Button& button = buy.addComponent<Button>();
    buttonClickBehaviour& click = buy.addComponent<buttonClickBehaviour>();
    click.shopSceneManager = *manager;
    SceneObject& plain = object("Gem Button", &card);
    Button& gemButton = plain.addComponent<Button>();
    plain.addComponent<buttonClickBehaviour>().buttonType = buttonClickBehaviour::ButtonType::gem;
    // The buttons get their actions during this step, so everything above must be wired first.
    step();
    EXPECT_TRUE(log().has(LogLevel::Info, "shop item GemsSmall"));
    EXPECT_TRUE(gemButton.onClick().empty()) << "gem and inf buttons get no action";
    // Exactly the price of 300, the smallest balance that can pay for the offer. It goes into the
    // store after the start, so the sale has to see the current value.
    store->setInt(PlayerProfileData::totalCoinsKey, 300);
    button.onClick().invoke();
    EXPECT_EQ(profile.totalGems(), 2);
    EXPECT_TRUE(log().has(LogLevel::Info, "attempt to buy GemsSmall"));
}

TEST_F(ShopBehavioursTest, OfferDisplayTexts) {
    EXPECT_EQ(ShopItemRef::getPrice(engine().owned<Translations>(), 0), "Free");
    EXPECT_EQ(ShopItemRef::getPrice(engine().owned<Translations>(), -1), "Watch Ad");
    EXPECT_EQ(ShopItemRef::getPrice(engine().owned<Translations>(), 1200), "1200");
    ShopItemRef& ref = object("Display").addComponent<ShopItemRef>();
    // The cast makes a currency that has no sprite: the result is null with a warning, and the
    // number stands in for the name.
    EXPECT_EQ(ref.getCurrencySprite(static_cast<CurrencyTypes>(7)), nullptr);
    EXPECT_TRUE(log().has(LogLevel::Warning, "no sprite found for 7"));
}

} // namespace
} // namespace jp
