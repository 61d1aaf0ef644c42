/*
 * Copies the last game's coin count into the shared offer, on creation and again at each call of
 * setDoubleQuantity.
 */
#include "shop/CoinDoublerAd.h"

#include "economy/ShopItem.h"
#include "shop/ShopItemRef.h"
#include "state/GameState.h"

namespace jp {

void CoinDoublerAd::awake() { setDoubleQuantity(); }

void CoinDoublerAd::setDoubleQuantity() {
    coinsToDouble = state->coinsCollected;
    if (shopItemRef && shopItemRef->shopItem) shopItemRef->shopItem->quantityForSale = coinsToDouble;
}

} // namespace jp
