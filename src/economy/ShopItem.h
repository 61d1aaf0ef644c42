#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "economy/CurrencyTypes.h"
#include "economy/ShopItemTypes.h"

namespace jp {

class Sprite;

// One offer of the catalogue (content/shop.json). Every scene object that refers to an
// offer shares the one record (std::shared_ptr, held by the engine's ShopCatalogue). Two things change it at run time, until the program ends: the coin
// doubler sets quantityForSale, and the shop's error popover sets the error record's
// itemDescription. Nothing writes a record back to storage.
class ShopItem {
public:
    // The description that marks the shop's error record.
    static constexpr std::string_view errorDescription = "error";

    ShopItemTypes itemForSale = ShopItemTypes::gems;
    int32_t quantityForSale = 0;
    std::string itemDescription; // the offer's title; "error" for the error record
    CurrencyTypes currencyTypeRequired = CurrencyTypes::coins;
    int32_t itemCostOrTier = 0; // the price; 0 shows as "Free", -1 as "Watch Ad"
    std::string itemExplanation;

    // The record's own name in the content ("GemsSmall"), used in log lines.
    std::string assetName;
    // Resource path of the picture ("shop/gems_small@4x"); empty for none.
    std::string itemImagePath;

    bool isErrorRecord() const { return itemDescription == errorDescription; }

    // The picture, loaded from itemImagePath on the first call; nullptr when there is
    // none or it is missing (the loader says which). Shared with the resource cache.
    const std::shared_ptr<Sprite>& itemImage();

private:
    std::shared_ptr<Sprite> itemImage_;
    bool itemImageLoaded_ = false;
};

} // namespace jp
