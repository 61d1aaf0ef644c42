#pragma once

#include <cstdint>
#include <string>

#include "economy/GemsForCoins.h"
#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class PlayerProfileData;
class Text;
class Translations;

// On the shop-link bar: what the player's coins make in the shop's own offers of gems
// for coins, shown as a line under the bar's title: the gems they buy now ("600 coins
// make 4 gems"), or, short of the cheapest offer, the coins still missing for it ("177
// more coins: 2 gems"), short enough for the bar's narrow line. A shop that sells no gems for coins leaves the line as
// it is.
class TurnCoinsIntoGemsBar : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    int64_t requiredCoins = 0;  // the player's total coins, as last counted
    int64_t affordableGems = 0; // the most gems they buy in the shop now
    int64_t missingCoins = 0;   // coins still missing for the cheapest offer; 0 when one is affordable
    GemsForCoins exchange;      // the shop's offers (scene data)
    Ref<Text> gemsText;         // scene data; may be empty
    const Translations* translations = nullptr; // scene data

    // Counts the figures afresh and shows them.
    void setGemsAmmount();

private:
    std::string line_;
};

} // namespace jp
