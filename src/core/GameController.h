#pragma once

#include <functional>
#include <string>
#include <vector>

#include "easing/Ease.h"
#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/engine/Template.h"
#include "platform/base/Vector2.h"
#include "player/CatGame.h"

namespace jp {

class PlayerProfileData;
class Animator;
class AudioSource;
class FuelMeter;
class GameOverSummary;
class GameState;
class MusicManager;
class PlayerCatController;
class ResolutionCompensation;
class ReuseCatAnimation;
class SceneObject;
class SkinManager;
class Text;
class Translations;
class TutorialLinesDisplay;
class catDisplayHomeScreen;
class oneshotAudio;
class roundRobinAudio;
class scoreNumberColors;

// The heart of the main scene: the state of the running game, the per-frame move of
// the cat, the touch test against the two jaw edges, taps, speeds and levels; the jaws;
// the screens, score and game over; the tutorial hooks. One per scene.
//
// The game's values live in the GameState the scene builder hands it (see GameState).
// References to other behaviours are set by the scene builder before the object awakes;
// the same object must carry ResolutionCompensation and CoinPatternSpawner. References
// that only show or sound something (animators, audio players, particles) may be left
// empty in small test scenes: what they would do is then skipped.
//
// Positions and distances are world units, times seconds, speeds world units per second.
//
// Split by topic: GameController.cpp (state and loop), GameControllerJaws.cpp,
// GameControllerScreens.cpp, GameControllerTutorial.cpp.
class GameController : public Behaviour, public CatGame {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    // --- The game's values ------------------------------------------------------------
    // Set by the scene builder before the object awakes; outlives the controller.
    GameState* state = nullptr;
    Ref<Text> scoreNumber;           // found when the object awakes
    Ref<Text> coinsCollectedDisplay; // first Text below mainHUD
    Ref<Text> gemsCollectedDisplay;  // second Text below mainHUD
    Ref<Text> infCollectedDisplay;   // third Text below mainHUD
    static constexpr float START_gameXSpeed = 0.04f;
    // The taps of a game that the tutorial guides; the last of them completes it.
    static constexpr int tutorialTapCount = 10;

    // --- Scene references and tuning (set by the scene builder) --------------------
    Ref<ResolutionCompensation> resComp; // found at start on this object
    Vector2 cameraVector{};              // the screen size in pixels, set at start
    Ref<SceneObject> topJaw;
    Ref<SceneObject> bottomJaw;
    // The top jaw's parent and every active object below it, gathered at start.
    std::vector<Ref<SceneObject>> jawTransforms;
    Template brokenTeeth; // spawned at each jaw piece when the jaws break
    float jawCollisionOffset = 1.45f; // biting edge to jaw object; set again at start
    Vector2 jawSpriteVectorWorld{};   // the position last given to a jaw
    bool jawsFrozen = false;          // a tap then moves no jaw
    Template tutDisplay;              // guide lines; the root carries a TutorialLinesDisplay
    Ref<TutorialLinesDisplay> tutDisplayRef; // the guide lines spawned last
    float tutorialSlowDuration = 0.71f;      // seconds
    // After the tutorial's last tap the next taps still slow the game for
    // tutorialSlowDuration, and the jaws they send still come slower, less each time:
    // full speed comes in over a few taps rather than at once.
    static constexpr int handoverTaps = 5;
    static constexpr float tutorialSlowDown = -2.5f; // gameSpeedModifier after a tutorial tap
    static constexpr float handoverSlowDown = -1.25f; // the deepest a handover tap's is
    int handoverTapsLeft = 0; // of this game; set when its tutorial completes
    // A tutorial game marks where the next tap should come, on the cat's path at the
    // guide line of the jaw it flies towards, until the player has reversed at the mark
    // (the cat's edge within guideLineReach of it) guidedReversals times.
    static constexpr int guidedReversals = 3;
    static constexpr float guideLineReach = 0.6f;
    bool guidingTaps = false;      // this game marks the next tap (it began with the tutorial)
    int reversalsAtGuideLine = 0;  // of this game
    float topGuideLine = 4.0f;     // where the top jaw was last sent, or opened to
    float bottomGuideLine = -4.0f; // likewise the bottom jaw
    Ref<PlayerCatController> player;
    Ref<FuelMeter> fuelMeter;
    Ref<SkinManager> skinManager;
    Vector2 playerTransformPositionWorld{}; // the position last given to the cat
    float shieldInputBlockerTime = 0.2f;    // seconds taps are ignored after a bounce
    bool blockInputAfterShieldCollision = false;
    Template bulletRocket;
    Ref<ReuseCatAnimation> reuseCatAnimation;
    Template collisionParticles; // spawned where the cat touched a jaw
    Ref<SceneObject> jetpackParticleTransform;
    Ref<AudioSource> jetpackSound; // the jetpack loop, playing during a game
    float gameDifficultyIncreaseRate = 0.005f; // speed step per level, before the x50
    Ref<Text> highScoreText;
    Translations* translations = nullptr; // scene data: the player's language
    Ref<scoreNumberColors> scoreColours; // found with scoreNumber
    float scoreFlashSpeed = 0.15f;       // seconds of each half of the score flash
    Ref<SceneObject> mainHUD;            // carries the Hud and the HUD's Animator
    Ref<Animator> HUDAnimator;           // found at start on mainHUD
    Ref<Animator> UIAnimator;            // the main UI's screens
    Ref<catDisplayHomeScreen> cdhs;      // found at start in the scene
    // Puts the game-over screen's offer bars back to their first look as the screen
    // shows. The shop's bars, handed down by the scene builder; may be empty.
    std::function<void()> resetGameOverBars;
    Ref<GameOverSummary> gameOverSummary;         // the panel's score, takings and new best
    bool newBest = false; // the last game over beat the best the profile held then
    // Whether an advert of the offer bars is on screen. The shop's advert player, handed
    // down by the scene builder; may be empty.
    std::function<bool()> advertOpen;
    bool coinWarperActive = false;
    Template DEBUG_spawnkey;
    Ref<roundRobinAudio> roundRobin; // tap sounds
    Ref<oneshotAudio> oneShot;       // sound effects by name
    Ref<MusicManager> musicManager;
    bool DEBUG_isInvincable = false; // every jaw touch bounces
    bool destroyingJawsSequence = false;
    Vector2 rocketMoveValue{};
    RoutineHandle firstPatternRequest; // the reset's SpawnCoinsAfterDelay; one at a time
    RoutineHandle easeJawTemp; // the jaw ease just started
    RoutineHandle easeTopJaw;  // the last ease of each jaw; never cleared
    RoutineHandle easeBtmJaw;

