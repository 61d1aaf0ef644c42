/*
 * Moves between three states: running, paused with the screen up, and counting down with the
 * engine still paused. pause() enters the second from either of the others, resume() starts the
 * count, and resumeNow() leaves the pause when the count runs out or the player goes back to the
 * title. The engine's own paused flag and countingDown_ together tell the states apart, so each
 * transition checks them before it acts.
 */
#include "menus/PauseScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/oneshotAudio.h"
#include "audio/soundButton.h"
#include "core/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/scene/Time.h"
#include "state/GameState.h"

namespace jp {

void PauseScreen::muteJetpack(bool mute) {
    AudioSource* jetpack = gameController ? gameController->jetpackSound.get() : nullptr;
    if (jetpack) jetpack->setMute(mute);
}

bool PauseScreen::pauseKeyDown() const {
    return Input::getKeyDown(Key::Escape) || Input::getKeyDown(Key::PadStart) || Input::getKeyDown(Key::PadEast) ||
           (!state->developmentKeysEnabled && Input::getKeyDown(Key::P));
}

void PauseScreen::update() {
    if (state->gameOn && pauseKeyDown()) pause();
}

void PauseScreen::pausedUpdate() {
    if (countingDown_) {
        if (pauseKeyDown()) {
            pause();
            // stopCountdown() has set shownCount_ to 0, so carrying on from here would make
            // showCount() bring the number back over the pause screen.
            return;
        }
        // Game time stands still while paused; the count runs on the frames' own time.
        // A little slack for the rounding of the sum: 90 frames of 1/60 s are 1.5 s.
        countdownElapsed_ += Time::frameSeconds();
        const float left = countdownSeconds - countdownElapsed_;
        if (left <= 1.0e-4f) {
            resumeNow();
            return;
        }
        const float step = countdownSeconds / static_cast<float>(countdownFrom);
        // A step is 1.5 / 3 = 0.5 seconds. With 1.0 left, 1.0 / 0.5 is 2 and shows 2; the slack
        // keeps a rounded 2.00001 from going up to 3.
        const int number = static_cast<int>(std::ceil(left / step - 1.0e-4f));
        if (number != shownCount_) showCount(number);
        return;
    }
    if (pauseKeyDown()) {
        resume();
        return;
    }
    focus.navigate();
    if (Input::getKeyDown(Key::Return) || Input::getKeyDown(Key::PadSouth)) focus.pressFocused();
}

void PauseScreen::onFocusLost() {
    if (state->gameOn) pause();
}

void PauseScreen::pause() {
    Engine& engine = sceneObject().scene().engine();
    // During the count the engine is still paused and the hum still muted, so only the count has
    // to be undone.
    if (countingDown_) {
        stopCountdown();
    } else {
        if (engine.paused()) return;
        engine.pause();
        muteJetpack(true);
    }
    if (screen) screen->setActive(true);
    if (soundSwitch) soundSwitch->setImage();
    focus.reset(true);
    Log::info("Game paused");
}

void PauseScreen::resume() {
    if (!sceneObject().scene().engine().paused() || countingDown_) return;
    focus.hide();
    if (screen) screen->setActive(false);
    countingDown_ = true;
    countdownElapsed_ = 0.0f;
    // The first tick sounds here. As shownCount_ is then 3, the next comes when the number falls
    // to 2, about half a second later.
    showCount(countdownFrom);
}

void PauseScreen::showCount(int number) {
    shownCount_ = number;
    if (Text* text = countdownNumber.get()) {
        // Three short texts, made once: the count allocates nothing as it runs.
        static const std::string numbers[] = {"1", "2", "3"};
        static_assert(std::size(numbers) == countdownFrom);
        text->setText(numbers[std::clamp(number, 1, countdownFrom) - 1]);
    }
    if (SceneObject* shown = countdown.get()) shown->setActive(true);
    if (oneshotAudio* player = sounds.get()) player->playOneShot("qz_sfx_game_countdownTick");
}

void PauseScreen::stopCountdown() {
    countingDown_ = false;
    shownCount_ = 0;
    if (SceneObject* shown = countdown.get()) shown->setActive(false);
}

void PauseScreen::resumeNow() {
    Engine& engine = sceneObject().scene().engine();
    if (!engine.paused()) return;
    stopCountdown();
    focus.hide();
    if (screen) screen->setActive(false);
    muteJetpack(false);
    engine.resume();
    Log::info("Game resumed");
}

void PauseScreen::backToTitle() {
    // The pause and the mute are undone before the game is ended; when nothing is paused this does
    // nothing.
    resumeNow();
    // With gameOn already false the game is not ended a second time.
    if (state->gameOn && gameController) gameController->GameOver();
    SceneManager::loadScene("GameScene");
}

} // namespace jp
