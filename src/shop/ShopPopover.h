#pragma once

#include <memory>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class Animator;
class Image;
class ShopItem;
class Sprite;
class Text;
class Translations;

// The popover that confirms a purchase or reports an error. It sits on the popover's
// root object, which it hides when the scene starts; show() reveals it and plays
// "shopPopoverScaleIn", dismiss() plays "shopPopoverSlideOutR", whose last event
// (resetShopPopoverAnimation) hides it again. References are scene data.
class ShopPopover : public Behaviour {
public:
    static constexpr const char* scaleInState = "shopPopoverScaleIn";
    static constexpr const char* slideOutState = "shopPopoverSlideOutR";

    // Its states are the two above.
    Ref<Animator> popoverAnimator;
    Ref<Text> boxText;      // the title or message
    Ref<Image> itemImage;   // the picture of what was bought
    Ref<Text> quantityText; // how many
    std::shared_ptr<Sprite> gemSpr; // shown for gems
    std::shared_ptr<Sprite> keySpr; // shown for inf
    std::shared_ptr<Sprite> coinSpr; // shown for coins (a gift, a doubling, a purchase)
    // The support address of the generic error text (a setting of content/shop.json).
    std::string supportEmail;
    const Translations* translations = nullptr; // scene data: the messages' words

    // The three lines shown for the error record.
    static std::string genericErrorText(const Translations& translations, const std::string& supportEmail);

    void start() override;

    // Shows `itemPurchased`: its picture (gems, inf and coins), its title and amount; for
    // the error record ("error") the generic error text and no amount.
    void show(const std::shared_ptr<ShopItem>& itemPurchased);
    // Slides the popover out; bound to its close control.
    void dismiss();
    // Whether the popover is up (shown and not yet hidden again).
    bool isShown() const;
};

} // namespace jp
