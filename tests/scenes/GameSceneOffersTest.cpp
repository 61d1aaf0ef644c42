#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "core/GameController.h"
#include "effects/ButtonPressEffect.h"
#include "platform/adverts/AdService.h"
#include "platform/base/Clock.h"
#include "platform/ui/Image.h"
#include "platform/scene/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/adverts/ScriptedAdService.h"
#include "platform/ui/Text.h"
#include "profile/PlayerProfileData.h"
#include "scenes/GameSceneFixture.h"
#include "scenes/ShopScene.h"
#include "shop/AdPlayer.h"
#include "shop/GameOverBar.h"
#include "shop/GameOverBarsManager.h"
#include "economy/ShopCatalogue.h"
#include "economy/ShopItem.h"
#include "shop/ShopPopover.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

constexpr DateTime christmasEve{2026, 12, 24, 7, 0, 0};
constexpr const char* barNames[] = {"FreeCoins Bar", "AdDoubleCoins Bar", "ShopLink Bar", "SpecialOffer Bar",
                                    "ExtraLives Bar"};

// The real main scene with a scripted advertising service and the player's clock pinned
// at 07:00 on Christmas Eve, playing tabby (a cat with lives that count).
class GameSceneOffersTest : public test::GameSceneFixture, public ::testing::Test {
protected:
    GameSceneOffersTest() {
        useAdverts(ads);
        Clock::setNowForTesting(christmasEve);
        store().setString("tutorialCompleted", "true");
    }
    ~GameSceneOffersTest() override {
        Clock::setNowForTesting(std::nullopt);
    }

    bool openWithTabby(int lives) {
        if (!open() || !chooseCat("tabby")) return false;
        profile().setLivesLeft(catRecord("tabby"), lives);
        return true;
    }
    // A game that collects `coins` and ends on the bottom jaw, stepped until the
    // game-over screen has come in; the profile then holds `totalAfter` coins.
    void gameOver(int coins, int totalAfter) {
        store().setInt(PlayerProfileData::totalCoinsKey, totalAfter - coins);
        startHoveringGame(false);
        state().coinsCollected = coins;
        state().ySpeedIncrement = 6.0f;
        ASSERT_TRUE(stepUntil([this] { return screen() == "GameOver"; }, 600));
        step(40); // the screen has slid in and stands still
    }
    void moveClock(int64_t seconds) { Clock::setNowForTesting(Clock::now().addSeconds(seconds)); }
    GameOverBarsManager& bars() { return component<GameOverBarsManager>("Offer Bars"); }
    // The names of the chosen bars, in order.
    std::vector<std::string> chosen() {
        std::vector<std::string> names;
        for (const auto& bar : bars().chosenBars) names.push_back(bar->sceneObject().name());
        return names;
    }
    float barY(const char* name) { return find(name).transform().localPosition().y; }
    // Set at (0, 9999) in the world when the bars were chosen; it has slid in with the
    // screen since.
    bool outOfView(const char* name) { return find(name).transform().position().y > 9000.0f; }
    std::string text(const char* object, const char* child) {
        return find(object).findChild(child)->getComponent<Text>()->text();
    }
    bool buttonShown(const std::string& type) { return find(type + " Button").activeSelf(); }
    std::string popoverText() { return component<Text>("Popover Text").text(); }
    bool popoverShown() { return component<ShopPopover>("Shop Popover").isShown(); }
    // The reward's picture beside its amount; nullptr when none is drawn.
    const Sprite* popoverPicture() {
        const Image& picture = component<Image>("Popover Picture");
        return picture.sceneObject().activeInHierarchy() ? picture.sprite().get() : nullptr;
    }
    const Sprite* coinPicture() { return component<ShopPopover>("Shop Popover").coinSpr.get(); }
    int coins() { return profile().totalCoins(); }
    // Once it has popped up: OK, and stepped until it has slid away.
    void closePopover() {
        step(20);
        press("Popover Close Button");
        step(30);
        EXPECT_FALSE(popoverShown());
    }

    ScriptedAdService ads;
};

