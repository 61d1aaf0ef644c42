#include "cats/testSwapSkin.h"

#include "cats/SkinManager.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "state/GameState.h"

namespace jp {

void testSwapSkin::start() { skinManager = sceneObject().getComponent<SkinManager>(); }

void testSwapSkin::update() {
    // Space is also the game's tap key: only a development run may swap skins with it.
    if (!state->developmentKeysEnabled || !Input::getKeyDown(Key::Space)) return;
    if (SkinManager* manager = skinManager.get()) manager->LoadSkinByString("cat_04");
}

} // namespace jp
