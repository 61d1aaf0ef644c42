/*
 * Runs two focuses, one for the scene and one for its overlays, and each frame hands the keys to
 * the one that matches what is shown. Within a frame it first switches focus if an overlay came or
 * went, then settles, navigates, scrolls the list to the focused button and presses last. Presses
 * go through reachable(), which asks the UI which button lies at the centre.
 */
#include "menus/FocusKeys.h"

#include "platform/ui/Button.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/ScrollView.h"
#include "platform/engine/UiEventSystem.h"

namespace jp {

bool FocusKeys::overlayShown() const {
    for (const Ref<SceneObject>& overlay : overlays) {
        if (overlay && overlay->activeInHierarchy()) return true;
    }
    return false;
}

bool FocusKeys::reachable(const Button* button) {
    const RectTransform* rect = button ? button->sceneObject().getComponent<RectTransform>() : nullptr;
    return rect && sceneObject().scene().engine().ui().buttonAt(rect->screenRect().centre()) == button;
}

void FocusKeys::press(Button* button) {
    if (button && button->isActiveAndEnabled() && button->interactable() && reachable(button)) {
        button->onClick().invoke();
    }
}

void FocusKeys::start() {
    // Remembering the state here keeps the first update() from taking an overlay already up for a
    // change and resetting again.
    onOverlay_ = overlayShown();
    (onOverlay_ ? overlayFocus : focus).reset(true);
}

void FocusKeys::update() {
    const bool onOverlay = overlayShown();
    if (onOverlay != onOverlay_) {
        // The popover opened or closed: its buttons, or the scene's again, from the main one.
        (onOverlay_ ? overlayFocus : focus).hide();
        (onOverlay ? overlayFocus : focus).reset(true);
        onOverlay_ = onOverlay;
    }
    ButtonFocus& shown = onOverlay ? overlayFocus : focus;
    const bool sideways = onOverlay || (!leftButton && !rightButton);
    if (!sideways) {
        if (Input::getKeyDown(Key::Left)) press(leftButton.get());
        if (Input::getKeyDown(Key::Right)) press(rightButton.get());
    }
    // A drag only holds the list's buttons for a moment: the focus waits in the list.
    const bool held = !onOverlay && scroll && scroll->dragging();
    // Settling comes first, so an arrow key moves on from a button that can be pressed.
    const bool settled = !held && shown.settle();
    const bool navigated = shown.navigate(sideways);
    // Both results are taken before they are joined: calling navigate() to the right of || would
    // skip it whenever settle() moved the focus.
    const bool moved = settled || navigated;
    // Only a move scrolls the list, so one the player has scrolled by hand is not pulled back each
    // frame.
    if (moved && scroll && !onOverlay) {
        if (const Button* button = shown.focused()) {
            if (const RectTransform* rect = button->sceneObject().getComponent<RectTransform>()) {
                scroll->scrollToShow(*rect);
            }
        }
    }
    if ((Input::getKeyDown(Key::Return) || Input::getKeyDown(Key::PadSouth)) && reachable(shown.focused())) {
        shown.pressFocused();
    }
}

} // namespace jp
