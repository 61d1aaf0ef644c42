/*
 * Turns a key press into a click on one button: the first shown overlay's close button, else the
 * back button, provided press finds it reachable.
 */
#include "menus/BackKey.h"

#include "platform/ui/Button.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/engine/UiEventSystem.h"

namespace jp {

void BackKey::update() {
    if (!Input::getKeyDown(Key::Escape) && !Input::getKeyDown(Key::PadEast)) return;
    for (const Overlay& overlay : overlays) {
        if (overlay.shown && overlay.shown->activeInHierarchy()) {
            // The return follows even when press does nothing, so a popover whose close button is
            // disabled still keeps the key from the back button behind it.
            press(overlay.close.get());
            return;
        }
    }
    press(backButton.get());
}

void BackKey::press(Button* button) {
    if (!button || !button->isActiveAndEnabled() || !button->interactable()) return;
    const RectTransform* rect = button->sceneObject().getComponent<RectTransform>();
    // What a finger at the button's centre would reach: the button itself, or nothing.
    if (rect && sceneObject().scene().engine().ui().buttonAt(rect->screenRect().centre()) == button) {
        button->onClick().invoke();
    }
}

} // namespace jp
