/*
 * Looks up the button and its offer once at start, then hands that offer to the shop manager at
 * each click.
 */
#include "shop/buttonClickBehaviour.h"

#include "platform/ui/Button.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "economy/ShopItem.h"
#include "shop/ShopItemRef.h"
#include "shop/ShopSceneManager.h"

namespace jp {

void buttonClickBehaviour::start() {
    theButton = sceneObject().getComponent<Button>();
    if (buttonType != ButtonType::shop || !theButton) return;
    // The listener asks this Ref again at each click, so one that finds the behaviour gone does
    // nothing.
    const Ref<buttonClickBehaviour> self(*this);
    theButton->onClick().add([self] {
        if (buttonClickBehaviour* behaviour = self.get()) behaviour->shopButtonClick();
    });
    const ShopItemRef* display = sceneObject().getComponentInParent<ShopItemRef>();
    shopItem = display ? display->shopItem : nullptr;
    Log::info("shop item " + (shopItem ? shopItem->assetName : std::string("none")));
}

void buttonClickBehaviour::shopButtonClick() {
    // The item may be null: without a ShopItemRef the click still reaches the manager.
    if (shopSceneManager) shopSceneManager->onSaleButtonPressed(shopItem);
}

} // namespace jp
