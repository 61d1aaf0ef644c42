/*
 * Switches a game between running and paused, with the engine's own paused flag as the record of
 * which it is. pause() and resume() return early when that flag already matches, so keys, buttons
 * and a lost focus can repeat a request without doing the work twice. Each undoes the other's
 * steps: engine, jetpack mute, screen and button focus.
 */
#include "scenes/PauseScreen.h"

#include "audio/soundButton.h"
#include "core/GameController.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "scenes/GameScene.h"

namespace jp {

void PauseScreen::muteJetpack(bool mute) {
    AudioSource* jetpack = gameController ? gameController->jetpackSound.get() : nullptr;
    if (jetpack) jetpack->setMute(mute);
}

bool PauseScreen::pauseKeyDown() {
    return Input::getKeyDown(Key::Escape) || Input::getKeyDown(Key::PadStart) || Input::getKeyDown(Key::PadEast) ||
           (!GameController::developmentKeysEnabled && Input::getKeyDown(Key::P));
}

void PauseScreen::update() {
    if (GameController::gameOn && pauseKeyDown()) pause();
}

void PauseScreen::pausedUpdate() {
    if (pauseKeyDown()) {
        resume();
        // Stops here so that the key press that resumes cannot also press a focused button.
        return;
    }
    focus.navigate();
    if (Input::getKeyDown(Key::Return) || Input::getKeyDown(Key::PadSouth)) focus.pressFocused();
}

void PauseScreen::onFocusLost() {
    if (GameController::gameOn) pause();
}

void PauseScreen::pause() {
    Engine& engine = sceneObject().scene().engine();
    if (engine.paused()) return;
    engine.pause();
    muteJetpack(true);
    if (screen) screen->setActive(true);
    if (soundSwitch) soundSwitch->setImage();
    focus.reset(true);
    Log::info("Game paused");
}

void PauseScreen::resume() {
    Engine& engine = sceneObject().scene().engine();
    if (!engine.paused()) return;
    focus.hide();
    if (screen) screen->setActive(false);
    muteJetpack(false);
    engine.resume();
    Log::info("Game resumed");
}

void PauseScreen::backToTitle() {
    resume();
    // A game that is already over is not ended a second time.
    if (GameController::gameOn && gameController) gameController->GameOver();
    SceneManager::loadScene(GameScene::sceneName);
}

} // namespace jp
