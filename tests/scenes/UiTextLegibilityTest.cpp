#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "catselect/CatSelectSceneManager.h"
#include "core/GameController.h"
#include "platform/adverts/AdService.h"
#include "platform/base/Clock.h"
#include "platform/adverts/HouseAdService.h"
#include "platform/input/Key.h"
#include "platform/adverts/ScriptedAdService.h"
#include "platform/ui/ScrollView.h"
#include "platform/content/Translations.h"
#include "profile/PlayerProfileData.h"
#include "scenes/CatSelectSceneFixture.h"
#include "scenes/ShopSceneFixture.h"
#include "scenes/TextLegibility.h"
#include "shop/GameOverBar.h"
#include "shop/GameOverBarsManager.h"
#include "shop/ShopPopover.h"
#include "economy/ShopCatalogue.h"

namespace jp {
namespace {

using test::TextLegibility;

// Each screen is walked in every language the game speaks.
std::vector<std::string> languageCodes() {
    std::vector<std::string> codes;
    for (const Translations::Language& language : Translations::languages) codes.emplace_back(language.code);
    return codes;
}

std::string languageName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

// Speaks the test's language from the first frame, as a profile that chose it does.
class InLanguage : public ::testing::WithParamInterface<std::string> {
protected:
    void speak(SettingsStore& store) {
        store.setString(PlayerProfileData::languageKey, GetParam());
        ASSERT_TRUE(Engine::current().owned<Translations>().setLanguage(GetParam()));
    }
    std::string in(const std::string& screen) const { return GetParam() + ": " + screen; }
};

// Every screen of the main scene and the cat selection, as a player reaches it, its
// texts measured in a 540 x 960 window. Plenty in the profile, so that the totals and
// prices show their longest figures and every offer bar can qualify.
class MainScreensTextTest : public test::CatSelectSceneFixture, public ::testing::Test, public InLanguage {
protected:
    MainScreensTextTest() {
        speak(store());
        useAdverts(ads);
        ads.setReady("rewardedVideo", true);
        Clock::setNowForTesting(DateTime{2026, 12, 24, 7, 0, 0});
    }
    ~MainScreensTextTest() override {
        Clock::setNowForTesting(std::nullopt);
    }

    void look(const std::string& screen) {
        for (std::string& fault : TextLegibility::faults(engine().scene(), in(screen))) faults.push_back(std::move(fault));
    }
    void hit(Key key, int frames = 30) {
        pressKey(key);
        step(frames);
    }
    // A game that takes `coins` and ends on the bottom jaw, looked at on its way when
    // `during` is named; the game over then stands.
    void gameOver(int coins, const std::string& during = "") {
        startHoveringGame(false);
        if (!during.empty()) {
            step(30);
            look(during);
        }
        state().coinsCollected = coins;
        state().ySpeedIncrement = 6.0f;
        ASSERT_TRUE(stepUntil([this] { return screen() == "GameOver"; }, 600));
        step(60);
    }

