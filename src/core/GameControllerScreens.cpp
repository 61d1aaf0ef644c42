#include "core/GameController.h"

#include <charconv>
#include <string>
#include <string_view>

#include "audio/MusicManager.h"
#include "audio/oneshotAudio.h"
#include "roster/CatEntry.h"
#include "cats/ReuseCatAnimation.h"
#include "cats/SkinManager.h"
#include "cats/catDisplayHomeScreen.h"
#include "core/GameOverSummary.h"
#include "core/Hud.h"
#include "core/scoreNumberColors.h"
#include "easing/Easing.h"
#include "core/GamepadRumble.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/FaultText.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "player/PlayerCatController.h"
#include "profile/PlayerProfileData.h"
#include "profile/StoredTextLimits.h"
#include "platform/content/Translations.h"
#include "state/GameState.h"

namespace jp {

namespace {

// Seconds from the end of a game to its game-over screen.
constexpr float gameOverScreenDelay = 1.0f;

// Counters change on pickups and taps: written without a heap string.
void showNumber(const Ref<Text>& widget, int64_t value) {
    Text* text = widget.get();
    if (!text) return;
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text->setText(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

void setTrigger(const Ref<Animator>& animator, std::string_view trigger) {
    if (Animator* a = animator.get()) a->setTrigger(trigger);
}

void resetTrigger(const Ref<Animator>& animator, std::string_view trigger) {
    if (Animator* a = animator.get()) a->resetTrigger(trigger);
}

void flashTo(const Ref<Text>& widget, Colour from, Colour to, float seconds, Callback<void()> then) {
    Easing::EaseColour(
        from, to, seconds, Ease::Power1In,
        [widget](Colour colour) {
            if (Text* text = widget.get()) text->setColour(colour);
        },
        std::move(then));
}

} // namespace

void GameController::setUpDisplays() {
    // Inactive widgets count too: a screen that is hidden when the scene opens still
    // holds its texts.
    if (UIAnimator) {
        const auto texts = UIAnimator->sceneObject().getComponentsInChildren<Text>(true);
        scoreNumber = texts.empty() ? nullptr : texts.back();
    }
    scoreColours = scoreNumber ? scoreNumber->sceneObject().getComponent<scoreNumberColors>() : nullptr;
    if (mainHUD) {
        const auto texts = mainHUD->getComponentsInChildren<Text>(true);
        coinsCollectedDisplay = texts.size() > 0 ? texts[0] : nullptr;
        gemsCollectedDisplay = texts.size() > 1 ? texts[1] : nullptr;
        infCollectedDisplay = texts.size() > 2 ? texts[2] : nullptr;
    }
    updateGemsCollectedDisplay();
    updateCoinsCollectedDisplay(false);
    updateInfDisplay();
}

void GameController::setUpPlayerProfile() {
    profile->setUpFirstLaunch();
    translations->setLanguage(profile->getLanguage());
    // The scene was built before the profile was read: its texts take the language now.
    Text::followLanguage(sceneObject().scene());
}

void GameController::showScreen(const std::string& screen) {
    resetTrigger(HUDAnimator, "toTitle");
    resetTrigger(UIAnimator, "showTitle");
    if (Log::enabled(LogLevel::Info)) Log::info("command to show " + screen);
    if (screen == "gameOver") {
        setTrigger(UIAnimator, "showGameOver");
        setTrigger(HUDAnimator, "toTitle");
        setHighScoreText();
        if (resetGameOverBars) resetGameOverBars();
        Hud* hud = mainHUD ? mainHUD->getComponent<Hud>() : nullptr;
        if (hud && state->gemsCollected > 0) hud->gemParticleBurst();
        if (hud && state->coinsCollected > 0) hud->coinParticleBurst();
        if (gameOverSummary) gameOverSummary->show(state->score, state->coinsCollected, state->gemsCollected);
        if (newBest) celebrateNewBest();
    } else if (screen == "title") {
        setTrigger(HUDAnimator, "toTitle");
        setHighScoreText();
        setTrigger(UIAnimator, "showTitle");
    } else if (screen == "game") {
        setTrigger(HUDAnimator, "toGame");
        setTrigger(UIAnimator, "showGame");
    } else if (screen == "catSelect") {
        setTrigger(HUDAnimator, "toShop");
        setTrigger(UIAnimator, "showCatSelect");
        SceneManager::loadScene("CatSelectScene");
    } else if (screen == "catSelectPopoverToShop") {
        setTrigger(UIAnimator, "showPopoverToShop");
    } else if (screen == "shop") {
        SceneManager::loadScene("ShopScene");
    } else {
        Log::warning("could not find screen: " + screen);
    }
}

bool GameController::screenButtonsAct() const { return !state->gameOn && !(advertOpen && advertOpen()); }

void GameController::onPlayButtonPressed() {
    if (!screenButtonsAct()) return;
    playSound(state->currentCat && state->currentCat->isDog ? "qz_sfx_cats_selectDOG" : "qz_sfx_title_play_press");
    showScreen("game");
    ResetGame();
}

void GameController::onCatSelectButtonPressed() {
    if (!screenButtonsAct()) return;
    playSound("qz_sfx_title_catselect_press");
    showScreen("catSelect");
}

void GameController::onBackToTitleButtonPressed() {
    if (!screenButtonsAct()) return;
    // The title after a game looks as it does when the scene opens: the jaws open, the
    // last game's pickups gone, the cat parked above the screen. Left as the game ended,
    // a half-shut jaw and the fallen cat would hang over the title. The music is not
    // the reset's to touch here: the menu loop plays under the game-over loop.
    resetGameValues();
    parkOnTitle();
    if (player) player->resetAnimation();
    playSound("qz_sfx_title_uiLoad_fast");
    if (musicManager) musicManager->fromGameOverToMenu();
}

void GameController::onDismissPopoverButtonPressed() { showScreen("catSelect"); }

void GameController::onGoToShopButtonPressed() {
    if (screenButtonsAct()) showScreen("shop");
}

void GameController::onBackButtonPressed() {
    resetTrigger(HUDAnimator, "toTitle");
    resetTrigger(HUDAnimator, "toShop");
    // Each test reads the state afresh: a screen change in one may move the next.
    if (UIAnimator && UIAnimator->currentStateName() == "CatSelect") showScreen("title");
    if (UIAnimator && UIAnimator->currentStateName() == "CatSelect_popover-toshop") showScreen("catSelect");
    if (UIAnimator && UIAnimator->currentStateName() == "Shop") showScreen("catSelect");
}

void GameController::updateScoreDisplay() {
    showNumber(scoreNumber, state->score);
    const Colour rest = scoreColours ? scoreColours->alphaColour : Colour::white();
    const Colour flash = scoreColours ? scoreColours->numberColour : Colour::white();
    const float seconds = scoreFlashSpeed;
    const Ref<Text> widget = scoreNumber;
    // Reduced motion: no flashing, the number rests in its own colour.
    if (profile->getReducedMotion()) {
        if (Text* text = widget.get()) text->setColour(rest);
        return;
    }
    // A new tap starts a new flash; a running one is left to finish.
    flashTo(widget, rest, flash, seconds, [widget, rest, flash, seconds] { flashTo(widget, flash, rest, seconds, {}); });
}

void GameController::setHighScoreText() {
    recordHighScore();
    if (highScoreText) highScoreText->setText(
        translations->format("Highscore: {score}", {{"score", std::to_string(profile->highscore())}}));
}

void GameController::recordHighScore() {
    profile->raiseHighscore(state->score);
}

void GameController::updateCoinsCollectedDisplay(bool startGame) {
    if (!coinsCollectedDisplay) return;
    const int64_t shown = state->gameOn || startGame ? state->coinsCollected : profile->totalCoins();
    showNumber(coinsCollectedDisplay, shown);
}

void GameController::updateGemsCollectedDisplay() {
    if (gemsCollectedDisplay) showNumber(gemsCollectedDisplay, profile->totalGems());
}

void GameController::updateInfDisplay() {
    if (infCollectedDisplay) showNumber(infCollectedDisplay, profile->totalInf());
}

void GameController::loadCatSkin() {
    const std::string skin = profile->store().getString(PlayerProfileData::catSkinkey);
    const std::string shown = FaultText::quote(skin, StoredTextLimits::shownInLog);
    Log::info("cat skin key: " + shown);
    Log::info("Loading cat skin: " + shown);
    if (skinManager) skinManager->LoadSkinByString(skin);
    if (player) player->changeAnimationDirection();
}

void GameController::checkCatLives() {
    if (state->currentCat && state->defaultCat && state->currentCat->livesLeft == 0 && !state->currentCat->isInfinite) {
        state->currentCat = state->defaultCat;
        profile->setCatSkin(state->defaultCat->catId);
        if (reuseCatAnimation) reuseCatAnimation->changeCat();
    }
    if (cdhs) cdhs->updateCatLives();
}

void GameController::GameOver() {
    state->gameOn = false;
    if (jetpackSound) jetpackSound->stop();
    if (musicManager) musicManager->startGameOverMusic();
    playSound(state->currentCat && state->currentCat->isDog ? "qz_sfx_game_gameoverDOG" : "qz_sfx_game_gameoverCAT");
    // The life, the takings and the record are one save: a game over killed half way
    // leaves all of it or none. The record goes with the takings, not a second later
    // with the game-over screen, so a player who quits in that second keeps it.
    // A new best is what this save saw: a better score another copy saved meanwhile
    // leaves this one no record to celebrate.
    newBest = profile->recordGameOver(state->currentCat.get(), state->coinsCollected, state->gemsCollected,
                                                state->score);
    if (state->currentCat && !state->currentCat->isInfinite) checkCatLives();
    StartGameOverSequence();
    updateCoinsCollectedDisplay(false);
    updateGemsCollectedDisplay();
}

void GameController::celebrateNewBest() {
    playSound("qz_sfx_game_newBest");
    // Felt as the screen shows the score, after the bite's own rumble.
    GamepadRumble::newBest(*profile);
    if (gameOverSummary) gameOverSummary->celebrate(profile->getReducedMotion());
}

void GameController::StartGameOverSequence() {
    if (player && player->playerAnimator) player->playerAnimator->play("hit-jaw");
    startRoutine(showGameOverAfterDelay(gameOverScreenDelay));
}

Routine GameController::showGameOverAfterDelay(float t) {
    co_await waitSeconds(t);
    if (player) resetTrigger(player->playerAnimator, "gameOver");
    showScreen("gameOver");
}

} // namespace jp
