#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "BalanceSession.h"

namespace jp {

// The balance report's tables, from the games the bot played at each skill: score,
// level reached and game length (median and 90th percentile), how often each power-up
// and each level definition was played, the share of first games in which the
// tutorial was completed, and the share that ended within a few taps after it.
// Power-ups no game took and definitions no game reached are named below the tables:
// content faults.
class BalanceReport {
public:
    struct Skill {
        float skill = 0.0f;
        std::vector<BalanceSession::Game> games;
        int firstGames = 0;
        int tutorialsCompleted = 0;
        // First games that ended within tapsAfterTutorial taps of the tutorial's end.
        int endedSoonAfterTutorial = 0;
    };

    // The taps after the tutorial's last one within which a game over counts as the
    // handover to full speed having been too abrupt.
    static constexpr int tapsAfterTutorial = 5;
    // A first game with its tutorial done that ended (not cut) by that many taps after it.
    static bool endsSoonAfterTutorial(bool tutorialCompleted, bool cut, int score);

    explicit BalanceReport(int definitions) : definitions_(definitions) {}

    void add(Skill skill) { skills_.push_back(std::move(skill)); }
    // Markdown tables; `command` is printed above them.
    void print(std::ostream& out, const std::string& command) const;

    // The value that `fraction` of the values do not exceed (nearest rank); 0 for none.
    static double percentile(std::vector<double> values, double fraction);

private:
    int definitions_;
    std::vector<Skill> skills_;
};

} // namespace jp
