#include "shop/ShopPopover.h"

#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "economy/ShopItem.h"
#include "platform/content/Translations.h"

namespace jp {

std::string ShopPopover::genericErrorText(const Translations& translations, const std::string& supportEmail) {
    return translations.format(
        "Awfully sorry, you encountered an error.\nPlease email {email}\nif this keeps happening",
        {{"email", supportEmail}});
}

void ShopPopover::start() { sceneObject().setActive(false); }

void ShopPopover::show(const std::shared_ptr<ShopItem>& itemPurchased) {
    if (!itemPurchased) return;
    // What the player pressed with it in this frame was meant for the screen it covers.
    Input::takeFrame();
    const ShopItem& item = *itemPurchased;
    if (Image* image = itemImage.get()) {
        // A message without an amount (an error, a skipped advert) has nothing to picture.
        const bool granted = !item.isErrorRecord() && item.quantityForSale > 0;
        std::shared_ptr<Sprite> picture;
        if (granted && item.itemForSale == ShopItemTypes::infCoins) picture = keySpr;
        if (granted && item.itemForSale == ShopItemTypes::gems) picture = gemSpr;
        if (granted && item.itemForSale == ShopItemTypes::coins) picture = coinSpr;
        image->setSprite(picture);
        // No picture means none drawn, not a plain rectangle in its place.
        image->sceneObject().setActive(picture != nullptr);
    }
    sceneObject().setActive(true);
    if (!item.isErrorRecord()) {
        if (boxText) boxText->setSourceText(item.itemDescription);
        // A message of the error record has no amount: a "0" beside it would read as
        // a reward of nothing.
        if (quantityText) quantityText->setText(item.quantityForSale > 0 ? std::to_string(item.quantityForSale) : "");
    } else {
        if (boxText) boxText->setText(genericErrorText(*translations, supportEmail));
        // What an earlier purchase left here is not this error's: cleared.
        if (quantityText) quantityText->setText("");
    }
    if (popoverAnimator) popoverAnimator->play(scaleInState);
}

void ShopPopover::dismiss() {
    if (popoverAnimator) popoverAnimator->play(slideOutState);
}

bool ShopPopover::isShown() const { return sceneObject().activeSelf(); }

} // namespace jp