    // --- Lifecycle ------------------------------------------------------------------
    // Writes the first-launch profile defaults, finds the score number and the HUD
    // counters and shows the totals.
    void awake() override;
    // Measures the screen, sets the base speeds and the tutorial flag, resets a game and
    // then parks it on the title screen with the menu music and the cat far above.
    void start() override;
    // The frame step: moves the cat, tests the jaws, turns taps into reversals.
    void update() override;

    // --- State and loop -------------------------------------------------------------
    // The per-game reset: the game's values, jaws, fuel, every running power, cat,
    // counters, patterns; starts the jetpack sound, stops the music and sets gameOn. A
    // tutorial game then waits for its first tap (waitingForFirstTap).
    void ResetGame();
    // One tap: reverses the cat, scores, runs the tutorial step (or the handover's after
    // it). Nothing without a game or during the block after a shield bounce.
    void OnGameControlInput();
    // Reverses the cat and sends the jaw it was heading for to its edge (unless frozen).
    void changeDirecton();
    // The vertical and horizontal distance of the current frame (world units).
    float movePlayerByY();
    float movePlayerByX();
    // Puts the cat's object where the game's values say.
    void UpdatePlayerSpritePosition();
    // Eases gameSpeedModifier to changeTo over `time` seconds (QuintOut), replacing a
    // running change; with resetImmediately it then eases back to 0 over time / 2.
    void adjustGameSpeed(float changeTo, float time, bool resetImmediately = false) override;
    // Raises both base speeds by rate x 50.
    void ChangeDifficulty(float ySpeedIncreaseRate, float xSpeedIncreaseRate);
    // Next level: more padlocks, the spawner's next definition, faster up to level 29.
    void levelUp() override;
    // Ends the tap block after a shield bounce.
    void unblockInputAfterCollision();
    // Asks the spawner for the next pattern.
    void SpawnCoin();
    // Waits `time` seconds, then SpawnCoin(). Start it on the controller.
    Routine SpawnCoinsAfterDelay(float time);
    // Destroys every registered pattern that still exists.
    void destroyAllCoins();

