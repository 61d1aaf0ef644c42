/*
 * Checks the keys on each update and invokes the button's own click handlers, so key and pointer
 * share one action.
 */
#include "scenes/BackKey.h"

#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"

namespace jp {

void BackKey::update() {
    if (!Input::getKeyDown(Key::Escape) && !Input::getKeyDown(Key::PadEast)) return;
    Button* back = backButton.get();
    if (back && back->isActiveAndEnabled() && back->interactable()) back->onClick().invoke();
}

} // namespace jp