TEST_F(GameSceneOffersTest, EachBarShowsByItsRuleAtItsThreshold) {
    struct Case {
        const char* name;
        int coinsCollected;
        int totalCoins;
        int livesAfter;
        bool advertReady;
        const char* expected; // the bar of the case's rule, or "" when none shows
    };
    const std::vector<Case> table = {
        {"31 coins and an advert double", 31, 40, 6, true, "AdDoubleCoins Bar"},
        {"30 coins do not", 30, 40, 6, true, ""},
        {"no advert, no doubling", 31, 40, 6, false, ""},
        {"100 coins link the shop", 0, 100, 6, false, "ShopLink Bar"},
        {"99 do not", 0, 99, 6, false, ""},
        {"5 lives get more", 0, 0, 5, false, "ExtraLives Bar"},
        {"6 do not", 0, 0, 6, false, ""},
    };
    ASSERT_TRUE(openWithTabby(7));
    // The gift is claimed for the whole test.
    store().setString(PlayerProfileData::nextShowTimeKey, "2027-01-01 00:00:00");
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        profile().setLivesLeft(catRecord("tabby"), c.livesAfter + 1);
        ads.setReady(AdPlayer::placement, c.advertReady);
        log().clear();
        gameOver(c.coinsCollected, c.totalCoins);
        ASSERT_EQ(catRecord("tabby").livesLeft, c.livesAfter);
        const std::vector<std::string> shown = chosen();
        if (*c.expected) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0], c.expected);
            EXPECT_FLOAT_EQ(barY(c.expected), -400.0f);
        } else {
            EXPECT_TRUE(shown.empty());
        }
        // Readiness is asked only when the game's coins are worth doubling.
        EXPECT_EQ(log().contains(LogLevel::Info, "rewarded video is not ready"),
                  c.coinsCollected > 30 && !c.advertReady);
        EXPECT_TRUE(log().has(LogLevel::Info, "Bar removed from pool: SpecialOffer"));
        press("Play Again Button");
        ASSERT_TRUE(state().gameOn);
    }
}

TEST_F(GameSceneOffersTest, TheSpecialOfferShowsInAboutSixGamesOfTenFrom500CoinsAndNeverBelow) {
    ASSERT_TRUE(openWithTabby(9));
    store().setString(PlayerProfileData::nextShowTimeKey, "2027-01-01 00:00:00");
    GameOverBar& special = component<GameOverBar>("SpecialOffer Bar");
    int shown = 0;
    store().setInt(PlayerProfileData::totalCoinsKey, 500);
    for (int i = 0; i < 400; ++i) shown += special.selectBarForView() ? 1 : 0;
    EXPECT_GT(shown, 200);
    EXPECT_LT(shown, 280);
    store().setInt(PlayerProfileData::totalCoinsKey, 499);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(special.selectBarForView());
}

