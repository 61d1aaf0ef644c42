/*
 * Fills the widgets of one offer's display when awake runs. Apart from the title, which must
 * exist, each widget is optional and is skipped when empty; the price text and the currency
 * picture come from the two helpers below.
 */
#include "shop/ShopItemRef.h"

#include "platform/ui/Image.h"
#include "platform/base/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/pictures/Sprite.h"
#include "platform/ui/Text.h"
#include "economy/ShopItem.h"
#include "platform/content/Translations.h"

namespace jp {

namespace {

// A picture's native widget size: its 1x pixel size, in reference pixels (every
// quality variant has the same world size at 100 pixels per unit).
constexpr float referencePixelsPerUnit = 100.0f;

} // namespace

void ShopItemRef::awake() {
    if (!title || !shopItem) return;
    ShopItem& item = *shopItem;
    title->setSourceText(item.itemDescription);
    // Both the offer's picture and the widget must exist; otherwise the widget keeps the sprite
    // and size it had.
    if (const std::shared_ptr<Sprite>& picture = item.itemImage(); picture && itemImage) {
        itemImage->setSprite(picture);
        if (RectTransform* rect = itemImage->sceneObject().getComponent<RectTransform>()) {
            // The size is in world units: a picture of 1.28 by 0.64 becomes 128 by 64 reference
            // pixels.
            rect->setSizeDelta(picture->size() * referencePixelsPerUnit);
        }
    }
    if (quantity) quantity->setText(std::to_string(item.quantityForSale));
    if (description) description->setSourceText(item.itemExplanation);
    if (price) price->setText(getPrice(*translations, item.itemCostOrTier));
    if (currencyTypeImage) currencyTypeImage->setSprite(getCurrencySprite(item.currencyTypeRequired));
}

std::string ShopItemRef::getPrice(const Translations& translations, int tier) {
    // The tier alone decides, whatever the currency: an offer priced in gems with tier 0 still
    // reads "Free".
    if (tier == 0) return std::string(translations.tr("Free"));
    if (tier == -1) return std::string(translations.tr("Watch Ad"));
    return std::to_string(tier);
}

std::shared_ptr<Sprite> ShopItemRef::getCurrencySprite(CurrencyTypes type) const {
    switch (type) {
    case CurrencyTypes::ads: return adSprite;
    case CurrencyTypes::gems: return gemSprite;
    case CurrencyTypes::coins: return coinSprite;
    case CurrencyTypes::free: return freeSprite;
    }
    // Only a value outside the enum gets here; awake then sets an empty sprite.
    Log::warning("no sprite found for " + std::to_string(static_cast<int32_t>(type)));
    return nullptr;
}

} // namespace jp
