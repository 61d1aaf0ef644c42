// jetpurr_fault_harness: the real game on a real profile with its file operations made to
// fail by the preloaded shim (libjetpurr_faultshim.so): a full disk, a read-only folder,
// EIO on write and on fsync, each from the first operation and again part-way through a
// save, and once only. In every case the game must say so clearly, play every frame it
// was asked for, and leave the profile it found whole and unchanged (a save that the disk
// may have kept all the same can only have landed whole); after a single fault a later
// save keeps every change, each counted once.
//
//   jetpurr_fault_harness [--game PATH] [--shim PATH] [--folder DIR]
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "GameProcess.h"
#include "ProfileSnapshot.h"
#include "SaveLog.h"

namespace {

using jp::harness::GameProcess;
using jp::harness::ProfileSnapshot;
using jp::harness::SaveLog;

// Several game overs, each a few saves, however well the bot plays.
constexpr int frames = 60000;

struct Case {
    const char* name;
    const char* fault;
    // The faults begin a third of the way through the operations they hit in a run
    // without them: the opening has gone well, they meet a save part-way through its
    // writes, and saves come after it.
    bool midway;
    // What the game's warning must say: one of these, split at '|'.
    const char* expected;
    // A fault at fsync can keep what was written: the file may then hold the save whole.
    bool saveMayLand;
    // Only one operation fails (a fault of the moment): a later save must then keep
    // everything, counted once, and the run ends well.
    bool once = false;
};

const Case cases[] = {
    {"a full disk", "enospc", false, "No space left on device|disk is full", false},
    {"a full disk during a save", "enospc", true, "No space left on device|disk is full", false},
    {"a read-only folder", "readonly", false, "read-only", false},
    {"EIO on write", "eio-write", false, "Input/output error|writing failed", false},
    {"EIO on write during a save", "eio-write", true, "Input/output error|writing failed", false},
    {"EIO on fsync", "eio-fsync", false, "fsync failed", true},
    {"EIO on fsync during a save", "eio-fsync", true, "fsync failed", true},
    {"one full disk moment during a save", "enospc", true, "No space left on device|disk is full", false, true},
    {"one failed fsync during a save", "eio-fsync", true, "fsync failed", true, true},
};

int faults = 0;

void fault(const std::string& what) {
    std::cerr << "FAULT: " << what << '\n';
    ++faults;
}

std::vector<std::string> gameArguments(const std::filesystem::path& folder, int seed, int length = frames) {
    return {"--headless", "--autoplay", "--profile-dir", folder.string(), "--frames", std::to_string(length),
            "--seed", std::to_string(seed), "--stats"};
}

std::vector<std::string> faultEnvironment(const std::filesystem::path& shim, const std::filesystem::path& folder,
                                          const char* kind, long after, bool once = false) {
    std::vector<std::string> environment = {"LD_PRELOAD=" + shim.string(), "JETPURR_FAULT_DIR=" + folder.string(),
                                            std::string("JETPURR_FAULT=") + kind,
                                            "JETPURR_FAULT_AFTER=" + std::to_string(after)};
    if (once) environment.push_back("JETPURR_FAULT_COUNT=1");
    return environment;
}

// How many operations of the kind that `kind` fails a run of `length` frames on a copy of
// `folder` makes, and how many saves it announces.
long operationsOfRun(const std::filesystem::path& game, const std::filesystem::path& shim,
                     const std::filesystem::path& folder, const char* kind, int seed, int length, size_t& saves) {
    const std::filesystem::path copy = folder.string() + "-count";
    std::error_code ec;
    std::filesystem::remove_all(copy, ec);
    std::filesystem::copy(folder, copy, std::filesystem::copy_options::recursive, ec);
    GameProcess probe(game, gameArguments(copy, seed, length), faultEnvironment(shim, copy, kind, 1L << 40));
    probe.finish();
    long passed = 0;
    for (const std::string& line : probe.logLines()) std::sscanf(line.c_str(), "faultshim: %ld operations passed", &passed);
    saves = SaveLog(probe.logLines()).changes("coins").size();
    std::filesystem::remove_all(copy, ec);
    return passed;
}

bool contains(const std::vector<std::string>& lines, const std::string& text, const std::string& also = {}) {
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos && line.find(also) != std::string::npos) return true;
    }
    return false;
}

