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
#include "pickups/CoinPositionManagerManager.h"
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

namespace jp {

float GameController::cameraWidth = 0.0f;
float GameController::cameraHeight = 0.0f;
int GameController::screenHeight = 0;
int GameController::screenWidth = 0;
float GameController::topCollider = 0.0f;
float GameController::topColliderTarget = 0.0f;
float GameController::bottomCollider = 0.0f;
float GameController::bottomColliderTarget = 0.0f;
bool GameController::topColliderMoving = false;
bool GameController::bottomColliderMoving = false;
bool GameController::jawsOpening = false;
float GameController::playerPositionY = 0.0f;
float GameController::playerPositionX = 0.0f;
int GameController::shieldStrength = 0;
float GameController::gameXSpeed = 0.0f;
bool GameController::movingDown = true;
bool GameController::gameOn = true;
int GameController::score = 0;
int GameController::gameLevel = 0;
Ref<Text> GameController::scoreNumber;
Ref<Text> GameController::coinsCollectedDisplay;
Ref<Text> GameController::gemsCollectedDisplay;
Ref<Text> GameController::infCollectedDisplay;
Ref<CoinPatternSpawner> GameController::coinPatternSpawner;
int GameController::coinsCollected = 0;
int GameController::keysNeededToLevelUp = 0;
int GameController::coinWarpBouncer = 9999;
int GameController::gemsCollected = 0;
float GameController::yMovementSpeed = 0.0f;
float GameController::START_ySpeedIncrement = 3.0f;
float GameController::ySpeedIncrement = 3.0f;
float GameController::xMovementSpeed = 0.0f;
float GameController::START_xSpeedIncrement = 3.0f;
float GameController::xSpeedIncrement = 3.0f;
float GameController::gameSpeedModifier = 0.0f;
RoutineHandle GameController::gamespeedChange;
bool GameController::destroyingJaws = false;
bool GameController::waitingForFirstTap = false;
bool GameController::developmentKeysEnabled = false;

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
    ySpeedIncrement = START_ySpeedIncrement;
    xSpeedIncrement = START_xSpeedIncrement;
    showTutorial = profile->store().getString(PlayerProfileData::tutorialCompletedKey) != "true";
    coinPatternSpawner = sceneObject().getComponent<CoinPatternSpawner>();

    ResetGame();

    // The reset starts a game; the scene opens on the title instead. The first
    // pattern's request is left running: its pattern waits, still, until play (whose
    // reset removes it, or replaces the request when it has not come yet).
    if (jetpackSound) jetpackSound->stop();
    if (musicManager) musicManager->startMusic();
    parkOnTitle();
}

void GameController::parkOnTitle() {
    gameOn = false;
    showScreen("title");
    clearTutorialLines();
    playerPositionY = 100.0f;
    UpdatePlayerSpritePosition();
    updateCoinsCollectedDisplay(*profile, false);
    updateGemsCollectedDisplay(*profile);
}

