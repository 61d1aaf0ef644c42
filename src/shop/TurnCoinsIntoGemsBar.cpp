#include "shop/TurnCoinsIntoGemsBar.h"

#include <string>

#include "platform/Text.h"
#include "profile/PlayerProfileData.h"
#include "economy/ShopManager.h"

namespace jp {

void TurnCoinsIntoGemsBar::setGemsAmmount() {
    requiredCoins = PlayerProfileData::totalCoins();
    affordableGems = ShopManager::howManyGemsCanIAfford(requiredCoins);
    if (Text* text = gemsText.get()) {
        // Put together in storage kept from the last game over.
        line_.assign("Your ");
        line_ += std::to_string(requiredCoins);
        line_ += " coins make ";
        line_ += std::to_string(affordableGems);
        line_ += affordableGems == 1 ? " gem" : " gems";
        text->setText(line_);
    }
}

} // namespace jp
