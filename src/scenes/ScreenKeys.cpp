#include "scenes/ScreenKeys.h"

#include "core/GameController.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"

namespace jp {

ButtonFocus* ScreenKeys::focusFor(const std::string& shown) {
    if (shown == "Title") return &titleFocus;
    if (shown == "GameOver") return &gameOverFocus;
    return nullptr;
}

void ScreenKeys::update() {
    if (!screens) return;
    const std::string& shown = screens->currentStateName();
    // A new screen starts with the focus on its main button.
    ButtonFocus* focus = focusFor(shown);
    if (focus != shownFocus_) {
        if (shownFocus_) shownFocus_->hide();
        if (focus) focus->reset(true);
        shownFocus_ = focus;
    }
    if (focus) focus->navigate();

    const bool enter = Input::getKeyDown(Key::Return) || Input::getKeyDown(Key::PadSouth);
    const bool escape = Input::getKeyDown(Key::Escape);
    const bool back = escape || Input::getKeyDown(Key::PadEast);
    if (!enter && !back) return;

    if (shown == "Title") {
        if (enter) titleFocus.pressFocused();
        if (escape && quit) quit();
    } else if (shown == "GameOver") {
        if (enter) gameOverFocus.pressFocused();
        if (back) press(backToTitleButton);
    } else if (back && gameController &&
               (shown == "CatSelect" || shown == "CatSelect_popover-toshop" || shown == "Shop")) {
        gameController->onBackButtonPressed();
    }
}

void ScreenKeys::press(const Ref<Button>& button) {
    Button* b = button.get();
    if (b && b->isActiveAndEnabled() && b->interactable()) b->onClick().invoke();
}

} // namespace jp
