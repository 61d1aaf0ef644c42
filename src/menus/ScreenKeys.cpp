#include "menus/ScreenKeys.h"

#include "core/GameController.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/engine/UiEventSystem.h"
#include "menus/BestGamesScreen.h"
#include "menus/QuitQuestion.h"
#include "menus/SettingsScreen.h"
#include "shop/ShopPopover.h"
#include "state/GameState.h"

namespace jp {

namespace {

// A button itself, or a card with a button among its widgets.
bool holdsButton(const SceneObject& object) {
    if (object.getComponent<Button>()) return true;
    for (size_t i = 0; i < object.childCount(); ++i) {
        if (holdsButton(object.child(i))) return true;
    }
    return false;
}

} // namespace

bool ScreenKeys::tapOnScreen() {
    if (Input::touchCount() != 1 || Input::getTouch(0).phase != TouchPhase::Began) return false;
    // Whatever lies under the finger, however deep: a picture drawn over a card of
    // buttons (the high score on the game-over panel) is the card's, and a button's icon
    // lies on the button.
    for (const SceneObject* object : sceneObject().scene().engine().ui().catchersAt(Input::getTouch(0).position)) {
        if (holdsButton(*object)) return false;
    }
    return true;
}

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
    if (focus != shownFocus_) {
        if (shownFocus_) shownFocus_->hide();
        if (focus) focus->reset(true);
        shownFocus_ = focus;
    }
    if (held) return;
    if (focus) focus->navigate();
    // Taps wait until the screen has come in: one during its slide lands where a button
    // was a frame ago. On the game over space waits too: a player still tapping from the
    // bite does not start a game on a screen never seen.
    const bool standing = screens->normalizedTime() >= 1.0f;
    const bool space = Input::getKeyDown(Key::Space) && (standing || shown != "GameOver");
    const bool play = focus && (space || (standing && tapOnScreen()));
    if (!enter && !back && !play) return;

    if (shown == "Title") {
        if (play) {
            playWith(playButton.get());
        } else if (enter) {
            pressFocused(titleFocus);
        }
        if (escape && quitQuestion) quitQuestion->ask();
    } else if (shown == "GameOver") {
        if (play) {
            playWith(playAgainButton.get());
        } else if (enter) {
            pressFocused(gameOverFocus);
        }
        if (back) press(backToTitleButton.get());
    } else if (back && gameController &&
               (shown == "CatSelect" || shown == "CatSelect_popover-toshop" || shown == "Shop")) {
        gameController->onBackButtonPressed();
    }
}

void ScreenKeys::press(Button* button) {
    if (!button || !button->isActiveAndEnabled() || !button->interactable()) return;
    const RectTransform* rect = button->sceneObject().getComponent<RectTransform>();
    if (rect && sceneObject().scene().engine().ui().buttonAt(rect->screenRect().centre()) == button) {
        button->onClick().invoke();
    }
}

void ScreenKeys::playWith(Button* button) {
    const bool wasOn = state->gameOn;
    press(button);
    // Space and a tap are the game's own taps too: the press that started the game takes
    // its frame, so that nothing after it counts the same press as the game's first tap.
    if (!wasOn && state->gameOn) Input::takeFrame();
}

void ScreenKeys::pressFocused(ButtonFocus& focus) {
    Button* focused = focus.focused();
    const RectTransform* rect = focused ? focused->sceneObject().getComponent<RectTransform>() : nullptr;
    if (rect && sceneObject().scene().engine().ui().buttonAt(rect->screenRect().centre()) == focused) {
        focus.pressFocused();
    }
}

} // namespace jp
