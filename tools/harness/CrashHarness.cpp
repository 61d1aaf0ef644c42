// jetpurr_crash_harness: the real game on a real profile, killed with SIGKILL at random
// moments around its saves, cycle after cycle; after each kill the profile must open,
// pass SQLite's integrity check and keep every total and the high score at least where
// the last save the game announced left them (it announces a save once it has
// committed). Then two copies play on one profile at once and neither's coins or gems
// may be lost.
//
//   jetpurr_crash_harness [--game PATH] [--cycles N] [--two-copies N] [--seed S] [--folder DIR]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "ProfileSnapshot.h"
#include "SaveLog.h"

namespace {

using namespace std::chrono_literals;
using jp::harness::GameProcess;
using jp::harness::ProfileSnapshot;
using jp::harness::SaveLog;

struct Settings {
    std::filesystem::path game = JETPURR_GAME_PROGRAM;
    int cycles = 50;
    int twoCopies = 3;
    uint64_t seed = 1;
    std::filesystem::path folder;
};

struct Committed {
    int64_t coins = 0;
    int64_t gems = 0;
    int64_t highscore = 0;
};

int faults = 0;
// Kills that came between a save's commit and its announcement: the file is a save ahead.
int interruptedSaves = 0;
// Rounds of two copies in which both saved something (a game can outlast a run).
int roundsBothSaved = 0;

void fault(const std::string& what) {
    std::cerr << "FAULT: " << what << '\n';
    ++faults;
}

std::vector<std::string> gameArguments(const std::filesystem::path& folder, uint64_t seed, int frames) {
    return {"--headless", "--autoplay", "--profile-dir", folder.string(), "--frames", std::to_string(frames),
            "--seed",     std::to_string(seed)};
}

bool isSaveLine(const std::string& line) { return line.rfind("[info] total ", 0) == 0; }

// A line the game writes when it finds the profile damaged or cannot use it.
bool isProfileTrouble(const std::string& line) {
    return line.find("settings store:") != std::string::npos &&
           (line.find("damaged") != std::string::npos || line.find("[error]") == 0);
}

// Checks the profile after a run, against what was committed before it and what the run
// itself announced; moves `committed` on to what the file now holds.
void checkProfile(const std::filesystem::path& folder, const GameProcess& run, bool cleanExit, int cycle,
                  Committed& committed) {
    const std::string where = "cycle " + std::to_string(cycle) + ": ";
    for (const std::string& line : run.logLines()) {
        if (isProfileTrouble(line)) fault(where + "the game reported: " + line);
    }
    if (jp::harness::countDamagedCopies(folder) != 0) fault(where + "a profile was moved aside as damaged");
    const ProfileSnapshot snapshot = ProfileSnapshot::read(folder / "profile.sqlite");
    if (!snapshot.ok()) {
        fault(where + "the profile does not open whole: " +
              (snapshot.problem.empty() ? "integrity check: " + snapshot.integrity : snapshot.problem));
        return;
    }
    const SaveLog saves(run.logLines());
    Committed now{snapshot.integer("totalCoins"), snapshot.integer("totalGems"), snapshot.integer("highscore")};
    const auto checkTotal = [&](const char* currency, int64_t before, int64_t after) {
        const int64_t announced = saves.lastAnnounced(currency).value_or(before);
        if (after < announced) {
            fault(where + "total " + currency + " went back to " + std::to_string(after) + " from an announced " +
                  std::to_string(announced));
        }
        // A kill right after a commit leaves the file a save ahead of the log; a clean
        // exit saves everything and announces it.
        if (cleanExit && after != announced) {
            fault(where + "after a clean exit total " + currency + " is " + std::to_string(after) + ", not " +
                  std::to_string(announced));
        }
    };
    const int64_t announced = saves.lastAnnounced("coins").value_or(committed.coins);
    if (!cleanExit && now.coins > announced) ++interruptedSaves;
    checkTotal("coins", committed.coins, now.coins);
    checkTotal("gems", committed.gems, now.gems);
    if (now.highscore < committed.highscore) {
        fault(where + "the high score went back to " + std::to_string(now.highscore) + " from " +
              std::to_string(committed.highscore));
    }
    committed = now;
}

void spinFor(std::chrono::microseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
    }
}

struct Tally {
    int afterSave = 0;
    int atRandom = 0;
    int clean = 0;
};