TEST_F(GameSceneOffersTest, OfFourQualifyingBarsTheFirstThreeStackUpAndTheFourthWaitsOutOfView) {
    ASSERT_TRUE(openWithTabby(6));
    moveClock(60); // the gift is due: its first show time was 5 seconds after set-up
    ads.setReady(AdPlayer::placement, true);
    Random::seed(1); // a seed whose special-offer draw shows it too
    gameOver(40, 600);
    const std::vector<std::string> shown = chosen();
    ASSERT_EQ(shown, (std::vector<std::string>{"FreeCoins Bar", "AdDoubleCoins Bar", "ShopLink Bar"}));
    EXPECT_FLOAT_EQ(barY("FreeCoins Bar"), -400.0f);
    EXPECT_FLOAT_EQ(barY("AdDoubleCoins Bar"), -335.0f);
    EXPECT_FLOAT_EQ(barY("ShopLink Bar"), -270.0f);
    EXPECT_FLOAT_EQ(find("ShopLink Bar").transform().localPosition().x, 0.0f);
    // Every bar was asked, also once three were chosen; the rest wait far off.
    EXPECT_TRUE(log().has(LogLevel::Info, "ADDING: ExtraLives"));
    EXPECT_TRUE(outOfView("ExtraLives Bar"));
    EXPECT_TRUE(outOfView("SpecialOffer Bar"));
    // The texts: the offer's title, the price or "Free" / "Watch" on the button.
    EXPECT_EQ(text("FreeCoins Bar", "Bar Title"), "Free coins");
    EXPECT_EQ(text("FreeCoins Button", "Label"), "Free");
    EXPECT_EQ(text("AdDoubleCoins Button", "Label"), "Watch");
    EXPECT_EQ(text("ShopLink Button", "Label"), "300");
    EXPECT_EQ(text("ShopLink Bar", "Bar Line"), "600 coins make 4 gems");
    EXPECT_EQ(component<Text>("Lives Left").text(), "5 lives left for Tabby");
    // Every bar's button sinks when pressed, like every other button of the game.
    for (const char* type : {"FreeCoins", "AdDoubleCoins", "ShopLink", "SpecialOffer", "ExtraLives"}) {
        EXPECT_NE(find(std::string(type) + " Button").getComponent<ButtonPressEffect>(), nullptr) << type;
    }

    // No bar qualifies: every one is out of view.
    press("Play Again Button");
    store().setString(PlayerProfileData::nextShowTimeKey, "2027-01-01 00:00:00");
    ads.setReady(AdPlayer::placement, false);
    profile().setLivesLeft(catRecord("tabby"), 9);
    gameOver(0, 0);
    EXPECT_TRUE(chosen().empty());
    for (const char* name : barNames) EXPECT_TRUE(outOfView(name)) << name;
}

// The shop link's line promises what the shop's own offers give: the pouch (300 coins,
// 2 gems) and the chest (1200 coins, 10 gems).
TEST_F(GameSceneOffersTest, TheShopLinksLineTellsWhatTheShopsOffersMakeOfTheCoins) {
    const std::vector<std::pair<int, const char*>> table = {
        {100, "200 more coins: 2 gems"},  {123, "177 more coins: 2 gems"},   {299, "1 more coin: 2 gems"},
        {300, "300 coins make 2 gems"},   {899, "899 coins make 4 gems"},    {1200, "1200 coins make 10 gems"},
        {1500, "1500 coins make 12 gems"},
    };
    ASSERT_TRUE(openWithTabby(9));
    store().setString(PlayerProfileData::nextShowTimeKey, "2027-01-01 00:00:00");
    for (const auto& [total, line] : table) {
        SCOPED_TRACE(total);
        profile().setLivesLeft(catRecord("tabby"), 9);
        gameOver(0, total);
        ASSERT_EQ(chosen().front(), "ShopLink Bar");
        EXPECT_EQ(text("ShopLink Bar", "Bar Line"), line);
        press("Play Again Button");
    }
}

TEST_F(GameSceneOffersTest, TheFreeCoinsFollowTheStoredTimeAndAClaimSendsThemAwayForItsHours) {
    ASSERT_TRUE(open());
    // The first set-up ever wrote now + 5 s when the scene was built, and saved it.
    EXPECT_EQ(store().getString(PlayerProfileData::nextShowTimeKey), "2026-12-24 07:00:05");
    EXPECT_FALSE(store().hasUnsavedChanges());
    ASSERT_TRUE(chooseCat("tabby"));
    profile().setLivesLeft(catRecord("tabby"), 9);
    moveClock(5); // exactly the show time: not strictly later, not yet due
    gameOver(0, 0);
    EXPECT_TRUE(chosen().empty());

    press("Play Again Button");
    moveClock(5);
    gameOver(0, 0);
    ASSERT_EQ(chosen(), std::vector<std::string>{"FreeCoins Bar"});
    press("FreeCoins Button");
    EXPECT_EQ(coins(), 50);
    EXPECT_TRUE(popoverShown());
    EXPECT_EQ(popoverText(), "Free coins");
    ASSERT_NE(coinPicture(), nullptr);
    EXPECT_EQ(popoverPicture(), coinPicture()) << "the gift's amount stands beside the coin";
    EXPECT_FALSE(buttonShown("FreeCoins")); // claimed: once per game over
    EXPECT_EQ(store().getString(PlayerProfileData::nextShowTimeKey), "2026-12-24 11:00:10");
    // Enter with the popover up closes it, as its OK does, and starts no game under it.
    step(20);
    pressEnter();
    step(30);
    EXPECT_FALSE(popoverShown());
    EXPECT_FALSE(state().gameOn);
    EXPECT_EQ(screen(), "GameOver");

    // Away for the claim's four hours, to the second.
    for (const auto& [later, due] : std::vector<std::pair<int64_t, bool>>{{3 * 3600, false}, {3599, false},
                                                                         {1, false}, {1, true}}) {
        SCOPED_TRACE(Clock::now().addSeconds(later).format());
        if (popoverShown()) closePopover();
        profile().setLivesLeft(catRecord("tabby"), 9);
        press("Play Again Button");
        moveClock(later);
        gameOver(0, coins());
        EXPECT_EQ(!chosen().empty(), due);
    }
    EXPECT_TRUE(buttonShown("FreeCoins")); // a new game over shows the button again
}

