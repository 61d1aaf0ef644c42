#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/AutoplayerGameRecord.h"
#include "profile/PlayerProfileData.h"

namespace jp {

class Engine;
class SessionHarness;
class SettingsStore;

// The real game, headless and undrawn, with the bot at the controls, as
// `jetpurr --headless --autoplay` plays it: the main scene, the content and assets of the
// build, a profile in memory. Games follow one another; one that reaches the length cap
// is cut there (and counted as cut), and play goes on in a fresh scene.
class BalanceSession {
public:
    struct Game {
        AutoplayerGameRecord record;
        bool cut = false; // reached the length cap still alive
    };

    // `tutorialDone` false starts from a fresh profile, whose first game has the tutorial.
    BalanceSession(float skill, uint64_t seed, bool tutorialDone);
    ~BalanceSession();
    BalanceSession(const BalanceSession&) = delete;
    BalanceSession& operator=(const BalanceSession&) = delete;

    // Plays until `games` games have ended or been cut at `capFrames`, giving each to
    // `done` as it ends; `done` may return false to stop early.
    void play(int games, int capFrames, const std::function<bool(const Game&)>& done);
    // Level definitions in the content (known once a scene has started).
    int definitions() const { return definitions_; }

private:
    void startScene();

    float skill_;
    uint64_t seed_;
    int definitions_ = 0;
    std::unique_ptr<SettingsStore> profile_;
    PlayerProfileData player_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SessionHarness> harness_;
};

} // namespace jp
