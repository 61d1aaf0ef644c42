// jetpurr_balance: the bot plays many games at each skill and the balance report's
// tables are printed (see docs/balance.md). Each share of the work runs in a process of its
// own, as a run of the game would.
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "BalanceReport.h"
#include "BalanceSession.h"
#include "app/AutoplayerSkill.h"
#include "platform/base/Log.h"

namespace {

using jp::AutoplayerGameRecord;
using jp::BalanceReport;
using jp::BalanceSession;

// Each skill's games are shared out over this many processes, whatever --jobs says, so
// that the figures do not depend on it.
constexpr int sharesPerSkill = 4;
// A first game still going after two minutes is long past its tutorial's ten taps.
constexpr int tutorialCapFrames = 2 * 60 * 60;

// Children share no memory with the parent, so a task's results come back only through its output
// file.
struct Task {
    std::filesystem::path output;
    std::function<void(std::ostream&)> run;
};

// Runs every task in a child process, at most `jobs` at a time. False when one failed.
bool runAll(const std::vector<Task>& tasks, int jobs) {
    // Fills the free slots first and waits only when there are none left or nothing more to start.
    // Children may finish in any order, since each writes its own file.
    size_t next = 0;
    int running = 0;
    bool ok = true;
    while (next < tasks.size() || running > 0) {
        if (next < tasks.size() && running < jobs) {
            const Task& task = tasks[next++];
            // The child gets a copy of the buffer; emptied first, it holds no text that could be
            // printed twice.
            std::cout.flush();
            const pid_t child = fork();
            if (child == 0) {
                std::ofstream out(task.output);
                task.run(out);
                // _exit runs no destructors, so the file must be flushed by hand. It also keeps
                // the child from running the exit handlers it inherited from the parent. The
                // stream's state after the flush decides the exit code, so a failed write fails
                // the task.
                out.flush();
                _exit(out ? 0 : 1);
            }
            if (child < 0) return false;
            ++running;
            continue;
        }
        int status = 0;
        if (wait(&status) < 0) return false;
        --running;
        // A child killed by a signal has no exit status to read, so WIFEXITED is asked first and
        // such a child counts as failed.
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}

// One line a game: "G", the cut flag as 0 or 1, score, level, frames, then both count arrays in
// full. readGame takes the fields in the same order, so the two must change together.
void writeGame(std::ostream& out, const BalanceSession::Game& game) {
    const AutoplayerGameRecord& r = game.record;
    out << "G " << game.cut << ' ' << r.score << ' ' << r.level << ' ' << r.frames;
    for (int n : r.taken) out << ' ' << n;
    for (int n : r.patternsFrom) out << ' ' << n;
    out << '\n';
}

// Expects the stream past the "G " prefix. Once a read fails the stream stays failed, so the
// single test at the end covers every field, and a line cut short gives false.
bool readGame(std::istringstream& in, BalanceSession::Game& game) {
    AutoplayerGameRecord& r = game.record;
    in >> game.cut >> r.score >> r.level >> r.frames;
    for (int& n : r.taken) in >> n;
    for (int& n : r.patternsFrom) in >> n;
    return static_cast<bool>(in);
}

} // namespace

// Works in three stages: plan the shares as tasks, run them in child processes that write text
// lines to files, then read the files back into one row a skill and print. The plan depends on the
// options but not on --jobs, which only sets how many tasks run at once.
int main(int argc, char** argv) {
    int games = 1000;
    int firstGames = 1000;
    std::vector<float> skills = {0.2f, 0.5f, 0.9f};
    uint64_t seed = 1;
    int capSeconds = 600;
    int jobs = 4;
    CLI::App app("Plays many games with the bot at each skill and prints the balance report", "jetpurr_balance");
    app.add_option("--games", games, "Games per skill (default 1000)")->check(CLI::Range(1, 10000000));
    app.add_option("--first-games", firstGames,
                   "First games per skill (and at the default skill) from a fresh profile, for the tutorial's "
                   "completion rate; 0 skips them (default 1000)")
        ->check(CLI::Range(0, 10000000));
    app.add_option("--skills", skills, "Skills to play at, 0..1 (default 0.2 0.5 0.9)")
        ->check(CLI::Range(0.0f, 1.0f))
        ->delimiter(',');
    app.add_option("--seed", seed, "First seed; every game of a run follows from it (default 1)");
    app.add_option("--cap-seconds", capSeconds,
                   "A game still going after this many seconds of play is cut there and counted as cut "
                   "(default 600)")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--jobs", jobs, "Processes at a time (default 4)")->check(CLI::Range(1, 256));
    CLI11_PARSE(app, argc, argv);
    // Set before any fork, so the children inherit it.
    jp::Log::setMinimumLevel(jp::LogLevel::Error);

    std::vector<float> tutorialSkills = skills;
    // A default skill added here plays first games only, so it shows up in the tutorial table and
    // not in the others. One already in the list is not played twice.
    if (std::find(skills.begin(), skills.end(), jp::AutoplayerSkill::defaultSkill) == skills.end()) {
        tutorialSkills.push_back(jp::AutoplayerSkill::defaultSkill);
    }
    // The process id keeps runs going on at the same time out of each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("jetpurr_balance." + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // Sixty frames a second, the rate at which BalanceSession steps: 600 seconds are 36000 frames.
    const int capFrames = capSeconds * 60;

    std::vector<Task> tasks;
    for (size_t s = 0; s < skills.size(); ++s) {
        for (int share = 0; share < sharesPerSkill; ++share) {
            // The first shares take the remainder: 10 games split into 3, 3, 2 and 2. With 3 games
            // the last share is empty and gets no task.
            const int count = games / sharesPerSkill + (share < games % sharesPerSkill ? 1 : 0);
            if (count == 0) continue;
            const float skill = skills[s];
            // With seed 1 the shares start at 1000004, 2000007 and so on. A session adds one to
            // its seed at each cut, so the wide gap keeps the shares from running into each
            // other's seeds. The skill plays no part: all skills start from the same seeds.
            const uint64_t shareSeed = seed + 1000003ull * (share + 1);
            // The name carries the skill's index, which the reading loop takes back out of it. The
            // lambda copies what it needs, as it runs after these loop variables are gone.
            tasks.push_back({folder / ("games-" + std::to_string(s) + "-" + std::to_string(share)),
                             [skill, shareSeed, count, capFrames](std::ostream& out) {
                                 BalanceSession session(skill, shareSeed, true);
                                 session.play(count, capFrames, [&out](const BalanceSession::Game& g) {
                                     writeGame(out, g);
                                     return true;
                                 });
                                 // Comes after play, because the session learns the number of
                                 // definitions only while stepping frames.
                                 out << "D " << session.definitions() << '\n';
                             }});
        }
    }
    for (size_t s = 0; s < tutorialSkills.size(); ++s) {
        for (int share = 0; share < sharesPerSkill; ++share) {
            const float skill = tutorialSkills[s];
            // Cuts the range at whole numbers with no gap or overlap: 10 games give the bounds 0,
            // 2, 5, 7 and 10. A single game falls to the last share, and the others are skipped.
            const int from = firstGames * share / sharesPerSkill, to = firstGames * (share + 1) / sharesPerSkill;
            if (to == from) continue;
            tasks.push_back({folder / ("first-" + std::to_string(s) + "-" + std::to_string(share)),
                             [skill, seed, from, to, capFrames, folder](std::ostream& out) {
                                 for (int i = from; i < to; ++i) {
                                     // Each first game in a process of its own, a fresh program.
                                     const Task game{folder / ("one-" + std::to_string(getpid()) + "-" +
                                                               std::to_string(i)),
                                                     [skill, seed, i, capFrames](std::ostream& line) {
                                                         // The seed follows from the game's index in the
                                                         // whole run, not from its share: with seed 1, game 0
                                                         // gets 7920 and game 1 gets 15839.
                                                         BalanceSession session(skill, seed + 7919ull * (i + 1), false);
                                                         session.play(1, std::min(capFrames, tutorialCapFrames), [&line](const BalanceSession::Game& g) {
                                                             line << "T " << g.record.tutorialCompleted << ' ' << g.cut << ' ' << g.record.score << '\n';
                                                             // One game is all this process plays, so it stops
                                                             // here whether the game ended or was cut.
                                                             return false;
                                                         });
                                                     }};
                                     // This runs inside a share's own process, which has no other
                                     // children, so the wait in runAll can only meet this game.
                                     if (runAll({game}, 1)) {
                                         std::ifstream in(game.output);
                                         out << in.rdbuf();
                                     }
                                     // Removed at once, so a share keeps no more than one such
                                     // file however many games it plays.
                                     std::filesystem::remove(game.output);
                                 }
                             }});
        }
    }
    // A failure is reported but does not end the run: the tables are made from the lines that were
    // written.
    if (!runAll(tasks, jobs)) std::cerr << "jetpurr_balance: a share of the games failed\n";

    int definitions = 0;
    std::vector<BalanceReport::Skill> bySkill;
    // Exact comparison of floats works because the values are unchanged copies from the skill
    // lists. A skill given twice gathers its games in one row. The reference holds only until
    // another row is added, so it is used straight away.
    auto row = [&bySkill](float skill) -> BalanceReport::Skill& {
        for (BalanceReport::Skill& r : bySkill) {
            if (r.skill == skill) return r;
        }
        bySkill.push_back({});
        bySkill.back().skill = skill;
        return bySkill.back();
    };
    for (size_t t = 0; t < tasks.size(); ++t) {
        const std::string name = tasks[t].output.filename().string();
        const bool first = name.rfind("first-", 0) == 0;
        // stoul stops at the first character that is not a digit: "games-1-3" leaves "1-3", which
        // gives 1.
        const size_t index = std::stoul(name.substr(name.find('-') + 1));
        const float skill = first ? tutorialSkills[index] : skills[index];
        std::ifstream in(tasks[t].output);
        for (std::string line; std::getline(in, line);) {
            // Skips the letter and the space. The min is for lines shorter than that, where substr
            // would throw on a start beyond the end.
            std::istringstream fields(line.substr(std::min<size_t>(2, line.size())));
            if (line.rfind("D ", 0) == 0) {
                int count = 0;
                fields >> count;
                // Each share of ordinary games reports its own count, and the largest stands.
                definitions = std::max(definitions, count);
            } else if (line.rfind("G ", 0) == 0) {
                BalanceSession::Game game;
                // A line that does not read in full is dropped, so no half-filled game reaches the
                // averages.
                if (readGame(fields, game)) row(skill).games.push_back(game);
            } else if (line.rfind("T ", 0) == 0) {
                bool completed = false, cut = false;
                int score = 0;
                fields >> completed >> cut >> score;
                BalanceReport::Skill& r = row(skill);
                ++r.firstGames;
                r.tutorialsCompleted += completed ? 1 : 0;
                r.endedSoonAfterTutorial += BalanceReport::endsSoonAfterTutorial(completed, cut, score) ? 1 : 0;
            }
        }
    }
    std::filesystem::remove_all(folder);

    // Rows were added in task order, with an added default skill last; sorting prints them from
    // the lowest skill up.
    std::sort(bySkill.begin(), bySkill.end(), [](const auto& a, const auto& b) { return a.skill < b.skill; });
    BalanceReport report(definitions);
    for (BalanceReport::Skill& r : bySkill) report.add(std::move(r));
    std::string command = "jetpurr_balance";
    for (int i = 1; i < argc; ++i) command += std::string(" ") + argv[i];
    report.print(std::cout, command);
    return 0;
}
