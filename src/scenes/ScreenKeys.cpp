#include "scenes/ScreenKeys.h"

#include "core/GameController.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/UiEventSystem.h"
#include "shop/ShopPopover.h"

namespace jp {

void ScreenKeys::update() {
    const bool enter = Input::getKeyDown(Key::Return);
    const bool escape = Input::getKeyDown(Key::Escape);
    if ((!enter && !escape) || !screens) return;
    if (ShopPopover* up = popover.get(); up && up->isShown()) {
        // Its own OK, so that whatever the OK also does is done.
        if (Button* ok = popoverClose.get()) ok->onClick().invoke();
        return;
    }

    const std::string& shown = screens->currentStateName();
    if (shown == "Title") {
        if (enter) press(playButton);
        if (escape && quit) quit();
    } else if (shown == "GameOver") {
        if (enter) press(playAgainButton);
        if (escape) press(backToTitleButton);
    } else if (escape && gameController &&
               (shown == "CatSelect" || shown == "CatSelect_popover-toshop" || shown == "Shop")) {
        gameController->onBackButtonPressed();
    }
}

void ScreenKeys::press(const Ref<Button>& button) {
    Button* b = button.get();
    if (!b || !b->isActiveAndEnabled() || !b->interactable()) return;
    const RectTransform* rect = b->sceneObject().getComponent<RectTransform>();
    if (rect && sceneObject().scene().engine().ui().buttonAt(rect->screenRect().centre()) == b) b->onClick().invoke();
}

} // namespace jp