void runCase(const Case& c, const std::filesystem::path& game, const std::filesystem::path& shim,
             const std::filesystem::path& root, int index) {
    const std::string where = std::string(c.name) + ": ";
    const int faultsBefore = faults;
    const std::filesystem::path folder = root / ("case-" + std::to_string(index));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A profile with progress in it, made without faults (a first game may save nothing:
    // the bot can fly the whole run through).
    ProfileSnapshot before;
    for (int attempt = 0; attempt < 5 && before.integer("totalCoins") == 0; ++attempt) {
        GameProcess make(game, gameArguments(folder, 100 + index + 1000 * attempt));
        const auto exit = make.finish();
        if (exit.signalled || exit.code != 0) {
            fault(where + "making the profile ended with " + describe(exit));
            return;
        }
        before = ProfileSnapshot::read(folder / "profile.sqlite");
    }
    if (!before.ok() || before.integer("totalCoins") == 0) {
        fault(where + "the profile to test on has no progress");
        return;
    }
    size_t probeSaves = 0;
    long passes = 0;
    if (c.midway) {
        // Past the opening (and a save at once, if the game makes one), then a third of
        // the rest of the run's operations.
        size_t unused = 0;
        const long opening = operationsOfRun(game, shim, folder, c.fault, 200 + index, 1, unused);
        const long whole = operationsOfRun(game, shim, folder, c.fault, 200 + index, frames, probeSaves);
        passes = opening + (whole - opening) / 3;
    }
    if (c.midway && probeSaves < 3) fault(where + "a run without faults saves too seldom to fault one save inside");
    GameProcess run(game, gameArguments(folder, 200 + index), faultEnvironment(shim, folder, c.fault, passes, c.once));
    const auto exit = run.finish();
    const auto& log = run.logLines();
    if (exit.signalled) fault(where + "the game died with " + describe(exit));
    // Progress that could not be saved is an exit status of 1, after the whole run.
    const int status = c.once ? 0 : 1;
    if (!exit.signalled && exit.code != status) {
        fault(where + "the game ended with " + describe(exit) + ", not status " + std::to_string(status));
    }
    if (run.stat("frames").value_or(0) != frames) fault(where + "the game did not play every frame");
    if (!contains(log, "faultshim: ") || contains(log, "injected 0 faults")) {
        fault(where + "no fault was injected: the case tests nothing");
    }
    bool warned = false;
    const std::string expected = c.expected;
    for (size_t from = 0; from <= expected.size();) {
        const size_t bar = std::min(expected.find('|', from), expected.size());
        warned = warned || contains(log, "settings store:", expected.substr(from, bar - from));
        from = bar + 1;
    }
    if (!warned) {
        fault(where + "no warning of the settings store says \"" + c.expected + "\"");
    }
    if (!c.once && !contains(log, "settings store:", "lost") && !contains(log, "settings store: cannot use")) {
        fault(where + "nothing tells the player the progress is not kept");
    }
    if (jp::harness::countDamagedCopies(folder) != 0) fault(where + "a sound profile was moved aside as damaged");

    const ProfileSnapshot after = ProfileSnapshot::read(folder / "profile.sqlite");
    if (!after.ok()) {
        fault(where + "the profile no longer opens whole: " + after.problem + after.integrity);
        return;
    }
    const SaveLog saves(log);
    for (const auto& [key, currency] : {std::pair{"totalCoins", "coins"}, std::pair{"totalGems", "gems"}}) {
        const int64_t was = before.integer(key);
        const int64_t now = after.integer(key);
        if (c.once) {
            // Every change saved in the end, each once.
            if (now != was + saves.added(currency)) {
                fault(where + key + " is " + std::to_string(now) + ", not " + std::to_string(was) + " + " +
                      std::to_string(saves.added(currency)));
            }
            continue;
        }
        bool landedWhole = false;
        for (const auto& change : saves.changes(currency)) landedWhole = landedWhole || change.now == now;
        // The saves before the faults began land, whole.
        if (now != was && !((c.saveMayLand || c.midway) && landedWhole)) {
            fault(where + key + " changed from " + std::to_string(was) + " to " + std::to_string(now));
        }
    }
    if (after.integer("highscore") < before.integer("highscore")) fault(where + "the high score went back");
    if (faults != faultsBefore) return;
    std::string warning;
    for (const std::string& line : log) {
        if (warning.empty() && line.find("settings store:") != std::string::npos) warning = line;
    }
    std::cout << "fault injection, " << c.name << ": the game played on and the profile is whole ("
              << after.integer("totalCoins") << " coins); it said: " << warning << '\n';
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path game = JETPURR_GAME_PROGRAM;
    std::filesystem::path shim = JETPURR_FAULT_SHIM;
    std::filesystem::path root;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--game") {
            game = argv[i + 1];
        } else if (flag == "--shim") {
            shim = argv[i + 1];
        } else if (flag == "--folder") {
            root = argv[i + 1];
        } else {
            argc = -1;
        }
    }
    if (argc < 0 || argc % 2 == 0) {
        std::cerr << "usage: jetpurr_fault_harness [--game PATH] [--shim PATH] [--folder DIR]\n";
        return 2;
    }
    const bool ownFolder = root.empty();
    if (ownFolder) {
        std::string pattern = (std::filesystem::temp_directory_path() / "jetpurr-faults-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            return 1;
        }
        root = pattern;
    }
    int index = 0;
    try {
        for (const Case& c : cases) runCase(c, game, shim, root, index++);
    } catch (const std::exception& error) {
        fault(error.what());
    }
    std::cout << "fault injection: " << index << " cases, " << faults << " faults\n";
    std::error_code ec;
    if (ownFolder && faults == 0) std::filesystem::remove_all(root, ec);
    if (faults != 0) std::cerr << "the profiles are kept in " << root << '\n';
    return faults == 0 ? 0 : 1;
}