TEST_F(GameSceneOffersTest, ADamagedStoredTimeCountsAsDueWithOneWarningAndTheNextClaimMendsIt) {
    ASSERT_TRUE(openWithTabby(9));
    // Written under another form (another locale, a hand edit): not a time the game reads.
    store().setString(PlayerProfileData::nextShowTimeKey, "24/12/2026 07:00");
    log().clear();
    gameOver(0, 0);
    ASSERT_EQ(chosen(), std::vector<std::string>{"FreeCoins Bar"});
    press("Play Again Button");
    gameOver(0, 0);
    ASSERT_EQ(chosen(), std::vector<std::string>{"FreeCoins Bar"});
    size_t warnings = 0;
    for (const auto& line : log().lines()) {
        if (line.level == LogLevel::Warning && line.text.find("nextShowTime") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1u);

    press("FreeCoins Button");
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(store().getString(PlayerProfileData::nextShowTimeKey), "2026-12-24 11:00:00");
    closePopover();
    press("Play Again Button");
    gameOver(0, coins());
    EXPECT_TRUE(chosen().empty());
}

TEST_F(GameSceneOffersTest, TheKeysReachTheChosenBarsButtonsFromTheTopDownAndPassTheOthersBy) {
    ASSERT_TRUE(openWithTabby(9));
    moveClock(60);
    gameOver(0, 150); // the gift and the shop link
    ASSERT_EQ(chosen(), (std::vector<std::string>{"FreeCoins Bar", "ShopLink Bar"}));
    const auto focused = [this] {
        std::vector<std::string> shown;
        for (const char* b : {"Play Again Button", "Back To Title Button", "FreeCoins Button", "AdDoubleCoins Button",
                              "ShopLink Button", "SpecialOffer Button", "ExtraLives Button"}) {
            if (find(b).findChild("Focus")->activeInHierarchy()) shown.push_back(b);
        }
        return shown;
    };
    const auto hit = [this](Key key) {
        pressKey(key);
        step(2);
    };
    EXPECT_EQ(focused(), std::vector<std::string>{"Play Again Button"});
    hit(Key::Down);
    hit(Key::Down);
    EXPECT_EQ(focused(), std::vector<std::string>{"ShopLink Button"}); // the upper bar
    hit(Key::Down);
    EXPECT_EQ(focused(), std::vector<std::string>{"FreeCoins Button"});
    hit(Key::Return);
    EXPECT_EQ(coins(), 200);
    EXPECT_TRUE(popoverShown());
    // With the popover up, Esc closes it and leaves the screen as it is.
    step(20);
    hit(Key::Escape);
    step(30);
    EXPECT_FALSE(popoverShown());
    EXPECT_EQ(screen(), "GameOver");
    hit(Key::Down); // the claimed gift's button has gone: round to play again
    EXPECT_EQ(focused(), std::vector<std::string>{"Play Again Button"});
}

TEST_F(GameSceneOffersTest, WatchingTheDoublingAdvertGivesTheLastGamesCoinsAgain) {
    ASSERT_TRUE(openWithTabby(9));
    store().setString(PlayerProfileData::nextShowTimeKey, "2027-01-01 00:00:00");
    ads.setReady(AdPlayer::placement, true);
    for (const int collected : {40, 35}) {
        SCOPED_TRACE(collected);
        gameOver(collected, collected);
        ASSERT_EQ(chosen(), std::vector<std::string>{"AdDoubleCoins Bar"});
        ads.queueResult(ShowResult::Finished);
        press("AdDoubleCoins Button");
        EXPECT_FALSE(buttonShown("AdDoubleCoins"));
        step(2); // the advert's result comes in a later frame
        EXPECT_EQ(coins(), 2 * collected);
        EXPECT_EQ(Engine::current().owned<ShopCatalogue>().coinDoubler()->quantityForSale, collected);
        EXPECT_TRUE(popoverShown());
        EXPECT_EQ(popoverText(), "Double your coins");
        EXPECT_EQ(component<Text>("Popover Quantity").text(), std::to_string(collected));
        EXPECT_EQ(popoverPicture(), coinPicture());
        closePopover();
        press("Play Again Button");
    }
    EXPECT_EQ(ads.shown().size(), 2u);
}

TEST_F(GameSceneOffersTest, ASkippedDoublingAdvertGivesNothingAndSaysSo) {
    ASSERT_TRUE(openWithTabby(9));
    store().setString(PlayerProfileData::nextShowTimeKey, "2027-01-01 00:00:00");
    ads.setReady(AdPlayer::placement, true);
    gameOver(40, 40);
    ads.queueResult(ShowResult::Skipped);
    press("AdDoubleCoins Button");
    step(2);
    EXPECT_EQ(coins(), 40);
    EXPECT_EQ(popoverText(), "The ad was skipped before reaching the end.");
    EXPECT_EQ(popoverPicture(), nullptr) << "nothing was given: no coin beside the message";
}

// A frame's input acts once: the press that opens an advert or a popover takes the
// frame's other presses away, and no game starts or runs under an advert.
TEST_F(GameSceneOffersTest, APressThatOpensAnAdvertOrAPopoverTakesTheFramesOtherPresses) {
    struct Case {
        const char* name;
        const char* button;  // the bar's button the finger clicks
        bool enterWithRelease; // Enter in the frame of the click (else in the frame the finger went down)
        bool enterNextFrame;   // Enter again in the frame after the click, before the advert's answer
    };
    const std::vector<Case> table = {
        {"Enter with the doubling click", "AdDoubleCoins Button", true, false},
        {"Enter while the doubling advert answers", "AdDoubleCoins Button", false, true},
        {"Enter as the finger goes down on the doubling bar", "AdDoubleCoins Button", false, false},
        {"Enter with the extra lives click", "ExtraLives Button", true, false},
        {"Enter with the free coins click", "FreeCoins Button", true, false},
    };
    ASSERT_TRUE(openWithTabby(5));
    ads.setReady(AdPlayer::placement, true);
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        moveClock(5 * 3600); // the gift is due again
        profile().setLivesLeft(catRecord("tabby"), 5);
        gameOver(40, 100);
        const int lives = catRecord("tabby").livesLeft;
        ASSERT_EQ(lives, 4);
        const size_t advertsBefore = ads.shown().size();
        const Vector2 at = component<RectTransform>(c.button).screenRect().centre();
        const bool enterFirst = !c.enterWithRelease && !c.enterNextFrame;
        touchDown(at.x, at.y);
        if (enterFirst) pressKey(Key::Return);
        step();
        touchUp(at.x, at.y);
        if (c.enterWithRelease) pressKey(Key::Return);
        step();
        if (c.enterNextFrame) pressKey(Key::Return);
        step(3);
        if (enterFirst) {
            // Enter came first and started the game: the bar's button, on a screen that
            // has gone, opens nothing over it.
            EXPECT_TRUE(state().gameOn);
            EXPECT_EQ(ads.shown().size(), advertsBefore);
            EXPECT_FALSE(popoverShown());
            EXPECT_EQ(coins(), 100);
            continue;
        }
        // The click came first: no game starts under its advert or its popover, and the
        // cat keeps the lives of the game that ended.
        EXPECT_FALSE(state().gameOn);
        EXPECT_EQ(screen(), "GameOver");
        // Up until the player closes it: Enter did not close it as it opened.
        step(30);
        EXPECT_TRUE(popoverShown());
        const std::string button = c.button;
        if (button == "AdDoubleCoins Button") {
            EXPECT_EQ(coins(), 140);
            EXPECT_EQ(popoverText(), "Double your coins");
            EXPECT_EQ(component<Text>("Popover Quantity").text(), "40");
        }
        EXPECT_EQ(catRecord("tabby").livesLeft, button == "ExtraLives Button" ? lives + 3 : lives);
        if (button == "FreeCoins Button") {
            EXPECT_EQ(coins(), 150);
        }
        closePopover();
        press("Play Again Button");
        ASSERT_TRUE(state().gameOn);
    }
}

