#include "scenes/GameSceneBuilder.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "cats/SpriteQuality.h"
#include "cats/catDisplayHomeScreen.h"
#include "core/GameController.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "player/livesLeftDisplay.h"
#include "scenes/GameServices.h"
#include "scenes/SceneWidgets.h"
#include "scenes/ShopSceneBuilder.h"
#include "shop/AdPlayer.h"
#include "shop/CoinDoublerAd.h"
#include "shop/GameOverBar.h"
#include "shop/GameOverBarAnimatorFunctions.h"
#include "shop/GameOverBarsManager.h"
#include "economy/GemsForCoins.h"
#include "economy/ShopCatalogue.h"
#include "economy/ShopItem.h"
#include "shop/ShopItemRef.h"
#include "shop/ShopPopover.h"
#include "shop/ShopSceneManager.h"
#include "economy/TimedOffer.h"
#include "shop/TurnCoinsIntoGemsBar.h"
#include "platform/content/Translations.h"
#include "state/GameState.h"

namespace jp {

namespace {

constexpr Colour cream = Colour::fromBytes(0xff, 0xf6, 0xd8);
constexpr Colour soft{1.0f, 1.0f, 1.0f, 0.75f};
// The bars' parent draws its units twice as large as the canvas's reference pixels, so
// the layout's 65-unit pitch stacks bars 130 pixels apart; its centre sits 150 pixels
// above the screen's, which puts the three places just below the game-over panel.
constexpr float barsScale = 2.0f;
constexpr Vector2 barsCentre{0.0f, 150.0f};
constexpr Vector2 barSize{470.0f, 58.0f};
// The line under the title reaches from beside the picture to the button.
constexpr float barButtonWidth = 112.0f;
constexpr float barLineWidth = barSize.x - 60.0f - 8.0f - barButtonWidth - 6.0f;

struct BarParts {
    GameOverBar& bar;
    Button& button;
    Text& explanation;
};

// One bar: its card, the offer's picture, title and a line under it, and the button
// with the price on the right (the pressed look of every button of the scenes).
BarParts bar(SceneObject& parent, GameState& state, PlayerProfileData& profile, GameOverBarType type,
             const std::shared_ptr<ShopItem>& offer) {
    SceneObject& object = SceneWidgets::child(parent, std::string(gameOverBarTypeName(type)) + " Bar", {0.5f, 0.5f},
                                              {0.0f, GameOverBarsManager::outOfViewY}, barSize);
    SceneWidgets::picture(object, "ui/offer_bar@1x");

    SceneObject& picture = SceneWidgets::child(object, "Bar Picture", {0.0f, 0.5f}, {10.0f, 0.0f}, {40.0f, 40.0f});
    Image& image = picture.addComponent<Image>();
    image.setPreserveAspect(true);
    image.setRaycastTarget(false);
    // Drawn small here: the plain variant of the offer's picture, not the shop's large one.
    if (offer && !offer->itemImagePath.empty()) {
        image.setSprite(SceneWidgets::sprite(SpriteQuality::baseName(offer->itemImagePath) + "@1x"));
    }

    SceneObject& title = SceneWidgets::child(object, "Bar Title", {0.0f, 0.5f}, {60.0f, 9.0f}, {250.0f, 30.0f});
    Text& titleText = SceneWidgets::words(title, "", 21, Colour::white(), true, HorizontalAlign::Left);
    SceneObject& line = SceneWidgets::child(object, "Bar Line", {0.0f, 0.5f}, {60.0f, -12.0f}, {barLineWidth, 24.0f});
    Text& lineText = SceneWidgets::words(line, "", 20, soft, false, HorizontalAlign::Left);
    if (offer) lineText.setSourceText(offer->itemExplanation);

    const bool paidInCoins = offer && offer->currencyTypeRequired == CurrencyTypes::coins;
    const char* icon = !offer ? "" : paidInCoins ? "ui/icon_coin@1x" : "";
    SceneObject& buttonObject =
        SceneWidgets::child(object, std::string(gameOverBarTypeName(type)) + " Button", {1.0f, 0.5f}, {-8.0f, 0.0f},
                            {barButtonWidth, 46.0f});
    Button& button = SceneWidgets::button(buttonObject, "ui/button@1x", "", 22, Colour::white(), icon);
    SceneWidgets::pressFeedback(button);

    GameOverBar& behaviour = object.addComponent<GameOverBar>();
    behaviour.state = &state;
    behaviour.profile = &profile;
    behaviour.gameOverBarType = type;
    behaviour.shopItem = offer;
    behaviour.offerText = titleText;
    behaviour.button = button;
    behaviour.buttonText = *buttonObject.findChild("Label")->getComponent<Text>();
    return {behaviour, button, lineText};
}

// A bar's button acts only on the game over it belongs to: a press that began there and
// comes up after a new game started (Enter, the pad) sells nothing over the game.
template <class Action>
void onPress(const GameState& state, Button& button, Action action) {
    button.onClick().add([&state, action] {
        if (!state.gameOn) action();
    });
}

// A press of the bar's button sells its offer through the scene's shop manager and
// takes the button away: each bar is claimed once per game over.
void sells(const GameState& state, const BarParts& parts, ShopSceneManager& manager) {
    const Ref<ShopSceneManager> desk(manager);
    const Ref<GameOverBar> bar(parts.bar);
    onPress(state, parts.button, [desk, bar] {
        if (!desk || !bar) return;
        desk->onSaleButtonPressed(bar->shopItem);
        bar->dismissBar();
    });
}

// "Lives Left" on the game-over panel, under its title.
livesLeftDisplay& livesText(SceneObject& panel, GameController& game, const Translations& translations) {
    SceneObject& object = SceneWidgets::child(panel, "Lives Left", {0.5f, 1.0f}, {0.0f, -195.0f}, {820.0f, 64.0f});
    livesLeftDisplay& display = object.addComponent<livesLeftDisplay>();
    display.state = game.state;
    display.translations = &translations;
    display.text = SceneWidgets::words(object, "", 44, cream, false);
    return display;
}

} // namespace

GameSceneBuilder::Offers GameSceneBuilder::offers(SceneObject& screens, GameController& game,
                                                  const GameServices& services) {
    SceneObject& over = *screens.findChild("Main UI/Game Over Screen");
    const ShopCatalogue& catalogue = services.catalogue;
    GameState& state = *game.state;

    // The parent of the bars carries the scene's shop manager and advert player, the
    // ones every bar finds above itself.
    SceneObject& barsObject = SceneWidgets::child(over, "Offer Bars", {0.5f, 0.5f}, barsCentre, {barSize.x, 0.0f});
    barsObject.transform().setLocalScale({barsScale, barsScale, 1.0f});
    ShopSceneManager& manager = barsObject.addComponent<ShopSceneManager>();
    manager.profile = &services.profile;
    AdPlayer& adPlayer = barsObject.addComponent<AdPlayer>();
    adPlayer.profile = &services.profile;
    GameOverBarsManager& bars = barsObject.addComponent<GameOverBarsManager>();
    manager.shopPopover = ShopSceneBuilder::popover(services);
    manager.errorItem = catalogue.errorItem();
    manager.adPlayer = adPlayer;
    adPlayer.shopSceneManager = manager;
    adPlayer.state = game.state;
    adPlayer.adverts = &services.adverts;
    adPlayer.roster = &services.roster;
    game.advertOpen = [player = Ref<AdPlayer>(adPlayer)] {
        const AdPlayer* advert = player.get();
        return advert && advert->advertOpen();
    };

    const BarParts freeCoins =
        bar(barsObject, state, services.profile, GameOverBarType::FreeCoins, catalogue.barOffer("FreeCoins"));
    TimedOffer& timer = freeCoins.bar.sceneObject().addComponent<TimedOffer>();
    timer.profile = &services.profile;
    timer.waitHours = catalogue.barRules().freeCoinsWaitHours;
    // The coins and the next show time are one claim: no quitting in between can give
    // the gift twice.
    const Ref<ShopSceneManager> desk(manager);
    const Ref<GameOverBar> giftBar(freeCoins.bar);
    const Ref<TimedOffer> claim(timer);
    onPress(state, freeCoins.button, [desk, giftBar, claim] {
        if (!desk || !giftBar || !claim) return;
        desk->onFreeCoinsClaimed(giftBar->shopItem, *claim);
        giftBar->dismissBar();
    });

    const BarParts doubling =
        bar(barsObject, state, services.profile, GameOverBarType::AdDoubleCoins, catalogue.barOffer("AdDoubleCoins"));
    ShopItemRef& doubledOffer = doubling.bar.sceneObject().addComponent<ShopItemRef>();
    doubledOffer.shopItem = doubling.bar.shopItem;
    doubledOffer.translations = &services.translations;
    CoinDoublerAd& doubler = doubling.bar.sceneObject().addComponent<CoinDoublerAd>();
    doubler.state = &state;
    doubler.shopItemRef = doubledOffer;
    // The game's coins are counted by now: the offer takes them before the advert is asked for.
    const Ref<CoinDoublerAd> copy(doubler);
    onPress(state, doubling.button, [copy] {
        if (copy) copy->setDoubleQuantity();
    });
    sells(state, doubling, manager);

    const BarParts shopLink =
        bar(barsObject, state, services.profile, GameOverBarType::ShopLink, catalogue.barOffer("ShopLink"));
    TurnCoinsIntoGemsBar& coinsIntoGems = shopLink.bar.sceneObject().addComponent<TurnCoinsIntoGemsBar>();
    coinsIntoGems.profile = &services.profile;
    coinsIntoGems.gemsText = shopLink.explanation;
    coinsIntoGems.translations = &services.translations;
    coinsIntoGems.exchange = GemsForCoins(catalogue);
    const Ref<GameController> controller(game);
    onPress(state, shopLink.button, [controller] {
        if (controller) controller->onGoToShopButtonPressed();
    });

    const BarParts special =
        bar(barsObject, state, services.profile, GameOverBarType::SpecialOffer, catalogue.barOffer("SpecialOffer"));
    sells(state, special, manager);
    const BarParts lives =
        bar(barsObject, state, services.profile, GameOverBarType::ExtraLives, catalogue.barOffer("ExtraLives"));
    sells(state, lives, manager);

    bars.gameOverBars = {freeCoins.bar, doubling.bar, shopLink.bar, special.bar, lives.bar};
    for (GameOverBar* each : {&freeCoins.bar, &doubling.bar, &shopLink.bar, &special.bar, &lives.bar}) {
        each->rules = catalogue.barRules();
    }
    game.resetGameOverBars = [manager = Ref<GameOverBarsManager>(bars)] {
        if (GameOverBarsManager* offerBars = manager.get()) offerBars->resetBars();
    };

    GameOverBarAnimatorFunctions& events = screens.addComponent<GameOverBarAnimatorFunctions>();
    events.lld = livesText(*over.findChild("Panel"), game, services.translations);
    events.gameOverBarsManager = bars;
    events.cdhs = *screens.getComponentsInChildren<catDisplayHomeScreen>(true).front();
    // Lives bought for an advert arrive after the press: once the player has seen the
    // purchase and closes it, the panel and the title's badge show the cat's lives.
    SceneObject& closeObject = *manager.shopPopover->sceneObject().findChild("Popover Panel/Popover Close Button");
    Button& close = *closeObject.getComponent<Button>();
    const Ref<GameOverBarAnimatorFunctions> refresh(events);
    close.onClick().add([refresh] {
        if (refresh) refresh->updateLivesLeftDisplay();
    });
    return {events, coinsIntoGems, manager, close};
}

} // namespace jp
