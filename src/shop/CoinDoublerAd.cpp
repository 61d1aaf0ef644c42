#include "shop/CoinDoublerAd.h"

#include "core/GameController.h"
#include "economy/ShopItem.h"
#include "shop/ShopItemRef.h"

namespace jp {

void CoinDoublerAd::awake() { setDoubleQuantity(); }

void CoinDoublerAd::setDoubleQuantity() {
    coinsToDouble = GameController::coinsCollected;
    if (shopItemRef && shopItemRef->shopItem) shopItemRef->shopItem->quantityForSale = coinsToDouble;
}

} // namespace jp
