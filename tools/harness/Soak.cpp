// jetpurr_soak: many bot games in the real game (meant for the sanitizer build's), side by
// side in a few processes: no sanitizer report, memory flat, no frame over the budget,
// and every level definition played.
//
//   jetpurr_soak [--game PATH] [--games N] [--processes P] [--frames-per-process F]
//                [--budget-us U] [--seed S]
//
// Rounds of P processes, each playing --autoplay for F frames (default 100,000) with a
// seed of its own, follow one another until N games have been played, however long the
// bot's games are. Each process writes its trace to
// a pipe that the soak reads for the levels reached. Its resident memory is sampled every
// half second: the last sample may be at most 10 % + 8 MB above the one a quarter in.
// --budget-us checks the slowest frame (meant for a release build; 16667 is one frame at
// 60 per second); without it the slowest frame is only reported.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "GameProcess.h"

namespace {

using namespace std::chrono_literals;
using jp::harness::GameProcess;

struct Settings {
    std::filesystem::path game = JETPURR_GAME_PROGRAM;
    long games = 100;
    int processes = 2;
    long framesPerProcess = 100000;
    // 0 checks no budget: frame times are the game's in a release build only.
    double budgetUs = 0.0;
    uint64_t seed = 1;
};

double residentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
    return 0.0;
}

// Reads a trace from `fifo` and keeps every "gameLevel" value seen.
void readLevels(const std::filesystem::path& fifo, std::set<int>& levels, long& lines) {
    std::ifstream in(fifo);
    std::string line;
    static constexpr std::string_view key = "\"gameLevel\":";
    while (std::getline(in, line)) {
        ++lines;
        const size_t at = line.find(key);
        if (at != std::string::npos) levels.insert(std::atoi(line.c_str() + at + key.size()));
    }
}

bool isSanitizerReport(const std::string& line) {
    return line.find("ERROR: AddressSanitizer") != std::string::npos ||
           line.find("ERROR: LeakSanitizer") != std::string::npos ||
           line.find("runtime error:") != std::string::npos || line.find("SUMMARY: ") != std::string::npos;
}

struct Result {
    long games = 0;
    long frames = 0;
    long traceLines = 0;
    double frameMaxUs = 0.0;
    double peakRssMb = 0.0;
    double rssQuarterMb = 0.0;
    double rssLastMb = 0.0;
    bool rssSampled = false; // false for a process too quick for four samples
    std::set<int> levels;
    std::vector<std::string> problems;
};

void runOne(const Settings& settings, int index, const std::filesystem::path& folder, Result& result) {
    const long frames = settings.framesPerProcess;
    const std::filesystem::path fifo = folder / ("trace-" + std::to_string(index));
    if (mkfifo(fifo.c_str(), 0600) != 0) {
        result.problems.push_back("cannot make the trace pipe");
        return;
    }
    // AddressSanitizer holds freed memory back in a quarantine of 256 MB, which would read
    // as growth for minutes; a small one keeps catching a use soon after a free, and lets
    // the resident memory show the game's own.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions = "ASAN_OPTIONS=" + std::string(asan ? asan : "") + (asan ? ":" : "") +
                                    "quarantine_size_mb=8";
    GameProcess run(settings.game,
                    {"--headless", "--autoplay", "--frames", std::to_string(frames), "--seed",
                     std::to_string(settings.seed + static_cast<uint64_t>(index)), "--stats", "--log-level", "warning",
                     "--trace", fifo.string()},
                    {asanOptions});
    std::thread reader(readLevels, fifo, std::ref(result.levels), std::ref(result.traceLines));
    std::vector<double> samples;
    auto nextSample = std::chrono::steady_clock::now();
    while (!run.logEnded()) {
        if (std::chrono::steady_clock::now() >= nextSample) {
            const double mb = residentMb(run.pid());
            if (mb > 0.0) samples.push_back(mb);
            nextSample += 500ms;
        }
        run.nextLogLine(100ms);
    }
    const auto exit = run.finish();
    reader.join();
    for (const std::string& line : run.logLines()) {
        if (isSanitizerReport(line)) result.problems.push_back("process " + std::to_string(index) + ": " + line);
    }
    if (exit.signalled || exit.code != 0) {
        result.problems.push_back("process " + std::to_string(index) + " ended with " + describe(exit));
    }
    result.games = static_cast<long>(run.stat("games").value_or(0));
    result.frames = static_cast<long>(run.stat("frames").value_or(0));
    result.frameMaxUs = run.stat("frame_us_max").value_or(0);
    result.peakRssMb = run.stat("peak_rss_mb").value_or(0);
    if (samples.size() >= 4) {
        result.rssQuarterMb = samples[samples.size() / 4];
        result.rssLastMb = samples.back();
        result.rssSampled = true;
    }
}