void GameController::measureScreenExtent() {
    screenHeight = Screen::height();
    screenWidth = Screen::width();
    cameraVector = Vector2(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    if (resComp) {
        const Vector2 corner = resComp->ConvertToWorldUnits(cameraVector);
        cameraWidth = corner.x;
        cameraHeight = corner.y;
    }
}

void GameController::followScreenSize() {
    if (Screen::width() == screenWidth && Screen::height() == screenHeight) return;
    if (resComp) resComp->measureScreen();
    measureScreenExtent();
    // The spawner took the edge when it started; the next pattern comes in at the new one.
    if (coinPatternSpawner) coinPatternSpawner->halfScreenWidth = cameraWidth;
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
    waitingForFirstTap = showTutorial;
    guidingTaps = showTutorial;
    reversalsAtGuideLine = 0;
    // What scrolls reads the last frame's distances, so a waiting game's very first
    // frame stands still too.
    if (waitingForFirstTap) gameXSpeed = xMovementSpeed = yMovementSpeed = 0.0f;
    gameOn = true;
    // The cat's frame animation last drew while no game ran, the fallen picture; its
    // flight clip only draws on its next step. Drawn now, the game's first picture
    // shows the cat flying, not lying dead under the "Tap to fly" card.
    if (reuseCatAnimation) reuseCatAnimation->resetAnimation();
}

void GameController::resetGameValues() {
    topCollider = 4.0f;
    topColliderTarget = topCollider + 1.0f;
    bottomCollider = -4.0f;
    bottomColliderTarget = -1.0f;
    topGuideLine = topCollider;
    bottomGuideLine = bottomCollider;
    setJawSpriteYPosition(topJaw, topCollider + jawCollisionOffset);
    setJawSpriteYPosition(bottomJaw, bottomCollider - jawCollisionOffset);
    jawsFrozen = false;
    if (fuelMeter) fuelMeter->fillForNewGame();
    playerPositionY = 0.0f;
    playerPositionX = -1.5f;
    playerTransformPositionWorld.x = playerPositionX;
    gameXSpeed = START_gameXSpeed;
    xSpeedIncrement = START_xSpeedIncrement;
    gameSpeedModifier = 0.0f;
    ySpeedIncrement = START_ySpeedIncrement;
    handoverTapsLeft = 0;
    // A power running when the last game ended ends here, before it leaks into this one.
    if (player) player->endPowerUps();
    checkCatLives();
    loadCatSkin();
    score = 0;
    // The score number shows the new game's 0 at once; left alone it would show the
    // last game's score until the first tap.
    if (Text* number = scoreNumber.get()) number->setText("0");
    coinsCollected = 0;
    gemsCollected = 0;
    gameLevel = 0;
    updateCoinsCollectedDisplay(*profile, true);
    keysNeededToLevelUp = 2;
    if (coinPatternSpawner) {
        coinPatternSpawner->currentScenario = 0;
        coinPatternSpawner->patternNo = 0;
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
    destroyPatternsOf(CoinPositionManagerManager::yPosManagers);
    destroyPatternsOf(CoinPositionManagerManager::centreStickPosManagers);
    destroyPatternsOf(CoinPositionManagerManager::jawStickPosManagers);
}

void GameController::update() {
    // A resized window changes the game area: patterns must still come in beyond its
    // right edge.
    followScreenSize();
    if (gameOn && waitingForFirstTap) {
        gameXSpeed = xMovementSpeed = yMovementSpeed = 0.0f;
        UpdatePlayerSpritePosition();
        takeTaps();
    } else if (gameOn) {
        const float d = movePlayerByY();
        if (movingDown) {
            playerPositionY -= d;
        } else {
            playerPositionY += d;
        }
        gameXSpeed = movePlayerByX();
        UpdatePlayerSpritePosition();

        const float h = playerCollisionOffset;
        const bool touchesTop = playerPositionY + h > topCollider && !topColliderMoving;
        const bool touchesBottom = playerPositionY - h < bottomCollider && !bottomColliderMoving;
        if (touchesTop || touchesBottom) {
            if (shieldStrength > 0 || destroyingJawsSequence || DEBUG_isInvincable) {
                shieldBounce();
            } else if (!jawsOpening) {
                const float y = movingDown ? playerPositionY - h : playerPositionY + h;
                instantiate(collisionParticles, Vector3(playerPositionX, y, 0.0f));
                GameOver();
            }
        }

        takeTaps();
        if (developmentKeysEnabled) developmentKeys();
    }
    if (developmentKeysEnabled && Input::getKeyDown(Key::R)) ResetGame();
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
    if (shieldStrength >= 1) shieldStrength -= 1;
    blockInputAfterShieldCollision = true;
    invoke([this] { unblockInputAfterCollision(); }, shieldInputBlockerTime);
    if (shieldStrength == 0) {
        if (player && player->shieldVis) player->shieldVis->toggleSwitch();
        playSound("qz_sfx_game_shieldBurst");
    }
}

void GameController::developmentKeys() {
    if (Input::getKeyDown(Key::V)) OpenJaws(4.0f);
    if (Input::getKeyDown(Key::L)) levelUp();
    if (Input::getKeyDown(Key::S)) ChangeDifficulty(gameDifficultyIncreaseRate, gameDifficultyIncreaseRate);
    if (Input::getKeyDown(Key::O)) ySpeedIncrement = ySpeedIncrement > 0.0f ? 0.0f : 3.0f;
    if (Input::getKeyDown(Key::P)) {
        const Vector3 at = player ? player->transform().position() : Vector3(playerPositionX, playerPositionY, 0.0f);
        instantiate(DEBUG_spawnkey, at);
    }
    if (Input::getKeyDown(Key::G)) profile->increaseGems(9999);
    // Coins and inf at once, for trying the shop, the bars and the cats' prices.
    if (Input::getKeyDown(Key::B)) profile->increaseCoins(500);
    if (Input::getKeyDown(Key::I)) profile->increaseInf(100);
    if (Input::getKeyDown(Key::D)) ChangeDifficulty(gameDifficultyIncreaseRate, gameDifficultyIncreaseRate);
}

void GameController::OnGameControlInput() {
    if (!gameOn || blockInputAfterShieldCollision) return;
    noteGuidedReversal();
    // The waiting game's first tap is its first reversal, where the cat waited.
    waitingForFirstTap = false;
    changeDirecton();
    if (player) player->changeAnimationDirection();
    score += 1;
    updateScoreDisplay();
    if (showTutorial) {
        tutorialStep();
    } else if (handoverTapsLeft > 0) {
        handoverStep();
    }
}

void GameController::changeDirecton() {
    if (roundRobin) roundRobin->playRandAudio();
    const float h = playerCollisionOffset;
    if (movingDown) {
        if (!jawsFrozen) {
            bottomColliderTarget = playerPositionY - h;
            bottomGuideLine = bottomColliderTarget;
            EaseJaws(bottomJaw, false, bottomCollider, bottomColliderTarget);
        }
        movingDown = false;
    } else {
        if (!jawsFrozen) {
            topColliderTarget = playerPositionY + h;
            topGuideLine = topColliderTarget;
            EaseJaws(topJaw, false, topCollider, topColliderTarget);
        }
        movingDown = true;
    }
    if (jetpackParticleTransform) jetpackParticleTransform->transform().setRotation(movingDown ? -27.0f : 27.0f);
}

float GameController::movePlayerByY() {
    yMovementSpeed = Time::deltaTime() * (ySpeedIncrement + gameSpeedModifier);
    return yMovementSpeed;
}

float GameController::movePlayerByX() {
    xMovementSpeed = Time::deltaTime() * (xSpeedIncrement + gameSpeedModifier);
    return xMovementSpeed;
}

void GameController::UpdatePlayerSpritePosition() {
    playerTransformPositionWorld.y = playerPositionY;
    SceneObject* cat = player ? &player->sceneObject() : nullptr;
    if (cat) cat->transform().setPosition(Vector3(playerTransformPositionWorld, 0.0f));
    // During a game the cat keeps the x the reset gave it.
    if (!gameOn) {
        playerTransformPositionWorld.x = playerPositionX;
        if (cat) cat->transform().setPosition(Vector3(playerTransformPositionWorld, 0.0f));
    }
}

void GameController::adjustGameSpeed(float changeTo, float time, bool resetImmediately) {
    if (gamespeedChange) Easing::Stop(gamespeedChange);
    std::function<void()> onComplete;
    if (resetImmediately) onComplete = [time] { adjustGameSpeed(0.0f, time * 0.5f, false); };
    gamespeedChange = Easing::EaseValue(
        gameSpeedModifier, changeTo, time, Ease::QuintOut, [](float value) { gameSpeedModifier = value; },
        std::move(onComplete));
}

void GameController::ChangeDifficulty(float ySpeedIncreaseRate, float xSpeedIncreaseRate) {
    ySpeedIncrement += ySpeedIncreaseRate * 50.0f;
    xSpeedIncrement += xSpeedIncreaseRate * 50.0f;
}

void GameController::levelUp() {
    keysNeededToLevelUp += 1;
    gameLevel += 1;
    if (coinPatternSpawner) coinPatternSpawner->moveToNextDefinition();
    if (gameLevel <= 29) ChangeDifficulty(gameDifficultyIncreaseRate, gameDifficultyIncreaseRate);
}

void GameController::unblockInputAfterCollision() { blockInputAfterShieldCollision = false; }

void GameController::SpawnCoin() {
    if (coinPatternSpawner) coinPatternSpawner->Spawn();
}

Routine GameController::SpawnCoinsAfterDelay(float time) {
    co_await waitSeconds(time);
    SpawnCoin();
}

void GameController::playSound(const char* clipName) {
    if (oneShot) oneShot->playOneShot(clipName);
}

} // namespace jp
