/*
 * Steps one scene back with a click; start caches the scene name and the sound that
 * backButtonPress relies on.
 */
#include "effects/backButtonBehaviour.h"

#include "audio/AudioGate.h"
#include "audio/AudioLevels.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace jp {

void backButtonBehaviour::start() {
    sceneName = SceneManager::activeSceneName();
    btnsfx = sceneObject().getComponent<AudioSource>();
}

void backButtonBehaviour::backButtonPress() {
    // The name is the one cached by start; a press before that finds it empty and only logs.
    if (sceneName == "ShopScene") {
        SceneManager::loadScene("CatSelectScene");
    } else if (sceneName == "CatSelectScene") {
        SceneManager::loadScene("GameScene");
    } else {
        Log::info("error going BACK from " + sceneName);
    }
    if (AudioGate::soundOn(*profile) && btnsfx) {
        AudioLevels::applyEffects(*profile, *btnsfx);
        btnsfx->play();
    }
}

} // namespace jp