TEST_F(GameSceneOffersTest, OfTwoAdvertBarsClickedInOneFrameOnlyTheFirstActs) {
    ASSERT_TRUE(openWithTabby(5));
    store().setString(PlayerProfileData::nextShowTimeKey, "2027-01-01 00:00:00");
    ads.setReady(AdPlayer::placement, true);
    gameOver(40, 100);
    ASSERT_EQ(chosen(), (std::vector<std::string>{"AdDoubleCoins Bar", "ShopLink Bar", "ExtraLives Bar"}));
    const Vector2 doubling = component<RectTransform>("AdDoubleCoins Button").screenRect().centre();
    const Vector2 lives = component<RectTransform>("ExtraLives Button").screenRect().centre();
    touchDown(doubling.x, doubling.y, 0);
    touchDown(lives.x, lives.y, 1);
    step();
    touchUp(doubling.x, doubling.y, 0);
    touchUp(lives.x, lives.y, 1);
    step(3);
    // One advert, for the first of the two; the other press was taken by it.
    ASSERT_EQ(ads.shown().size(), 1u);
    const bool doubled = !buttonShown("AdDoubleCoins");
    EXPECT_NE(doubled, !buttonShown("ExtraLives"));
    EXPECT_EQ(coins(), doubled ? 140 : 100);
    EXPECT_EQ(catRecord("tabby").livesLeft, doubled ? 4 : 7);
}

