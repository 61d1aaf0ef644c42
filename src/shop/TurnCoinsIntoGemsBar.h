#pragma once

#include <cstdint>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace jp {

class Text;

// On the shop-link bar: how many gems the player's coins would make in the shop, shown
// as a line under the bar's title ("Your 250 coins make 1 gem").
class TurnCoinsIntoGemsBar : public Behaviour {
public:
    int64_t requiredCoins = 0;  // the player's total coins, as last counted
    int64_t affordableGems = 0; // ShopManager::howManyGemsCanIAfford of them
    Ref<Text> gemsText;         // scene data; may be empty

    // Counts the two figures afresh and shows them.
    void setGemsAmmount();

private:
    std::string line_;
};

} // namespace jp
