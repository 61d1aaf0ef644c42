/*
 * Turns Esc or the pad's east button into one step back in the shop. An open popover uses up the
 * press; otherwise the back button's click handlers run, provided the UI finds that button at its
 * own centre.
 */
#include "menus/ShopKeys.h"

#include "platform/ui/Button.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/engine/UiEventSystem.h"
#include "shop/ShopPopover.h"

namespace jp {

void ShopKeys::update() {
    if (!Input::getKeyDown(Key::Escape) && !Input::getKeyDown(Key::PadEast)) return;
    if (ShopPopover* shown = popover.get(); shown && shown->isShown()) {
        shown->dismiss();
        return;
    }
    Button* back = backButton.get();
    // A missing button leaves rect null, so the test below cannot match an empty hit with an empty
    // back.
    const RectTransform* rect = back ? back->sceneObject().getComponent<RectTransform>() : nullptr;
    // What a finger at the button's centre would reach: the button itself, or nothing.
    if (rect && sceneObject().scene().engine().ui().buttonAt(rect->screenRect().centre()) == back) {
        back->onClick().invoke();
    }
}

} // namespace jp
