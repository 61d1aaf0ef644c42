#pragma once

#include <memory>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/routines/Routine.h"

namespace jp {

class CatEntry;
class CoinPatternSpawner;
class CoinYPositionAdjuster;
class StickCoinsToCentre;
class StickCoinsToJaws;

// The values of the running game, read and written by the controller, the cat, the
// pickups, the scenery and the HUD. One per engine (Engine::owned<GameState>()): the
// game scene's builder hands it to every behaviour that needs it. It outlives the game
// scene on purpose: while the shop or the cat selection is shown, and in the game
// scene's first frame before its controller starts, the trace and the session figures
// still read the last game's values, and the cage takes the last level as it awakes.
//
// Positions and distances are world units, speeds world units per second.
class GameState {
public:
    float cameraWidth = 0.0f;  // world x of the screen's right edge (scene start, resize)
    float cameraHeight = 0.0f; // world y of the screen's top edge (scene start, resize)
    int screenHeight = 0;      // pixels
    int screenWidth = 0;       // pixels
    float topCollider = 0.0f;          // height of the top jaw's biting edge
    float topColliderTarget = 0.0f;    // where a tap last sent the top jaw
    float bottomCollider = 0.0f;       // height of the bottom jaw's biting edge
    float bottomColliderTarget = 0.0f; // where a tap last sent the bottom jaw
    bool topColliderMoving = false;    // the top jaw is exempt from the touch test
    bool bottomColliderMoving = false; // the bottom jaw is exempt from the touch test
    bool jawsOpening = false;          // an opening is under way: a touch then ends nothing
    float playerPositionY = 0.0f;
    float playerPositionX = 0.0f;
    int shieldStrength = 0;   // jaw touches the shield still absorbs
    float gameXSpeed = 0.0f;  // the world distance everything scrolls left this frame
    bool movingDown = true;   // the cat flies down
    // A game is running. True before the controller's first start: it is the
    // controller's start that parks the game on the title.
    bool gameOn = true;
    int score = 0; // taps in the current game
    int gameLevel = 0;
    Ref<CoinPatternSpawner> coinPatternSpawner; // the spawner beside the controller
    int coinsCollected = 0; // coins taken in the current game
    int keysNeededToLevelUp = 0;
    int coinWarpBouncer = 9999; // 9999 unless a coin warp is starting
    int gemsCollected = 0;      // gems taken in the current game
    float yMovementSpeed = 0.0f;        // vertical distance of the current frame
    float START_ySpeedIncrement = 3.0f; // world units per second
    float ySpeedIncrement = 3.0f;       // a speed, despite the name
    float xMovementSpeed = 0.0f;        // horizontal distance of the current frame
    float START_xSpeedIncrement = 3.0f; // world units per second
    float xSpeedIncrement = 3.0f;       // a speed, despite the name
    float gameSpeedModifier = 0.0f;     // added to both speeds (tutorial, speed burst)
    RoutineHandle gamespeedChange;      // the running ease of gameSpeedModifier
    bool destroyingJaws = false;        // a jaw destroy sequence is under way
    // A tutorial game holds the world still, the cat where it starts, until its first
    // tap: a new player reads "Tap to fly" before anything can bite. The reset sets it
    // for a tutorial game; the first tap clears it.
    bool waitingForFirstTap = false;
    bool showTutorial = false; // this game is the tutorial's; set at start from "tutorialCompleted"
    float playerHeight = 0.0f;          // the cat's picture; written by ReuseCatAnimation::changeCat
    float playerCollisionOffset = 0.0f; // playerHeight x 0.5 x 0.8, the same writer
    std::shared_ptr<CatEntry> defaultCat; // the playable fallback
    std::shared_ptr<CatEntry> currentCat; // the cat being played
    // The placers of the patterns in play, in the order they started (see
    // CoinPositionManagerManager, which keeps them).
    std::vector<Ref<CoinYPositionAdjuster>> yPosManagers;
    std::vector<Ref<StickCoinsToJaws>> jawStickPosManagers;
    std::vector<Ref<StickCoinsToCentre>> centreStickPosManagers;

    // Development keys ("v", "l", "s", "o", "p", "g", "b", "i", "d", "r", "c"). A phone has
    // no keyboard but every desktop player has one, so they answer only when the
    // program allows it (--dev-keys, or a debug build); the app sets it.
    bool developmentKeysEnabled = false;
};

} // namespace jp