TEST_F(GameSceneOffersTest, TheOtherBarsSellTheirOffersOrLeadToTheShop) {
    ASSERT_TRUE(openWithTabby(3));
    store().setString(PlayerProfileData::nextShowTimeKey, "2027-01-01 00:00:00");
    ads.setReady(AdPlayer::placement, true);
    Random::seed(1);
    gameOver(0, 600);
    ASSERT_EQ(chosen(), (std::vector<std::string>{"ShopLink Bar", "SpecialOffer Bar", "ExtraLives Bar"}));

    // Extra lives for an advert, kept with the cat's record.
    ads.queueResult(ShowResult::Finished);
    press("ExtraLives Button");
    step(2);
    EXPECT_EQ(catRecord("tabby").livesLeft, 2 + 3);
    EXPECT_NE(store().getString(PlayerProfileData::catLivesKey).find("tabby:5"), std::string::npos);
    EXPECT_EQ(component<Text>("Lives Left").text(), "2 lives left for Tabby");
    closePopover();
    // Once the purchase is seen and closed, the panel shows the lives the cat has now.
    EXPECT_EQ(component<Text>("Lives Left").text(), "5 lives left for Tabby");
    // The special offer: five gems for 500 coins.
    press("SpecialOffer Button");
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(profile().totalGems(), 5);
    closePopover();
    // The shop link leaves for the shop.
    ShopScene::registerScene(services());
    press("ShopLink Button");
    step(2);
    EXPECT_EQ(engine().scene().name(), "ShopScene");
}

