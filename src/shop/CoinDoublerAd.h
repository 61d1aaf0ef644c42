#pragma once

#include <cstdint>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class GameState;
class ShopItemRef;

// On the coin-doubling offer's display: makes the offer grant as many coins as the last
// game collected. The offer is a shared record, so every display and bar that refers to
// it shows and grants that amount from then on.
class CoinDoublerAd : public Behaviour {
public:
    GameState* state = nullptr; // the game's values; set by the scene builder
    int32_t coinsToDouble = 0; // the last game's coins, as last copied
    Ref<ShopItemRef> shopItemRef; // scene data

    void awake() override;
    // Copies the state's coinsCollected into the offer. Run it after a game's coins
    // are counted and before the doubling advert is asked for.
    void setDoubleQuantity();
};

} // namespace jp