    // --- Jaws -----------------------------------------------------------------------
    // Eases one jaw's edge to targetValue: the bottom jaw when startValue < topCollider,
    // else the top one; replaces that jaw's running ease. `opening` is not used.
    void EaseJaws(Ref<SceneObject> jaw, bool opening, float startValue, float targetValue);
    // Seconds a jaw sent by a tap now takes: tutorialSlowDuration in the tutorial,
    // jawEaseSeconds after it, in between over the handover.
    float jawEaseDuration() const;
    static constexpr float jawEaseSeconds = 0.3f;
    // Writes one edge; during a coin warp re-places every pattern.
    void SetNewColliderValue(float v, bool isTopJaw);
    // Moves a jaw's object to height y, keeping its x (z 0).
    void setJawSpriteYPosition(Ref<SceneObject> jaw, float y);
    // Eases the edges to +openTarget and -openTarget and ends a freeze; only in a game.
    void OpenJaws(float openTarget = 4.0f) override;
    void freezeJaws() override;
    void unfreezeJaws() override;
    void activateCoinWarp() override;
    void deactivateCoinWarp() override;
    // Every jaw piece to its broken look (with teeth particles) or its normal look.
    void swapJawSprites(bool breaking);
    // The destroy sequence: two rockets to the edges, then the jaws break and open.
    void FireRockets();
    // Flies a rocket's height from start to end; at the end it is destroyed and the
    // jaws break. Returns the flight's easing handle.
    RoutineHandle moveRocket(Ref<SceneObject> rocket, float start, float end, float duration, Ease easeFunction);
    // Breaks the jaws and throws them open to +-6.
    void destroyJaws();
    // Normal jaws again, reopened to +-4 after `delay` seconds.
    Routine bringInNewJaws(float delay);

    // --- Screens, score and game over -----------------------------------------------
    // "title", "game", "gameOver", "catSelect", "catSelectPopoverToShop", "shop";
    // anything else logs "could not find screen: " + name.
    void showScreen(const std::string& screen);
    // Button actions bound by the scene. Those of the title and the game-over screen do
    // nothing while a game runs or an advert is open: a press that began on a screen
    // that has gone since (Enter started a game under the finger) starts, leaves or
    // abandons nothing.
    void onPlayButtonPressed();
    void onCatSelectButtonPressed();
    void onBackToTitleButtonPressed();
    void onDismissPopoverButtonPressed();
    void onGoToShopButtonPressed();
    void onBackButtonPressed();
    // Shows the score and flashes it.
    void updateScoreDisplay();
    // Stores a new high score (saved by the next save) and shows "Highscore: " + the
    // stored one.
    void setHighScoreText();
    // The game's coins during a game (or when startGame), else the profile's total.
    void updateCoinsCollectedDisplay(bool startGame = false) override;
    // Always the profile's gem total.
    void updateGemsCollectedDisplay() override;
    void updateInfDisplay();
    // Writes each first-launch default whose key is missing; does not save.
    void setUpPlayerProfile();
    // Applies the stored skin to the cat.
    void loadCatSkin();
    // Falls back to the default cat when the current one is not playable; refreshes
    // the title screen's cat.
    void checkCatLives();
    // Ends the running game: music, sound, a life, takings and high score saved, the
    // screen 1 s later.
    void GameOver() override;
    void StartGameOverSequence();
    Routine showGameOverAfterDelay(float t);

    // --- Tutorial -------------------------------------------------------------------
    // Whether the next tap's mark shows now, and its height (at playerPositionX).
    bool nextTapMarkShown() const;
    float nextTapMarkHeight() const;
    // Sets gameSpeedModifier to newSpeed, and to 0 again after tutorialSlowDuration.
    Routine snapGameSpeedTutorial(float newSpeed);
    void returnGameSpeedTutorial();
    // Fades the sprites below `jaw` in and out, then switches those sprites off.
    void fadeTutJaws(Ref<SceneObject> jaw);

private:
    // Whether the title's and the game-over screen's buttons act now (see above).
    bool screenButtonsAct() const;
    // The per-game reset up to the start of play: everything ResetGame puts back, without
    // the jetpack, the music or gameOn. The back-to-title button uses it to clear the board.
    void resetGameValues();
    // The title as the scene opens on it: no game, the title screen, no guide lines, the
    // cat far above the screen, the counters showing the totals.
    void parkOnTitle();
    // Removes every guide-line display still in the scene.
    void clearTutorialLines();
    // screenWidth/screenHeight, cameraVector and the world's top-right corner
    // (cameraWidth, cameraHeight) from the game area's current size.
    void measureScreenExtent();
    // After the game area changed size: the fitting and the extent measured again.
    void followScreenSize();
    void setUpDisplays();
    void gatherJawTransforms();
    void shieldBounce();
    // The frame's taps: a finger just down, space, the pad's south button.
    void takeTaps();
    void developmentKeys();
    // Stores score under "highscore" when it beats the stored one; does not save.
    void recordHighScore();
    void tutorialStep();
    // Counts a reversal at the mark, before the tap reverses the cat.
    void noteGuidedReversal();
    // A tap of the handover after the tutorial: a shallower slow-down each time.
    void handoverStep();
    // Plays a sound effect through oneShot, when there is one.
    void playSound(const char* clipName);
    // The game-over screen's moment for a score that beat the best: banner, sound and,
    // unless motion is reduced, a burst.
    void celebrateNewBest();
};

} // namespace jp
