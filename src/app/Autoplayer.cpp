#include "app/Autoplayer.h"

#include <algorithm>
#include <cmath>

#include "app/ScriptedInput.h"
#include "core/GameController.h"
#include "pickups/CoinPatternSpawner.h"
#include "platform/scene/Scene.h"
#include "state/GameState.h"

namespace jp {

namespace {

using Pickup = AutoplayerGameRecord::Pickup;

// Keeps the bot's stream apart from any other use of the same seed.
constexpr uint64_t botStream = 0x626f742d73747265ull;

// What each pickup is worth to the bot with a full tank, before its whims: a gem raises
// the level, power coins make the game easier or richer, a key counts for nothing.
constexpr float baseWorths[AutoplayerGameRecord::pickupKinds] = {
    0.3f, // coin (its fuel comes on top)
    6.0f, // gem (and its fuel)
    3.0f, // open-jaw coin (its room and fuel come on top)
    0.2f, // key
    5.0f, // shield
    3.0f, // slow-down
    2.5f, // speed burst
    4.0f, // magnet
    4.5f, // freeze
    3.0f, // coin warp
};

void count(AutoplayerGameRecord& record, int definition) {
    if (definition < 0) return;
    const size_t slot = std::min(static_cast<size_t>(definition), AutoplayerGameRecord::maxDefinitions - 1);
    ++record.patternsFrom[slot];
}

} // namespace

Autoplayer::Autoplayer(float skill, uint64_t seed) : skill_(AutoplayerSkill::of(skill)), seed_(seed) {
    random_.seed(seed ^ botStream);
    settings_.planTaps = skill_.planTaps;
    settings_.targetsPerTap = skill_.targetsPerTap;
    settings_.marginFrames = skill_.marginFrames;
    settings_.tapGapFrames = skill_.tapGapFrames;
}

GameController* Autoplayer::controller(Scene& scene) {
    if (&scene != searched_ || (found_ && !controller_)) {
        GameController* found = scene.findComponent<GameController>();
        controller_.reset(found);
        found_ = found != nullptr;
        sceneUnstarted_ = &scene != searched_;
        searched_ = &scene;
    }
    return controller_.get();
}

void Autoplayer::decide(int frame, Scene& scene, ScriptedInput& input) {
    const GameController* game = controller(scene);
    if (!game) return;
    if (sceneUnstarted_) {
        sceneUnstarted_ = false;
        return;
    }
    sight_.observe(*game, frame);
    if (game->state->gameOn && !inGame_) beginGame(*game, frame);
    if (!game->state->gameOn && inGame_) endGame();
    if (!game->state->gameOn) {
        onTitle(input);
        return;
    }
    recordFrame(*game);
    play(frame, *game, input);
}

void Autoplayer::onTitle(ScriptedInput& input) {
    // Play on the title, play again after a game over: once the screen is up, and
    // again at the same pace while the button is not yet there.
    if (++idleFrames_ < restartDelay_) return;
    idleFrames_ = 0;
    ScriptEvent enter;
    enter.type = ScriptEvent::Type::Key;
    enter.key = Key::Return;
    input.press(enter);
}

void Autoplayer::beginGame(const GameController& game, int frame) {
    inGame_ = true;
    gameBeganFrame_ = frame;
    idleFrames_ = 0;
    current_ = AutoplayerGameRecord{};
    current_.tutorial = game.state->showTutorial;
    if (const CoinPatternSpawner* spawner = game.state->coinPatternSpawner.get()) {
        lastScenario_ = spawner->currentScenario;
        lastPatternNo_ = spawner->patternNo;
    }
    lastLevel_ = game.state->gameLevel;
    // Each game its own whims: how much it cares for each pickup, and for room.
    for (size_t k = 0; k < AutoplayerGameRecord::pickupKinds; ++k) {
        worths_.base[k] = baseWorths[k] * random_.range(0.75f, 1.25f);
    }
    settings_.roomValue = random_.range(1.5f, 2.5f);
    settings_.tapValue = random_.range(0.3f, 0.7f);
    plannedTaps_[0] = plannedTaps_[1] = -1;
    nextLook_ = 0;
    misjudgeAgain();
}

void Autoplayer::recordFrame(const GameController& game) {
    ++current_.frames;
    current_.tutorialCompleted = current_.tutorial && !game.state->showTutorial;
    const auto& touching = sight_.touching();
    for (size_t k = 0; k < touching.size(); ++k) current_.taken[k] += touching[k];
    current_.score = game.state->score;
    current_.level = game.state->gameLevel;
    // A pattern was placed when the spawner's place in its definitions moved on, unless
    // a level-up alone moved it (to the first pattern of the next definition).
    const CoinPatternSpawner* spawner = game.state->coinPatternSpawner.get();
    if (!spawner) return;
    const int scenario = spawner->currentScenario;
    const int patternNo = spawner->patternNo;
    if (scenario == lastScenario_) {
        if (patternNo != lastPatternNo_) count(current_, scenario);
    } else if (patternNo >= 1) {
        count(current_, scenario);
    } else if (game.state->gameLevel == lastLevel_) {
        count(current_, lastScenario_); // played through: its last pattern was placed
    }
    lastScenario_ = scenario;
    lastPatternNo_ = patternNo;
    lastLevel_ = game.state->gameLevel;
}

void Autoplayer::endGame() {
    inGame_ = false;
    finished_ = current_;
    ++gamesFinished_;
    restartDelay_ = restartDelayFrames + static_cast<int>(random_.value() * restartSpreadFrames);
}

void Autoplayer::misjudgeAgain() {
    // Mostly a little early; now and then a slip, a tap a few frames later than meant.
    if (random_.value() < skill_.slipChance) {
        misjudge_ = static_cast<int>(std::lround(skill_.marginFrames)) + 1 + static_cast<int>(random_.value() * 3.0f);
        return;
    }
    misjudge_ = -static_cast<int>(std::lround(random_.value() * skill_.misjudgeFrames));
}

void Autoplayer::play(int frame, const GameController& game, ScriptedInput& input) {
    if (game.state->waitingForFirstTap) {
        firstTap(frame, game, input);
        return;
    }
    if (frame >= nextLook_ || plannedTaps_[0] < frame) {
        sight_.fill(view_, game, worths_, skill_.sightError, skill_.lookAhead, misjudge_, slowFramesLeft(frame, game),
                    seed_);
        view_.framesToNextTap = std::max(0, lastTapFrame_ + skill_.tapGapFrames - frame);
        const AutoplayerPlanner::Plan plan = planner_.plan(view_, settings_);
        legsWeighed_ += planner_.legsWeighed();
        plannedTaps_[0] = frame + plan.firstTap;
        plannedTaps_[1] = plan.secondTap < 0 ? -1 : frame + plan.secondTap;
        nextLook_ = frame + skill_.reactionFrames;
    }
    if (plannedTaps_[0] != frame) return;
    tapInFlight(frame, game, input);
    plannedTaps_[0] = plannedTaps_[1];
    plannedTaps_[1] = -1;
}

void Autoplayer::firstTap(int frame, const GameController& game, ScriptedInput& input) {
    if (frame < gameBeganFrame_ + skill_.reactionFrames + readPromptFrames) return;
    tapInFlight(frame, game, input);
    // The flight after it is planned afresh, from where the cat waited.
    plannedTaps_[0] = plannedTaps_[1] = -1;
    nextLook_ = frame + 1;
}

void Autoplayer::tapInFlight(int frame, const GameController& game, ScriptedInput& input) {
    // The tutorial's taps and those of its handover each slow the game for a while.
    if (game.state->showTutorial || game.handoverTapsLeft > 0) {
        tutorialTaps_[nextTutorialTap_] = frame;
        nextTutorialTap_ = (nextTutorialTap_ + 1) % static_cast<int>(std::size(tutorialTaps_));
    }
    tap(frame, input);
    sight_.tapping(game, frame);
    misjudgeAgain();
}

int Autoplayer::slowFramesLeft(int frame, const GameController& game) const {
    if (game.state->gameSpeedModifier >= 0.0f) return 0;
    // Each tutorial tap's slow-down ends its own time later, and the first of them to end
    // ends it for all: the oldest tap still slowing the game tells. A frame or two less,
    // for the frames the routine starts and ends in.
    const int lasts = static_cast<int>(game.tutorialSlowDuration * 60.0f) - 1;
    int left = 0;
    for (int tapped : tutorialTaps_) {
        const int ends = tapped + lasts - frame;
        if (ends > 0 && (left == 0 || ends < left)) left = ends;
    }
    return left;
}

void Autoplayer::tap(int frame, ScriptedInput& input) {
    input.press(ScriptEvent{}); // a tap at the screen's centre
    lastTapFrame_ = frame;
}

} // namespace jp
