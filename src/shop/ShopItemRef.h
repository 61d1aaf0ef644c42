#pragma once

#include <memory>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "economy/CurrencyTypes.h"

namespace jp {

class Image;
class ShopItem;
class Sprite;
class Text;
class Translations;

// The display of one offer: when its object is created it fills its widgets from the
// offer (title, picture at its native size, amount, explanation, price and the
// currency's picture). A display without a title widget fills nothing. Buy buttons
// below it (buttonClickBehaviour) sell its offer. References are scene data.
class ShopItemRef : public Behaviour {
public:
    std::shared_ptr<ShopItem> shopItem;
    Ref<Text> title;
    Ref<Text> quantity;
    Ref<Text> description;
    Ref<Text> price;
    Ref<Image> itemImage;
    Ref<Image> currencyTypeImage;
    std::shared_ptr<Sprite> gemSprite;
    std::shared_ptr<Sprite> coinSprite;
    std::shared_ptr<Sprite> adSprite;
    std::shared_ptr<Sprite> freeSprite;
    const Translations* translations = nullptr;

    void awake() override;

    // 0: "Free", -1: "Watch Ad", anything else in decimal.
    static std::string getPrice(const Translations& translations, int tier);
    // The picture of a payment; for a value outside the four the warning
    // "no sprite found for <value>" and nullptr.
    std::shared_ptr<Sprite> getCurrencySprite(CurrencyTypes type) const;
};

} // namespace jp