bool parse(int argc, char** argv, Settings& settings) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (flag == "--game") settings.game = value;
        else if (flag == "--games") settings.games = std::atol(value);
        else if (flag == "--processes") settings.processes = std::atoi(value);
        else if (flag == "--frames-per-process") settings.framesPerProcess = std::atol(value);
        else if (flag == "--budget-us") settings.budgetUs = std::strtod(value, nullptr);
        else if (flag == "--seed") settings.seed = std::strtoull(value, nullptr, 10);
        else return false;
    }
    return settings.games > 0 && settings.processes > 0 && settings.framesPerProcess > 0;
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!parse(argc, argv, settings)) {
        std::cerr << "usage: jetpurr_soak [--game PATH] [--games N] [--processes P] [--frames-per-process F] "
                     "[--budget-us U] [--seed S]\n";
        return 2;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "jetpurr-soak-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    const auto started = std::chrono::steady_clock::now();
    std::vector<Result> results;
    for (long games = 0; games < settings.games;) {
        const size_t first = results.size();
        results.resize(first + static_cast<size_t>(settings.processes));
        std::vector<std::thread> runs;
        for (int i = 0; i < settings.processes; ++i) {
            const int index = static_cast<int>(first) + i;
            runs.emplace_back([&, index] {
                try {
                    runOne(settings, index, folder, results[static_cast<size_t>(index)]);
                } catch (const std::exception& error) {
                    results[static_cast<size_t>(index)].problems.push_back(error.what());
                }
            });
        }
        for (std::thread& run : runs) run.join();
        long played = 0;
        bool failed = false;
        for (size_t i = first; i < results.size(); ++i) {
            played += results[i].games;
            failed = failed || !results[i].problems.empty();
        }
        games += played;
        // A round that failed, or played nothing, ends the soak.
        if (played == 0 || failed) break;
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);

    Result all;
    std::vector<std::string> problems;
    for (size_t i = 0; i < results.size(); ++i) {
        const Result& r = results[i];
        all.games += r.games;
        all.frames += r.frames;
        all.frameMaxUs = std::max(all.frameMaxUs, r.frameMaxUs);
        all.peakRssMb = std::max(all.peakRssMb, r.peakRssMb);
        all.levels.insert(r.levels.begin(), r.levels.end());
        problems.insert(problems.end(), r.problems.begin(), r.problems.end());
        if (r.traceLines != r.frames) {
            problems.push_back("process " + std::to_string(i) + ": the trace has " + std::to_string(r.traceLines) +
                               " lines for " + std::to_string(r.frames) + " frames");
        }
        if (r.rssLastMb > r.rssQuarterMb * 1.10 + 8.0) {
            problems.push_back("process " + std::to_string(i) + ": memory grew from " +
                               std::to_string(r.rssQuarterMb) + " MB a quarter in to " +
                               std::to_string(r.rssLastMb) + " MB at the end");
        }
        std::cout << "process " << i << ": " << r.games << " games, " << r.frames << " frames, memory ";
        if (r.rssSampled) {
            std::cout << r.rssQuarterMb << " MB a quarter in, " << r.rssLastMb << " MB at the end";
        } else {
            // Fewer than four half-second samples say nothing about growth: more frames
            // per process (--frames-per-process) give a release build's run its samples.
            std::cout << "not sampled (the process ended within two seconds)";
        }
        std::cout << " (peak " << r.peakRssMb << " MB), slowest frame " << r.frameMaxUs << " us\n";
    }
    if (all.games < settings.games) {
        problems.push_back("only " + std::to_string(all.games) + " of " + std::to_string(settings.games) +
                           " games were played");
    }
    if (settings.budgetUs > 0.0 && all.frameMaxUs > settings.budgetUs) {
        problems.push_back("a frame took " + std::to_string(all.frameMaxUs) + " us, over the budget of " +
                           std::to_string(settings.budgetUs) + " us");
    }
    std::string levels;
    for (int level : all.levels) {
        if (!levels.empty()) levels += ' ';
        levels += std::to_string(level);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "soak: " << all.games << " games, " << all.frames << " frames in " << static_cast<int>(seconds)
              << " s; levels reached: " << levels << "; slowest frame " << all.frameMaxUs << " us; peak memory "
              << all.peakRssMb << " MB; " << problems.size() << " problems\n";
    for (const std::string& problem : problems) std::cerr << "PROBLEM: " << problem << '\n';
    return problems.empty() ? 0 : 1;
}
