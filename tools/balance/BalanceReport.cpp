/*
 * Turns the games gathered for each skill into Markdown tables on a stream. Printing walks the
 * stored skills anew for each table and leans on small helpers for percentiles, shares and fixed
 * decimals. Two lists start out full, one of power-ups and one of level definitions, and lose an
 * entry once a game shows it; what is left becomes the closing fault lines. A skill without
 * ordinary games has no row in the first three tables but can still have one for its first games.
 */
#include "BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "core/GameController.h"

namespace jp {

namespace {

using Pickup = AutoplayerGameRecord::Pickup;

// The order here is the column order of the pickup table and the order of the fault lines.
constexpr Pickup powerUps[] = {Pickup::shield, Pickup::slow,   Pickup::speed,  Pickup::magnet,
                               Pickup::freeze, Pickup::warp,   Pickup::openJaw, Pickup::gem};

std::string fixed(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

// Multiplying by 100.0 first keeps the division out of integers: 1 of 3 gives "33.3 %". A whole of
// zero gives "-".
std::string percent(int part, int whole) {
    return whole > 0 ? fixed(100.0 * part / whole, 1) + " %" : "-";
}

} // namespace

// The score stands for taps here: with a tutorial of 10 taps, a score of 15 still counts and 16
// does not. A cut game was still alive, so it never counts.
bool BalanceReport::endsSoonAfterTutorial(bool tutorialCompleted, bool cut, int score) {
    return tutorialCompleted && !cut && score <= GameController::tutorialTapCount + tapsAfterTutorial;
}

// Takes its values by copy because it sorts them. Of five values, 0.5 gives rank ceil(2.5) = 3, so
// index 2, the middle one; of four it gives rank 2, the lower of the middle pair.
double BalanceReport::percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size()));
    // A fraction of 0 gives rank 0, which is raised to 1 so that the subtraction cannot wrap round
    // and the smallest value is returned.
    const size_t index = std::max<size_t>(1, static_cast<size_t>(rank)) - 1;
    return values[std::min(index, values.size() - 1)];
}

void BalanceReport::print(std::ostream& out, const std::string& command) const {
    out << "`" << command << "`\n\n";
    out << "| skill | games | score p50 | score p90 | level p50 | level p90 | length p50 | length p90 | cut at the cap |\n";
    out << "|---|---|---|---|---|---|---|---|---|\n";
    for (const Skill& s : skills_) {
        if (s.games.empty()) continue;
        std::vector<double> scores, levels, seconds;
        int cut = 0;
        for (const BalanceSession::Game& g : s.games) {
            scores.push_back(g.record.score);
            levels.push_back(g.record.level);
            // Games are stepped at 60 frames a second, so this is play time, not the time the run
            // took.
            seconds.push_back(g.record.frames / 60.0);
            cut += g.cut ? 1 : 0;
        }
        const int n = static_cast<int>(s.games.size());
        out << "| " << fixed(s.skill, 1) << " | " << n << " | " << percentile(scores, 0.5) << " | "
            << percentile(scores, 0.9) << " | " << percentile(levels, 0.5) << " | " << percentile(levels, 0.9)
            << " | " << fixed(percentile(seconds, 0.5), 0) << " s | " << fixed(percentile(seconds, 0.9), 0)
            << " s | " << percent(cut, n) << " |\n";
    }

    out << "\nGames in which each pickup was taken (and how many a game, on average):\n\n| skill |";
    for (Pickup p : powerUps) out << ' ' << AutoplayerGameRecord::name(p) << " |";
    out << "\n|---|";
    for (size_t i = 0; i < std::size(powerUps); ++i) out << "---|";
    out << '\n';
    // Shared by all skills: a power-up taken in one game at one skill is enough to leave this
    // list.
    std::vector<Pickup> neverTaken(std::begin(powerUps), std::end(powerUps));
    for (const Skill& s : skills_) {
        if (s.games.empty()) continue;
        out << "| " << fixed(s.skill, 1) << " |";
        for (Pickup p : powerUps) {
            int games = 0;
            long total = 0;
            for (const BalanceSession::Game& g : s.games) {
                // Counts a game once however many it took, while total adds up every one: three
                // games taking 0, 1 and 3 print as 66.7 % (1.3).
                games += g.record.takenOf(p) > 0 ? 1 : 0;
                total += g.record.takenOf(p);
            }
            if (games > 0) std::erase(neverTaken, p);
            const double mean = s.games.empty() ? 0.0 : static_cast<double>(total) / static_cast<double>(s.games.size());
            out << ' ' << percent(games, static_cast<int>(s.games.size())) << " (" << fixed(mean, 1) << ") |";
        }
        out << '\n';
    }

    // The columns index patternsFrom, so definitions beyond the record's maximum get neither a
    // column nor a fault line.
    const int shown = std::min(definitions_, static_cast<int>(AutoplayerGameRecord::maxDefinitions));
    out << "\nGames in which each level definition was played (a pattern of it placed):\n\n| skill |";
    for (int d = 0; d < shown; ++d) out << " level_" << d << " |";
    out << "\n|---|";
    for (int d = 0; d < shown; ++d) out << "---|";
    out << '\n';
    std::vector<int> neverPlayed;
    for (int d = 0; d < shown; ++d) neverPlayed.push_back(d);
    for (const Skill& s : skills_) {
        if (s.games.empty()) continue;
        out << "| " << fixed(s.skill, 1) << " |";
        for (int d = 0; d < shown; ++d) {
            int games = 0;
            for (const BalanceSession::Game& g : s.games) games += g.record.patternsFrom[static_cast<size_t>(d)] > 0 ? 1 : 0;
            if (games > 0) std::erase(neverPlayed, d);
            out << ' ' << percent(games, static_cast<int>(s.games.size())) << " |";
        }
        out << '\n';
    }

    bool firstGames = false;
    // Without this check, a run that skipped first games would print a heading over an empty
    // table.
    for (const Skill& s : skills_) firstGames = firstGames || s.firstGames > 0;
    if (firstGames) {
        out << "\nFirst games (a fresh profile) in which the tutorial was completed, and those that ended within "
            << tapsAfterTutorial << " taps after it:\n\n| skill | first games | tutorial completed | ended within "
            << tapsAfterTutorial << " taps after it |\n|---|---|---|---|\n";
        for (const Skill& s : skills_) {
            if (s.firstGames == 0) continue;
            out << "| " << fixed(s.skill, 1) << " | " << s.firstGames << " | " << percent(s.tutorialsCompleted, s.firstGames)
                << " | " << percent(s.endedSoonAfterTutorial, s.firstGames) << " |\n";
        }
    }

    out << '\n';
    for (Pickup p : neverTaken) out << "Content fault: no game took a " << AutoplayerGameRecord::name(p) << " coin.\n";
    for (int d : neverPlayed) out << "Content fault: no game reached level_" << d << ".\n";
}

} // namespace jp
