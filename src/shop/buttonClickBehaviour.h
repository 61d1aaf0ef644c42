#pragma once

#include <cstdint>
#include <memory>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class Button;
class ShopItem;
class ShopSceneManager;

// Connects an offer's buy button to the shop: a button of type shop sells the offer of
// the nearest ShopItemRef on its object or above it. Buttons of type gem or inf get no
// action from it. Sits on the button's object; shopSceneManager is scene data.
class buttonClickBehaviour : public Behaviour {
public:
    enum class ButtonType : int32_t { gem = 0, inf = 1, shop = 2 };

    Ref<Button> theButton; // found at start on its object
    Ref<ShopSceneManager> shopSceneManager;
    ButtonType buttonType = ButtonType::shop;
    std::shared_ptr<ShopItem> shopItem; // found at start

    // For type shop: registers shopButtonClick as a click of the button and takes the
    // offer of the nearest ShopItemRef.
    void start() override;
    // Passes the offer to ShopSceneManager::onSaleButtonPressed.
    void shopButtonClick();
};

} // namespace jp