    ScriptedAdService ads;
    std::vector<std::string> faults;
};

TEST_P(MainScreensTextTest, EveryTextOfTheMainSceneIsLargeEnoughAndClearOfTheRest) {
    ASSERT_TRUE(open());
    step(40);
    look("title");
    hit(Key::Escape);
    look("quit question");
    hit(Key::Escape);
    press("Settings Button");
    step(10);
    look("settings");
    press("Settings About Button");
    step(2);
    look("about");
    ScrollView& about = *find("About Viewport").getComponent<ScrollView>();
    about.scrollTo(about.maxOffset());
    step();
    look("about, scrolled to its end");
    hit(Key::Escape);
    press("Reset Progress Button");
    step(10);
    look("reset question");
    hit(Key::Escape);
    hit(Key::Escape);

    // The first game, with its tutorial's prompt, and the pause over it.
    pressEnter();
    step(20);
    look("first game");
    hit(Key::Escape);
    look("pause");
    hit(Key::Escape);

    // Game overs until every offer bar has shown (the special offer is drawn by lot).
    store().setString("tutorialCompleted", "true");
    ASSERT_TRUE(chooseCat("tabby"));
    profile().setLivesLeft(catRecord("tabby"), 3);
    store().setInt(PlayerProfileData::totalCoinsKey, 12345);
    std::set<std::string> seen;
    for (int round = 0; round < 20 && seen.size() < 5; ++round) {
        Clock::setNowForTesting(Clock::now().addSeconds(24 * 3600));
        gameOver(round % 2 == 0 ? 999 : 0, round == 0 ? "game" : "");
        if (HasFatalFailure()) return;
        std::string shown;
        for (const auto& bar : component<GameOverBarsManager>("Offer Bars").chosenBars) {
            seen.insert(bar->sceneObject().name());
            shown += " " + bar->sceneObject().name();
        }
        look("game over with" + shown);
        hit(Key::Return, 10); // play again
    }
    EXPECT_EQ(seen.size(), 5u) << "not every offer bar came";

    // A bar's purchase and its popover.
    gameOver(999);
    press("ExtraLives Button");
    step(40);
    ASSERT_TRUE(component<ShopPopover>("Shop Popover").isShown());
    look("purchase popover");

    EXPECT_TRUE(faults.empty()) << TextLegibility::joined(faults);
}

TEST_P(MainScreensTextTest, EveryTextOfTheCatSelectionIsLargeEnoughAndClearOfTheRest) {
    store().setInt("totalGems", 54321);
    ASSERT_TRUE(openCatSelect());
    step(30);
    const size_t cats = Engine::current().owned<CatRoster>().cats().size();
    for (size_t i = 0; i < cats; ++i) {
        look("cat selection, cat " + std::to_string(i + 1));
        if (i + 1 < cats) {
            click("Next Button");
            settle();
        }
    }
    // The last cat is locked: its price asks first; too few inf sends to the shop.
    click("Gem Price Button");
    step(30);
    ASSERT_TRUE(find("Buy Question").activeInHierarchy());
    look("purchase question");
    hit(Key::Escape);
    click("Inf Price Button");
    step(30);
    ASSERT_TRUE(find("Shop Popover").activeInHierarchy());
    look("not enough popover");
    EXPECT_TRUE(faults.empty()) << TextLegibility::joined(faults);
}

INSTANTIATE_TEST_SUITE_P(Languages, MainScreensTextTest, ::testing::ValuesIn(languageCodes()), languageName);

class ShopTextTest : public test::ShopSceneFixture, public ::testing::Test, public InLanguage {
protected:
    ShopTextTest() { speak(store()); }
};

TEST_P(ShopTextTest, EveryTextOfTheShopIsLargeEnoughAndClearOfTheRest) {
    setTotals(12345, 54321, 9876);
    ASSERT_TRUE(open());
    step(10);
    std::vector<std::string> faults;
    const auto look = [&](const std::string& screen) {
        for (std::string& fault : TextLegibility::faults(engine().scene(), in(screen))) faults.push_back(std::move(fault));
    };
    ScrollView& list = *find("Offer List Viewport")->getComponent<ScrollView>();
    for (float offset = 0.0f;; offset += 400.0f) {
        list.scrollTo(offset);
        step();
        look("shop scrolled " + std::to_string(static_cast<int>(list.offset())));
        if (list.offset() >= list.maxOffset()) break;
    }
    list.scrollTo(0.0f);
    step();
    press("Buy GemsBig");
    step(30);
    ASSERT_TRUE(popoverShown());
    look("shop popover");
    EXPECT_TRUE(faults.empty()) << TextLegibility::joined(faults);
}

// The desktop's own adverts, each of the content's cards once, as the app sets them up.
TEST_P(ShopTextTest, EveryTextOfTheHouseAdvertsIsLargeEnoughAndClearOfTheRest) {
    ASSERT_TRUE(open());
    HouseAdService::Settings settings;
    for (const auto& advert : Engine::current().owned<ShopCatalogue>().houseAdverts()) {
        settings.cards.push_back({advert.tip, advert.picturePath});
    }
    settings.cardPicturePath = "shop/advert_card@1x";
    settings.closeButtonPath = "ui/button_round@1x";
    settings.coolDownSeconds = 0.5f;
    ASSERT_FALSE(settings.cards.empty());
    HouseAdService house(settings);
    useAdverts(house);
    std::vector<std::string> faults;
    step(40);
    for (size_t card = 0; card < settings.cards.size(); ++card) {
        press("Buy GemsForAd");
        step(10);
        ASSERT_NE(find("House Advert"), nullptr);
        for (std::string& fault : TextLegibility::faults(engine().scene(), in("house advert " + std::to_string(card + 1)))) {
            faults.push_back(std::move(fault));
        }
        pressKey(Key::Escape);
        step(30);
        press("Popover Close Button");
        step(40);
    }
    EXPECT_TRUE(faults.empty()) << TextLegibility::joined(faults);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopTextTest, ::testing::ValuesIn(languageCodes()), languageName);

} // namespace
} // namespace jp
