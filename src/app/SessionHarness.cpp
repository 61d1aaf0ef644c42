/*
 * Drives the session tools around the frame loop: open() prepares them, begin() starts the clock,
 * and beforeFrame() and afterFrame() enclose each simulated frame until finish() ends the run.
 * Replay events and bot presses both pass through scripted_, which turns them into engine input.
 * The recorder then reads that same input once the frame has run.
 */
#include "app/SessionHarness.h"

#include <ostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/engine/Engine.h"
#include "state/GameState.h"

namespace jp {

std::optional<int> SessionHarness::open(const Options& options, std::ostream& err) {
    autoplay_ = options.autoplay;
    skill_ = options.autoplaySkill;
    bot_ = Autoplayer(skill_, options.seed.value_or(0));
    printStats_ = options.stats;
    stats_ = RunStats(printStats_);
    if (!options.replay.empty()) {
        std::vector<std::string> errors;
        if (!replay_.open(options.replay, errors)) {
            for (const std::string& line : errors) err << line << '\n';
            return badReplayExitCode;
        }
        scripted_.setScript(replay_.script());
        replaying_ = true;
    }
    // An empty path leaves the tool closed, which is no failure.
    if (!options.record.empty() && !recorder_.open(options.record)) return 1;
    if (!options.trace.empty() && !trace_.open(options.trace)) return 1;
    return std::nullopt;
}

void SessionHarness::seedBot(uint64_t seed) { bot_ = Autoplayer(skill_, seed); }

void SessionHarness::begin(Engine& engine) {
    // Comes after open(), which replaces stats_ and would lose this state.
    stats_.setInitialGameOn(engine.owned<GameState>().gameOn);
    stats_.start();
}

void SessionHarness::beforeFrame(Engine& engine) {
    if (!scripted()) return;
    // With 0 frames done this gives 1, the number afterFrame() reads once the frame has run.
    const int frame = static_cast<int>(engine.frameCount()) + 1;
    if (autoplay_) {
        const auto before = std::chrono::steady_clock::now();
        // Decides before feed(), which plays and then clears the presses given so far.
        bot_.decide(frame, engine.scene(), scripted_);
        stats_.addBotDecision(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - before));
    }
    scripted_.feed(frame, engine.input(), engine.screenWidth(), engine.screenHeight(), &engine.scene());
}

void SessionHarness::afterFrame(Engine& engine, const SettingsStore* profile, std::chrono::nanoseconds spent) {
    const int frame = static_cast<int>(engine.frameCount());
    recorder_.writeFrame(frame, engine.input(), engine.screenWidth(), engine.screenHeight());
    trace_.writeFrame(engine.scene(), profile);
    const GameState& state = engine.owned<GameState>();
    stats_.addFrame(spent, state.gameOn, state.coinsCollected, state.gemsCollected);
}

bool SessionHarness::finish(std::ostream& out) {
    stats_.stop();
    // Both files are closed before the results are combined, so a failed recording cannot skip
    // closing the trace.
    const bool recorded = recorder_.close();
    const bool traced = trace_.close();
    if (printStats_) stats_.print(out);
    return recorded && traced;
}

} // namespace jp
