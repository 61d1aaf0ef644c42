/*
 * Each frame, turns key and gamepad presses into the action of whatever is on top: the purchase
 * popover first, then a panel that holds the keys, then the screen named by the animator's current
 * state. The title and game-over screens have a movable focus, whose ring is shown and hidden here
 * as the state changes. The other screens answer to the back keys alone, through the game
 * controller.
 */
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
#include "scenes/BestGamesScreen.h"
#include "scenes/QuitQuestion.h"
#include "scenes/SettingsScreen.h"
#include "shop/ShopPopover.h"

namespace jp {

ButtonFocus* ScreenKeys::focusFor(const std::string& shown) {
    if (shown == "Title") return &titleFocus;
    if (shown == "GameOver") return &gameOverFocus;
    return nullptr;
}

void ScreenKeys::update() {
    if (!screens) return;
    const bool enter = Input::getKeyDown(Key::Return) || Input::getKeyDown(Key::PadSouth);
    const bool escape = Input::getKeyDown(Key::Escape);
    const bool back = escape || Input::getKeyDown(Key::PadEast);
    if (ShopPopover* up = popover.get(); up && up->isShown()) {
        // Its own OK, so that whatever the OK also does is done.
        if (enter || back) press(popoverClose.get());
        return;
    }

    const std::string& shown = screens->currentStateName();
    // A new screen starts with the focus on its main button.
    const bool held = (settings && settings->holdsKeys()) || (quitQuestion && quitQuestion->holdsKeys()) ||
                      (bestGames && bestGames->holdsKeys());
    ButtonFocus* focus = held ? nullptr : focusFor(shown);
    // Acting on a change alone keeps the player's choice from being reset every frame. A panel
    // that holds the keys makes the focus null, so the ring hides and starts afresh once the panel
    // lets go. The popover returns earlier and leaves the focus as it was.
    if (focus != shownFocus_) {
        if (shownFocus_) shownFocus_->hide();
        if (focus) focus->reset(true);
        shownFocus_ = focus;
    }
    if (held) return;
    if (focus) focus->navigate();
    if (!enter && !back) return;

    if (shown == "Title") {
        if (enter) pressFocused(titleFocus);
        // Asks on Esc alone: the gamepad's back button does nothing on the title.
        if (escape && quitQuestion) quitQuestion->ask();
    } else if (shown == "GameOver") {
        if (enter) pressFocused(gameOverFocus);
        if (back) press(backToTitleButton.get());
    } else if (back && gameController &&
               (shown == "CatSelect" || shown == "CatSelect_popover-toshop" || shown == "Shop")) {
        gameController->onBackButtonPressed();
    }
}

void ScreenKeys::press(Button* button) {
    if (!button || !button->isActiveAndEnabled() || !button->interactable()) return;
    const RectTransform* rect = button->sceneObject().getComponent<RectTransform>();
    // The hit test at the button's centre must find this very button, so one covered there by
    // something else ignores the key.
    if (rect && sceneObject().scene().engine().ui().buttonAt(rect->screenRect().centre()) == button) {
        button->onClick().invoke();
    }
}

void ScreenKeys::pressFocused(ButtonFocus& focus) {
    Button* focused = focus.focused();
    const RectTransform* rect = focused ? focused->sceneObject().getComponent<RectTransform>() : nullptr;
    if (rect && sceneObject().scene().engine().ui().buttonAt(rect->screenRect().centre()) == focused) {
        focus.pressFocused();
    }
}

} // namespace jp