void runCycles(const Settings& settings, const std::filesystem::path& folder, Tally& tally) {
    std::mt19937_64 random(settings.seed);
    // A first clean run makes the profile that the kills then work on.
    Committed committed;
    {
        GameProcess first(settings.game, gameArguments(folder, settings.seed, 1200));
        const auto exit = first.finish();
        if (exit.signalled || exit.code != 0) fault("the first run ended with " + describe(exit));
        checkProfile(folder, first, true, 0, committed);
    }
    for (int cycle = 1; cycle <= settings.cycles; ++cycle) {
        // Long enough for a few game overs however well the bot plays; most runs are
        // killed long before the end.
        GameProcess run(settings.game, gameArguments(folder, random(), 60000));
        const int kind = static_cast<int>(random() % 10);
        bool cleanExit = false;
        if (kind == 0) {
            cleanExit = true;
            ++tally.clean;
        } else if (kind <= 6) {
            // Just after one of the first saves of a game over, within the save's own time.
            const int saveNumber = 1 + static_cast<int>(random() % 4);
            const auto wait = std::chrono::microseconds(random() % 3000);
            int seen = 0;
            while (seen < saveNumber) {
                const auto line = run.nextLogLine(10s);
                if (!line) break;
                if (isSaveLine(*line)) ++seen;
            }
            spinFor(wait);
            run.kill();
            ++tally.afterSave;
        } else {
            // Anywhere in the first 300 ms: the opening, the first launch's defaults, play.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 300000));
            run.kill();
            ++tally.atRandom;
        }
        const auto exit = run.finish();
        if (cleanExit && (exit.signalled || exit.code != 0)) {
            fault("cycle " + std::to_string(cycle) + ": a clean run ended with " + describe(exit));
        }
        checkProfile(folder, run, cleanExit && !exit.signalled, cycle, committed);
        if (faults > 20) return;
    }
}

void runTwoCopies(const Settings& settings, const std::filesystem::path& folder, int round) {
    const std::string where = "two copies, round " + std::to_string(round) + ": ";
    const ProfileSnapshot before = ProfileSnapshot::read(folder / "profile.sqlite");
    const int64_t coins = before.integer("totalCoins");
    const int64_t gems = before.integer("totalGems");
    const int64_t highscore = before.integer("highscore");
    GameProcess a(settings.game, gameArguments(folder, settings.seed * 1000 + round * 2, 60000));
    GameProcess b(settings.game, gameArguments(folder, settings.seed * 1000 + round * 2 + 1, 60000));
    const auto exitA = a.finish();
    const auto exitB = b.finish();
    if (exitA.signalled || exitA.code != 0) fault(where + "the first copy ended with " + describe(exitA));
    if (exitB.signalled || exitB.code != 0) fault(where + "the second copy ended with " + describe(exitB));
    const ProfileSnapshot after = ProfileSnapshot::read(folder / "profile.sqlite");
    if (!after.ok()) {
        fault(where + "the profile does not open whole: " + after.problem + after.integrity);
        return;
    }
    const SaveLog logA(a.logLines());
    const SaveLog logB(b.logLines());
    const auto checkSum = [&](const char* currency, const char* key, int64_t start) {
        const int64_t expected = start + logA.added(currency) + logB.added(currency);
        if (after.integer(key) != expected) {
            fault(where + "total " + currency + " is " + std::to_string(after.integer(key)) + ", but " +
                  std::to_string(start) + " + " + std::to_string(logA.added(currency)) + " + " +
                  std::to_string(logB.added(currency)) + " were saved");
        }
    };
    checkSum("coins", "totalCoins", coins);
    checkSum("gems", "totalGems", gems);
    if (logA.added("coins") != 0 && logB.added("coins") != 0) ++roundsBothSaved;
    if (after.integer("highscore") < highscore) fault(where + "the high score went back");
}

bool parse(int argc, char** argv, Settings& settings) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (flag == "--game") {
            settings.game = value;
        } else if (flag == "--cycles") {
            settings.cycles = std::atoi(value.c_str());
        } else if (flag == "--two-copies") {
            settings.twoCopies = std::atoi(value.c_str());
        } else if (flag == "--seed") {
            settings.seed = std::strtoull(value.c_str(), nullptr, 10);
        } else if (flag == "--folder") {
            settings.folder = value;
        } else {
            return false;
        }
    }
    return settings.cycles >= 0 && settings.twoCopies >= 0;
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!parse(argc, argv, settings)) {
        std::cerr << "usage: jetpurr_crash_harness [--game PATH] [--cycles N] [--two-copies N] [--seed S] "
                     "[--folder DIR]\n";
        return 2;
    }
    std::filesystem::path folder = settings.folder;
    const bool ownFolder = folder.empty();
    if (ownFolder) {
        std::string pattern = (std::filesystem::temp_directory_path() / "jetpurr-crash-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            return 1;
        }
        folder = pattern;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto started = std::chrono::steady_clock::now();
    Tally tally;
    try {
        runCycles(settings, folder, tally);
        for (int round = 1; round <= settings.twoCopies && faults == 0; ++round) runTwoCopies(settings, folder, round);
        if (settings.twoCopies > 0 && roundsBothSaved == 0) fault("in no round of two copies did both save: nothing was tested");
    } catch (const std::exception& error) {
        fault(error.what());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const ProfileSnapshot last = ProfileSnapshot::read(folder / "profile.sqlite");
    std::cout << "crash-safety: " << settings.cycles << " cycles (" << tally.afterSave << " killed just after a save, "
              << tally.atRandom << " at a random moment, " << tally.clean << " clean exits; " << interruptedSaves
              << " kills fell between a save's commit and its announcement), " << settings.twoCopies
              << " rounds of two copies (" << roundsBothSaved << " in which both saved), " << faults << " faults, " << static_cast<int>(seconds)
              << " s; the profile ends at " << last.integer("totalCoins") << " coins, "
              << last.integer("totalGems") << " gems\n";
    if (ownFolder && faults == 0) std::filesystem::remove_all(folder, ec);
    if (faults != 0) std::cerr << "the profile is kept in " << folder << '\n';
    return faults == 0 ? 0 : 1;
}