// The pad's east button is the back key there too: with the popover up it closes the
// popover and leaves the game-over screen as it is.
TEST_F(GameSceneOffersTest, ThePadsEastButtonClosesAGameOverPopoverFirst) {
    ASSERT_TRUE(openWithTabby(9));
    moveClock(60);
    gameOver(0, 0);
    ASSERT_EQ(chosen(), std::vector<std::string>{"FreeCoins Bar"});
    press("FreeCoins Button");
    ASSERT_TRUE(popoverShown());
    step(20);
    pressKey(Key::PadEast);
    step(30);
    EXPECT_FALSE(popoverShown());
    EXPECT_EQ(screen(), "GameOver");
    pressKey(Key::PadEast);
    step(2);
    EXPECT_EQ(screen(), "Title") << "then back to the title";
}

// The catalogue says when each bar shows and how long the gift waits; moved there, the
// bars of the scene built on it follow.
TEST_F(GameSceneOffersTest, TheBarsThresholdsAndTheGiftsWaitAreTheCataloguesOwn) {
    ASSERT_TRUE(open());
    nlohmann::json shop =
        nlohmann::json::parse(std::ifstream(std::filesystem::path(JETPURR_CONTENT_DIR) / "shop.json"));
    shop["gameOverBarRules"] = {{"doubleCoinsAbove", 10}, {"shopLinkCoins", 60},   {"specialOfferCoins", 40},
                                {"specialOfferDraw", 0},  {"extraLivesBelow", 3}, {"freeCoinsWaitHours", 1}};
    test::TempFolder folder;
    std::ofstream(folder.path() / "shop.json") << shop.dump(2);
    ASSERT_EQ(services().catalogue.load(folder.path(), &services().roster), std::vector<std::string>{});
    ASSERT_TRUE(chooseCat("tabby")); // the scene built again on this catalogue
    profile().setLivesLeft(catRecord("tabby"), 9);

    // The gift, due since its first set-up, is claimed and stays away one hour.
    moveClock(10);
    gameOver(0, 0);
    ASSERT_EQ(chosen(), std::vector<std::string>{"FreeCoins Bar"});
    press("FreeCoins Button");
    EXPECT_EQ(store().getString(PlayerProfileData::nextShowTimeKey), "2026-12-24 08:00:10");
    closePopover();
    press("Play Again Button");

    struct Case {
        const char* name;
        int coinsCollected;
        int totalCoins;
        int livesAfter;
        bool advertReady;
        std::vector<std::string> expected;
    };
    const std::vector<Case> table = {
        {"11 coins and an advert double", 11, 20, 6, true, {"AdDoubleCoins Bar"}},
        {"10 do not", 10, 20, 6, true, {}},
        {"40 coins meet the special offer at any draw", 0, 40, 6, false, {"SpecialOffer Bar"}},
        {"39 do not", 0, 39, 6, false, {}},
        {"60 coins link the shop too", 0, 60, 6, false, {"ShopLink Bar", "SpecialOffer Bar"}},
        {"2 lives get more", 0, 0, 2, false, {"ExtraLives Bar"}},
        {"3 do not", 0, 0, 3, false, {}},
    };
    store().setString(PlayerProfileData::nextShowTimeKey, "2027-01-01 00:00:00");
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        profile().setLivesLeft(catRecord("tabby"), c.livesAfter + 1);
        ads.setReady(AdPlayer::placement, c.advertReady);
        gameOver(c.coinsCollected, c.totalCoins);
        ASSERT_EQ(catRecord("tabby").livesLeft, c.livesAfter);
        EXPECT_EQ(chosen(), c.expected);
        press("Play Again Button");
        ASSERT_TRUE(state().gameOn);
    }
    GameOverBar& special = component<GameOverBar>("SpecialOffer Bar");
    store().setInt(PlayerProfileData::totalCoinsKey, 40);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(special.selectBarForView());
}

} // namespace
} // namespace jp
