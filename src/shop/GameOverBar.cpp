/*
 * Decides whether one offer bar is worth showing and writes its title and price texts.
 * selectBarForView asks the rule of the bar's type and logs the answer, while resetBar and
 * dismissBar switch only the button's object on and off. The advert player is looked up once, in
 * awake, so the doubling rule answers no before that.
 */
#include "shop/GameOverBar.h"

#include <string>

#include "roster/CatEntry.h"
#include "platform/ui/Button.h"
#include "platform/base/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "profile/PlayerProfileData.h"
#include "shop/AdPlayer.h"
#include "economy/ShopItem.h"
#include "economy/TimedOffer.h"
#include "platform/content/Translations.h"
#include "state/GameState.h"

namespace jp {

void GameOverBar::awake() {
    refreshDisplay();
    adplayer = sceneObject().getComponentInParent<AdPlayer>();
}

void GameOverBar::refreshDisplay() {
    if (!shopItem) return;
    if (Text* title = offerText.get()) title->setSourceText(shopItem->itemDescription);
    if (Text* price = buttonText.get()) {
        switch (shopItem->currencyTypeRequired) {
        case CurrencyTypes::free: price->setSourceText("Free"); break;
        case CurrencyTypes::ads: price->setSourceText("Watch"); break;
        default: price->setText(std::to_string(shopItem->itemCostOrTier)); break;
        }
    }
}

bool GameOverBar::rule() {
    switch (gameOverBarType) {
    case GameOverBarType::FreeCoins: {
        TimedOffer* offer = sceneObject().getComponent<TimedOffer>();
        return offer && offer->shouldThisBeShown();
    }
    // The count must exceed the threshold: with doubleCoinsAbove at 50, 50 coins fail and 51 pass.
    case GameOverBarType::AdDoubleCoins:
        // The advert service is asked only when there is something worth doubling.
        return state->coinsCollected > rules.doubleCoinsAbove && adplayer && adplayer->isAdReady();
    case GameOverBarType::ShopLink: return profile->totalCoins() >= rules.shopLinkCoins;
    case GameOverBarType::SpecialOffer:
        // Each call draws afresh, so asking twice after the same game can give different answers.
        // A higher specialOfferDraw makes the bar rarer.
        return Random::range(0, 10) >= rules.specialOfferDraw &&
               profile->totalCoins() >= rules.specialOfferCoins;
    case GameOverBarType::ExtraLives:
        return state && state->currentCat && state->currentCat->livesLeft < rules.extraLivesBelow;
    }
    // Every case above returns, so only a value outside the enum gets here.
    Log::info("missing gameoverbartype");
    return false;
}

bool GameOverBar::selectBarForView() {
    const bool shown = rule();
    // The level is tested first so that the message is built only when it will be logged.
    if (Log::enabled(LogLevel::Info)) {
        Log::info((shown ? "ADDING: " : "Bar removed from pool: ") + std::string(gameOverBarTypeName(gameOverBarType)));
    }
    return shown;
}

void GameOverBar::resetBar() {
    if (Button* b = button.get()) b->sceneObject().setActive(true);
    refreshDisplay();
}

void GameOverBar::dismissBar() {
    if (Button* b = button.get()) b->sceneObject().setActive(false);
}

} // namespace jp
