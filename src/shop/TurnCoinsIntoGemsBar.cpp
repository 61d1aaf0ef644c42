#include "shop/TurnCoinsIntoGemsBar.h"

#include <string>

#include "platform/Text.h"
#include "profile/PlayerProfileData.h"
#include "shop/ShopManager.h"

namespace jp {

void TurnCoinsIntoGemsBar::setGemsAmmount() {
    requiredCoins = PlayerProfileData::totalCoins();
    affordableGems = ShopManager::howManyGemsCanIAfford(requiredCoins);
    if (Text* text = gemsText.get()) {
        text->setText("Your " + std::to_string(requiredCoins) + " coins make " + std::to_string(affordableGems) +
                      (affordableGems == 1 ? " gem" : " gems"));
    }
}

} // namespace jp
