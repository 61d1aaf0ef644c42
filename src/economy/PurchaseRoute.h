#pragma once

#include "economy/CurrencyTypes.h"
#include "economy/ShopItemTypes.h"

namespace jp {

// Where the shop sends an offer, by what it grants and how it is paid: the one table
// that both the purchase routing and the content check read.
enum class PurchaseRoute {
    advert,           // a rewarded advert; the goods come with its result
    spendCoinsOnGems, // gems for coins (or for nothing)
    spendGemsOnInf,
    getFreeCoins,
    cannotSpend, // one of the four goods with a payment the shop cannot take
    cannotBuy,   // goods outside the four
};

inline PurchaseRoute purchaseRouteOf(ShopItemTypes goods, CurrencyTypes payment) {
    switch (goods) {
    case ShopItemTypes::gems:
        if (payment == CurrencyTypes::ads) return PurchaseRoute::advert;
        if (payment == CurrencyTypes::coins || payment == CurrencyTypes::free) return PurchaseRoute::spendCoinsOnGems;
        return PurchaseRoute::cannotSpend;
    case ShopItemTypes::infCoins:
        return payment == CurrencyTypes::gems ? PurchaseRoute::spendGemsOnInf : PurchaseRoute::cannotSpend;
    case ShopItemTypes::coins:
        if (payment == CurrencyTypes::ads) return PurchaseRoute::advert;
        if (payment == CurrencyTypes::free) return PurchaseRoute::getFreeCoins;
        return PurchaseRoute::cannotSpend;
    case ShopItemTypes::lives:
        return payment == CurrencyTypes::ads ? PurchaseRoute::advert : PurchaseRoute::cannotSpend;
    }
    return PurchaseRoute::cannotBuy;
}

} // namespace jp
