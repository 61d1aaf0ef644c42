#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <variant>

#include "app/AutoplayerSkill.h"
#include "platform/adverts/HouseAdService.h"
#include "platform/base/Log.h"

namespace jp {

// What one run of the program was asked to do. A new flag is a field here and one
// declaration in Options::parse.
struct Options {
    // A headless run, or a screenshot run, without --frames stops after this many.
    static constexpr int defaultFrameLimit = 600;
    static constexpr int defaultWindowWidth = 540;
    static constexpr int defaultWindowHeight = 960;

    bool headless = false;
    std::optional<int> frames;         // simulation frames, at least 1
    std::optional<uint64_t> seed;      // none: a fresh seed per run
    std::filesystem::path profileDir;  // empty: the user's data folder
    LogLevel logLevel = LogLevel::Info;
    int windowWidth = defaultWindowWidth; // pixels; also the headless game area's frame
    int windowHeight = defaultWindowHeight;
    bool windowSizeGiven = false; // --window: else the window opens as it was last left
    std::filesystem::path screenshot;  // empty: none
    bool devKeys = false;              // --dev-keys (debug builds have them regardless)
    std::filesystem::path record;      // write the session's input here; empty: none
    std::filesystem::path replay;      // play this input file instead of the player's
    std::filesystem::path trace;       // one JSON line of game values per frame
    bool autoplay = false;             // the bot plays; excludes replay
    float autoplaySkill = AutoplayerSkill::defaultSkill; // how well the bot plays, 0..1
    bool stats = false;                // print the run's figures at exit
    std::filesystem::path dataDir;     // empty: the installed data, else the build tree's
    std::filesystem::path contentDir;  // empty: the data folder's content
    bool checkContent = false;         // validate the content and exit
    std::optional<HouseAdService::Mode> ads; // --ads; none: house adverts, headless "ready"

    // Simulation frames to run before stopping; 0 runs until the player quits.
    int frameLimit() const;
    // Whether the game's development keys answer: --dev-keys, or any debug build.
    bool developmentKeys() const;
    // How adverts answer: --ads, else house adverts in a window and instant finished
    // adverts headless.
    HouseAdService::Mode adMode() const;

    // Reads the command line (argv[0] is the program). Gives the options to run with,
    // or the exit code to stop with now: 0 after --help or --version (printed to
    // `out`), 2 after an unknown flag or a bad value (the reason and the usage go to
    // `err`).
    static std::variant<Options, int> parse(int argc, const char* const* argv, std::ostream& out,
                                            std::ostream& err);
};

} // namespace jp
