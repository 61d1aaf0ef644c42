#include "core/GameController.h"

#include "audio/AudioLevels.h"
#include "audio/MusicManager.h"
#include "audio/oneshotAudio.h"
#include "audio/roundRobinAudio.h"
#include "cats/ReuseCatAnimation.h"
#include "cats/catDisplayHomeScreen.h"
#include "core/ResolutionCompensation.h"
#include "easing/Easing.h"
#include "pickups/CoinPatternSpawner.h"
#include "pickups/CoinYPositionAdjuster.h"
#include "pickups/StickCoinsToCentre.h"
#include "pickups/StickCoinsToJaws.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "platform/scene/Time.h"
#include "player/FuelMeter.h"
#include "player/PlayerCatController.h"
#include "player/bubbleShield.h"
#include "profile/PlayerProfileData.h"
#include "state/GameState.h"

namespace jp {

void GameController::awake() {
    setUpPlayerProfile();
    setUpDisplays();
}

void GameController::start() {
    resComp = sceneObject().getComponent<ResolutionCompensation>();
    measureScreenExtent();
    HUDAnimator = mainHUD ? mainHUD->getComponent<Animator>() : nullptr;
    // The title screen may be hidden when the scene starts; its cat display counts.
    const auto displays = sceneObject().scene().findComponents<catDisplayHomeScreen>(true);
    cdhs = displays.empty() ? nullptr : displays.front();
    jawCollisionOffset = 1.45f;
    gatherJawTransforms();
    state->ySpeedIncrement = state->START_ySpeedIncrement;
    state->xSpeedIncrement = state->START_xSpeedIncrement;
    state->showTutorial = profile->store().getString(PlayerProfileData::tutorialCompletedKey) != "true";
    state->coinPatternSpawner = sceneObject().getComponent<CoinPatternSpawner>();

    ResetGame();

    // The reset starts a game; the scene opens on the title instead. The first
    // pattern's request is left running: its pattern waits, still, until play (whose
    // reset removes it, or replaces the request when it has not come yet).
    if (jetpackSound) jetpackSound->stop();
    if (musicManager) musicManager->startMusic();
    parkOnTitle();
}

void GameController::parkOnTitle() {
    state->gameOn = false;
    showScreen("title");
    clearTutorialLines();
    state->playerPositionY = 100.0f;
    UpdatePlayerSpritePosition();
    updateCoinsCollectedDisplay(false);
    updateGemsCollectedDisplay();
}

void GameController::measureScreenExtent() {
    state->screenHeight = Screen::height();
    state->screenWidth = Screen::width();
    cameraVector = Vector2(static_cast<float>(state->screenWidth), static_cast<float>(state->screenHeight));
    if (resComp) {
        const Vector2 corner = resComp->ConvertToWorldUnits(cameraVector);
        state->cameraWidth = corner.x;
        state->cameraHeight = corner.y;
    }
}

void GameController::followScreenSize() {
    if (Screen::width() == state->screenWidth && Screen::height() == state->screenHeight) return;
    if (resComp) resComp->measureScreen();
    measureScreenExtent();
    // The spawner took the edge when it started; the next pattern comes in at the new one.
    if (state->coinPatternSpawner) state->coinPatternSpawner->halfScreenWidth = state->cameraWidth;
}

void GameController::gatherJawTransforms() {
    jawTransforms.clear();
    SceneObject* parent = topJaw ? topJaw->parent() : nullptr;
    if (!parent) return;
    jawTransforms.emplace_back(parent);
    // Depth first, children in order, as the scene lists them.
    std::vector<SceneObject*> pending;
    for (size_t i = parent->childCount(); i-- > 0;) pending.push_back(&parent->child(i));
    while (!pending.empty()) {
        SceneObject* object = pending.back();
        pending.pop_back();
        if (!object->activeInHierarchy()) continue;
        jawTransforms.emplace_back(object);
        for (size_t i = object->childCount(); i-- > 0;) pending.push_back(&object->child(i));
    }
}

void GameController::ResetGame() {
    resetGameValues();
    if (profile->getAudioState() == 1 && jetpackSound) {
        AudioLevels::applyEffects(*profile, *jetpackSound);
        jetpackSound->play();
    }
    if (musicManager) musicManager->stopMusic();
    state->waitingForFirstTap = state->showTutorial;
    guidingTaps = state->showTutorial;
    reversalsAtGuideLine = 0;
    // What scrolls reads the last frame's distances, so a waiting game's very first
    // frame stands still too.
    if (state->waitingForFirstTap) state->gameXSpeed = state->xMovementSpeed = state->yMovementSpeed = 0.0f;
    state->gameOn = true;
    // The cat's frame animation last drew while no game ran, the fallen picture; its
    // flight clip only draws on its next step. Drawn now, the game's first picture
    // shows the cat flying, not lying dead under the "Tap to fly" card.
    if (reuseCatAnimation) reuseCatAnimation->resetAnimation();
}

void GameController::resetGameValues() {
    state->topCollider = 4.0f;
    state->topColliderTarget = state->topCollider + 1.0f;
    state->bottomCollider = -4.0f;
    state->bottomColliderTarget = -1.0f;
    topGuideLine = state->topCollider;
    bottomGuideLine = state->bottomCollider;
    setJawSpriteYPosition(topJaw, state->topCollider + jawCollisionOffset);
    setJawSpriteYPosition(bottomJaw, state->bottomCollider - jawCollisionOffset);
    jawsFrozen = false;
    if (fuelMeter) fuelMeter->fillForNewGame();
    state->playerPositionY = 0.0f;
    state->playerPositionX = -1.5f;
    playerTransformPositionWorld.x = state->playerPositionX;
    state->gameXSpeed = START_gameXSpeed;
    state->xSpeedIncrement = state->START_xSpeedIncrement;
    state->gameSpeedModifier = 0.0f;
    state->ySpeedIncrement = state->START_ySpeedIncrement;
    handoverTapsLeft = 0;
    // A power running when the last game ended ends here, before it leaks into this one.
    if (player) player->endPowerUps();
    checkCatLives();
    loadCatSkin();
    state->score = 0;
    // The score number shows the new game's 0 at once; left alone it would show the
    // last game's score until the first tap.
    if (Text* number = scoreNumber.get()) number->setText("0");
    state->coinsCollected = 0;
    state->gemsCollected = 0;
    state->gameLevel = 0;
    updateCoinsCollectedDisplay(true);
    state->keysNeededToLevelUp = 2;
    if (state->coinPatternSpawner) {
        state->coinPatternSpawner->currentScenario = 0;
        state->coinPatternSpawner->patternNo = 0;
    }
    deactivateCoinWarp();
    destroyAllCoins();
    // One first-pattern request at a time: a reset within 0.1 s of another (a quick
    // play after the scene start, "r" twice) replaces it, or two chains would run.
    stopRoutine(firstPatternRequest);
    firstPatternRequest = startRoutine(SpawnCoinsAfterDelay(0.1f));
}

namespace {

// Copies the list first: a placer may leave its registry as its pattern goes.
template <class Placer>
void destroyPatternsOf(const std::vector<Ref<Placer>>& registry) {
    const std::vector<Ref<Placer>> placers = registry;
    for (const Ref<Placer>& placer : placers) {
        if (placer) placer->sceneObject().destroy();
    }
}

} // namespace

void GameController::destroyAllCoins() {
    destroyPatternsOf(state->yPosManagers);
    destroyPatternsOf(state->centreStickPosManagers);
    destroyPatternsOf(state->jawStickPosManagers);
}

void GameController::update() {
    // A resized window changes the game area: patterns must still come in beyond its
    // right edge.
    followScreenSize();
    if (state->gameOn && state->waitingForFirstTap) {
        state->gameXSpeed = state->xMovementSpeed = state->yMovementSpeed = 0.0f;
        UpdatePlayerSpritePosition();
        takeTaps();
    } else if (state->gameOn) {
        const float d = movePlayerByY();
        if (state->movingDown) {
            state->playerPositionY -= d;
        } else {
            state->playerPositionY += d;
        }
        state->gameXSpeed = movePlayerByX();
        UpdatePlayerSpritePosition();

        const float h = state->playerCollisionOffset;
        const bool touchesTop = state->playerPositionY + h > state->topCollider && !state->topColliderMoving;
        const bool touchesBottom = state->playerPositionY - h < state->bottomCollider && !state->bottomColliderMoving;
        if (touchesTop || touchesBottom) {
            if (state->shieldStrength > 0 || destroyingJawsSequence || DEBUG_isInvincable) {
                shieldBounce();
            } else if (!state->jawsOpening) {
                const float y = state->movingDown ? state->playerPositionY - h : state->playerPositionY + h;
                instantiate(collisionParticles, Vector3(state->playerPositionX, y, 0.0f));
                GameOver();
            }
        }

        takeTaps();
        if (state->developmentKeysEnabled) developmentKeys();
    }
    if (state->developmentKeysEnabled && Input::getKeyDown(Key::R)) ResetGame();
}

void GameController::takeTaps() {
    // A tap is a single finger that has just come down; the position does not matter.
    // The space key and the pad's south button are taps of their own, so each counts in
    // one frame.
    if (Input::touchCount() == 1 && Input::getTouch(0).phase == TouchPhase::Began) OnGameControlInput();
    if (Input::getKeyDown(Key::Space)) OnGameControlInput();
    if (Input::getKeyDown(Key::PadSouth)) OnGameControlInput();
}

void GameController::shieldBounce() {
    changeDirecton();
    if (state->shieldStrength >= 1) state->shieldStrength -= 1;
    blockInputAfterShieldCollision = true;
    invoke([this] { unblockInputAfterCollision(); }, shieldInputBlockerTime);
    if (state->shieldStrength == 0) {
        if (player && player->shieldVis) player->shieldVis->toggleSwitch();
        playSound("qz_sfx_game_shieldBurst");
    }
}

void GameController::developmentKeys() {
    if (Input::getKeyDown(Key::V)) OpenJaws(4.0f);
    if (Input::getKeyDown(Key::L)) levelUp();
    if (Input::getKeyDown(Key::S)) ChangeDifficulty(gameDifficultyIncreaseRate, gameDifficultyIncreaseRate);
    if (Input::getKeyDown(Key::O)) state->ySpeedIncrement = state->ySpeedIncrement > 0.0f ? 0.0f : 3.0f;
    if (Input::getKeyDown(Key::P)) {
        const Vector3 at = player ? player->transform().position()
                                  : Vector3(state->playerPositionX, state->playerPositionY, 0.0f);
        instantiate(DEBUG_spawnkey, at);
    }
    if (Input::getKeyDown(Key::G)) profile->increaseGems(9999);
    // Coins and inf at once, for trying the shop, the bars and the cats' prices.
    if (Input::getKeyDown(Key::B)) profile->increaseCoins(500);
    if (Input::getKeyDown(Key::I)) profile->increaseInf(100);
    if (Input::getKeyDown(Key::D)) ChangeDifficulty(gameDifficultyIncreaseRate, gameDifficultyIncreaseRate);
}

void GameController::OnGameControlInput() {
    if (!state->gameOn || blockInputAfterShieldCollision) return;
    noteGuidedReversal();
    // The waiting game's first tap is its first reversal, where the cat waited.
    state->waitingForFirstTap = false;
    changeDirecton();
    if (player) player->changeAnimationDirection();
    state->score += 1;
    updateScoreDisplay();
    if (state->showTutorial) {
        tutorialStep();
    } else if (handoverTapsLeft > 0) {
        handoverStep();
    }
}

void GameController::changeDirecton() {
    if (roundRobin) roundRobin->playRandAudio();
    const float h = state->playerCollisionOffset;
    if (state->movingDown) {
        if (!jawsFrozen) {
            state->bottomColliderTarget = state->playerPositionY - h;
            bottomGuideLine = state->bottomColliderTarget;
            EaseJaws(bottomJaw, false, state->bottomCollider, state->bottomColliderTarget);
        }
        state->movingDown = false;
    } else {
        if (!jawsFrozen) {
            state->topColliderTarget = state->playerPositionY + h;
            topGuideLine = state->topColliderTarget;
            EaseJaws(topJaw, false, state->topCollider, state->topColliderTarget);
        }
        state->movingDown = true;
    }
    if (jetpackParticleTransform) jetpackParticleTransform->transform().setRotation(state->movingDown ? -27.0f : 27.0f);
}

float GameController::movePlayerByY() {
    state->yMovementSpeed = Time::deltaTime() * (state->ySpeedIncrement + state->gameSpeedModifier);
    return state->yMovementSpeed;
}

float GameController::movePlayerByX() {
    state->xMovementSpeed = Time::deltaTime() * (state->xSpeedIncrement + state->gameSpeedModifier);
    return state->xMovementSpeed;
}

void GameController::UpdatePlayerSpritePosition() {
    playerTransformPositionWorld.y = state->playerPositionY;
    SceneObject* cat = player ? &player->sceneObject() : nullptr;
    if (cat) cat->transform().setPosition(Vector3(playerTransformPositionWorld, 0.0f));
    // During a game the cat keeps the x the reset gave it.
    if (!state->gameOn) {
        playerTransformPositionWorld.x = state->playerPositionX;
        if (cat) cat->transform().setPosition(Vector3(playerTransformPositionWorld, 0.0f));
    }
}

void GameController::adjustGameSpeed(float changeTo, float time, bool resetImmediately) {
    GameState& game = *state;
    if (game.gamespeedChange) Easing::Stop(game.gamespeedChange);
    std::function<void()> onComplete;
    if (resetImmediately) {
        onComplete = [self = Ref<GameController>(*this), time] {
            if (self) self->adjustGameSpeed(0.0f, time * 0.5f, false);
        };
    }
    game.gamespeedChange = Easing::EaseValue(
        game.gameSpeedModifier, changeTo, time, Ease::QuintOut,
        [values = state](float value) { values->gameSpeedModifier = value; }, std::move(onComplete));
}

void GameController::ChangeDifficulty(float ySpeedIncreaseRate, float xSpeedIncreaseRate) {
    state->ySpeedIncrement += ySpeedIncreaseRate * 50.0f;
    state->xSpeedIncrement += xSpeedIncreaseRate * 50.0f;
}

void GameController::levelUp() {
    state->keysNeededToLevelUp += 1;
    state->gameLevel += 1;
    if (state->coinPatternSpawner) state->coinPatternSpawner->moveToNextDefinition();
    if (state->gameLevel <= 29) ChangeDifficulty(gameDifficultyIncreaseRate, gameDifficultyIncreaseRate);
}

void GameController::unblockInputAfterCollision() { blockInputAfterShieldCollision = false; }

void GameController::SpawnCoin() {
    if (state->coinPatternSpawner) state->coinPatternSpawner->Spawn();
}

Routine GameController::SpawnCoinsAfterDelay(float time) {
    co_await waitSeconds(time);
    SpawnCoin();
}

void GameController::playSound(const char* clipName) {
    if (oneShot) oneShot->playOneShot(clipName);
}

} // namespace jp
