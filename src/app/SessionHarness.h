#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <optional>

#include "app/Autoplayer.h"
#include "app/InputRecorder.h"
#include "app/ReplayFile.h"
#include "app/RunStats.h"
#include "app/ScriptedInput.h"
#include "app/TraceWriter.h"

namespace jp {

class Engine;
class SettingsStore;
struct Options;

// The session tools around the frame loop, as the options ask: a replayed or bot-played
// input instead of the player's (--replay, --autoplay), and the recording, trace and
// figures of what ran (--record, --trace, --stats). The loop calls beforeFrame() and
// afterFrame() around every simulated frame; neither allocates once running.
class SessionHarness {
public:
    // Exit code for a replay file that cannot be used, as for a bad flag.
    static constexpr int badReplayExitCode = 2;

    // Reads the replay and opens the output files. Gives the exit code to stop with
    // before the first frame, or nothing: badReplayExitCode after printing each
    // "file: line: what is wrong" of the replay to `err`; 1 when an output file cannot
    // be created (logged).
    std::optional<int> open(const Options& options, std::ostream& err);

    // True when the frame's input comes from the replay or the bot: the player's own
    // input must then be dropped.
    bool scripted() const { return replaying_ || autoplay_; }

    // Seeds the bot's own generator from the run's seed (the game's generator stays
    // untouched by it); the same seed gives the same games.
    void seedBot(uint64_t seed);

    // Marks the start of the simulation (the scene is built, the first frame is next).
    void begin(Engine& engine);
    // Before simulated frame engine.frameCount() + 1: queues the replay's or the bot's
    // input for it. The bot's decision is timed on its own (RunStats::addBotDecision).
    void beforeFrame(Engine& engine);
    // After the frame ran: records its input, writes its trace line (with the totals of
    // `profile`, nullptr when none is open), counts it.
    void afterFrame(Engine& engine, const SettingsStore* profile, std::chrono::nanoseconds spent);
    // Ends the session: closes the files and, with --stats, prints the figures to `out`.
    // False when a file was not written completely.
    bool finish(std::ostream& out);

    const RunStats& stats() const { return stats_; }
    const Autoplayer& bot() const { return bot_; }

private:
    ReplayFile replay_;
    ScriptedInput scripted_;
    Autoplayer bot_;
    InputRecorder recorder_;
    TraceWriter trace_;
    // Percentiles only for --stats (open() makes them).
    RunStats stats_{false};
    bool replaying_ = false;
    bool autoplay_ = false;
    float skill_ = AutoplayerSkill::defaultSkill;
    bool printStats_ = false;
};

} // namespace jp
