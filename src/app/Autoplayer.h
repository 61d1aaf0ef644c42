#pragma once

#include <cstdint>

#include "app/AutoplayerGameRecord.h"
#include "app/AutoplayerPlanner.h"
#include "app/AutoplayerRandom.h"
#include "app/AutoplayerSight.h"
#include "app/AutoplayerSkill.h"
#include "app/AutoplayerView.h"
#include "platform/base/Ref.h"

namespace jp {

class GameController;
class Scene;
class ScriptedInput;

// The --autoplay bot: plays like a good player, through input events only, so a
// recording of its session replays it exactly. It reads what a player sees (the cat,
// the jaws, the pickups coming: AutoplayerSight) and plans its taps with the game's own
// rules of flight (AutoplayerPlanner): at the jaw when nothing is worth the room an
// early tap costs, else where the tap steers the cat through coins, gems, open-jaw and
// power coins. How well it plays is its skill (AutoplayerSkill: reaction delay,
// misjudgement, how far it thinks ahead); its choices vary with its seed, from a
// generator of its own. With no game on it presses Enter on the main scene (play on
// the title, play again after a game over) and nothing else, so it never spends. A
// tutorial game that waits for its first tap gets it once the bot has read the bubble.
// It keeps the record of every game it plays (AutoplayerGameRecord).
class Autoplayer {
public:
    // Frames of no game before Enter is pressed at the least: the game-over screen
    // appears a second after the game ends, and the button takes a moment to become
    // pressable. The bot waits up to restartSpreadFrames more, at its whim.
    static constexpr int restartDelayFrames = 72;
    static constexpr int restartSpreadFrames = 40;
    // Frames a tutorial game waits for the bot's first tap, beyond its reaction delay:
    // the time to read "Tap to fly".
    static constexpr int readPromptFrames = 30;

    // A bot of that skill (0..1) whose choices follow `seed`.
    explicit Autoplayer(float skill = AutoplayerSkill::defaultSkill, uint64_t seed = 0);

    // Decides the bot's input for the coming frame `frame` from the state the last frame
    // left in `scene`, and gives it to `input`. Allocates nothing once the scene has run.
    void decide(int frame, Scene& scene, ScriptedInput& input);

    const AutoplayerSkill& skill() const { return skill_; }
    // Games played to their end, and the record of the last of them.
    uint64_t gamesFinished() const { return gamesFinished_; }
    const AutoplayerGameRecord& lastGame() const { return finished_; }
    // Whether a game is on, and its record so far.
    bool inGame() const { return inGame_; }
    const AutoplayerGameRecord& currentGame() const { return current_; }
    // Stretches of flight the planner has weighed in all: its work, apart from the game's.
    uint64_t legsWeighed() const { return legsWeighed_; }

private:
    // The scene's controller, looked up again only when the scene changed or it went.
    GameController* controller(Scene& scene);
    void onTitle(ScriptedInput& input);
    void beginGame(const GameController& game, int frame);
    void recordFrame(const GameController& game);
    void endGame();
    void play(int frame, const GameController& game, ScriptedInput& input);
    // The waiting tutorial game's first tap, once the bot has read the prompt.
    void firstTap(int frame, const GameController& game, ScriptedInput& input);
    void tap(int frame, ScriptedInput& input);
    // A tap that reverses the cat: noted for the tutorial's slow-down and the jaw it
    // sends, and a fresh misjudgement for the flight after it.
    void tapInFlight(int frame, const GameController& game, ScriptedInput& input);
    // A fresh misjudgement of the jaw, made once per flight between two taps.
    void misjudgeAgain();
    // Frames the tutorial's slow-down lasts at the least (0: it may be over any frame).
    int slowFramesLeft(int frame, const GameController& game) const;

    AutoplayerSkill skill_;
    uint64_t seed_ = 0;
    AutoplayerRandom random_;
    AutoplayerSight sight_;
    AutoplayerPlanner planner_;
    AutoplayerView view_;
    AutoplayerSight::Worths worths_;
    AutoplayerPlanner::Settings settings_;

    Ref<GameController> controller_;
    const Scene* searched_ = nullptr;
    bool found_ = false; // the last search found a controller
    // A scene that has not run a frame yet: its controller has not started, and the
    // game's values are still the last scene's or the engine's first.
    bool sceneUnstarted_ = false;

    int idleFrames_ = 0;
    int restartDelay_ = restartDelayFrames;
    bool inGame_ = false;
    int gameBeganFrame_ = 0;
    int lastTapFrame_ = -1000;
    int nextLook_ = 0;
    int plannedTaps_[2] = {-1, -1}; // frames of the taps the bot has settled on, -1: none
    int misjudge_ = 0;
    // Frames of the bot's taps during the tutorial (each slows the game for a while),
    // the latest ones, in turn.
    int tutorialTaps_[8] = {-1000, -1000, -1000, -1000, -1000, -1000, -1000, -1000};
    int nextTutorialTap_ = 0;

    AutoplayerGameRecord current_;
    AutoplayerGameRecord finished_;
    uint64_t gamesFinished_ = 0;
    int lastScenario_ = 0;
    int lastPatternNo_ = 0;
    int lastLevel_ = 0;
    uint64_t legsWeighed_ = 0;
};

} // namespace jp
