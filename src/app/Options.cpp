/*
 * Declares the command line to CLI11, turns the parsed text into an Options value and settles the
 * defaults that depend on the kind of run or build. Validators check the text while CLI11 parses,
 * so the conversions after the try block work on values already accepted or left at their
 * defaults. Options::parse ends with either a filled Options or an exit code. Fields whose absence
 * matters are set only when their flag was counted, which lets adMode() and frameLimit() tell a
 * given value from a default.
 */
#include "app/Options.h"

#include <charconv>
#include <ostream>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

namespace jp {

namespace {

// Replaces CLI11's own error codes, so every refused command line ends with the same number.
constexpr int usageExitCode = 2;
// The help of --autoplay-skill names it.
static_assert(AutoplayerSkill::defaultSkill == 0.8f);
constexpr int smallestWindowSide = 64;
constexpr int largestWindowSide = 8192;

// The whole text must be one number: "540px" stops before the end and is refused, as is an empty
// text. Both limits are allowed values. `out` may already be overwritten when the answer is false,
// so callers must not use it then.
bool parseSide(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && rest == end && out >= smallestWindowSide && out <= largestWindowSide;
}

// A whole number 0..2^64-1, digits only (no sign: the generator's seed is unsigned).
bool parseSeed(std::string_view text, uint64_t& out) {
    // from_chars takes no minus sign for an unsigned type, so "-1" is refused rather than wrapped
    // round to a huge seed; 2^64 is refused as out of range.
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && rest == end;
}

// "540x960" into two sides; false for anything else.
bool parseWindowSize(std::string_view text, int& width, int& height) {
    // For "540x960" the 'x' is at index 3, which gives "540" and "960". Only the first 'x' splits,
    // so "540x960x2" leaves "960x2" for the height and fails there.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return parseSide(text.substr(0, x), width) && parseSide(text.substr(x + 1), height);
}

// A CLI11 validator answers with an empty string to accept and with the error text to refuse. An
// explicit empty path is refused because an empty path in Options means that the flag was not
// given.
const CLI::Validator notEmpty(
    [](std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); }, "");

// Only checks: the number read here is thrown away, and Options::parse reads the text again once
// CLI11 has accepted it.
const CLI::Validator seedNumber(
    [](std::string& value) {
        uint64_t seed = 0;
        return parseSeed(value, seed) ? std::string() : "expected a whole number 0 or more, got '" + value + "'";
    },
    "");

const CLI::Validator windowSize(
    [](std::string& value) {
        int w = 0, h = 0;
        if (parseWindowSize(value, w, h)) return std::string();
        return "expected WxH with each side " + std::to_string(smallestWindowSide) + " to " +
               std::to_string(largestWindowSide) + ", got '" + value + "'";
    },
    "");

} // namespace

bool Options::developmentKeys() const {
#ifdef NDEBUG
    return devKeys;
#else
    // A developer's own build answers them without asking.
    return true;
#endif
}

HouseAdService::Mode Options::adMode() const {
    // An explicit --ads wins even in a headless run; the kind of run decides only without it.
    if (ads) return *ads;
    return headless ? HouseAdService::Mode::Ready : HouseAdService::Mode::House;
}

// --frames wins over everything else: a headless run with --frames 30 stops after 30, one without
// it after 600, and a plain window run gets 0, which means no limit. The option's range starts at
// 1, so the command line cannot ask for that 0 itself.
int Options::frameLimit() const {
    if (frames) return *frames;
    return headless || !screenshot.empty() ? defaultFrameLimit : 0;
}

std::variant<Options, int> Options::parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    Options o;
    // CLI11 keeps references to these variables and to the fields of `o` and fills them during
    // app.parse(), so they must outlive that call. They are separate from `o` where the field is
    // an optional or a path, or needs converting.
    int frames = 0;
    std::string seed, profileDir, logLevel = "info", window, screenshot, record, replay, trace, data, content, ads;

    CLI::App app("Jetpurr: a cat on a jetpack between two closing jaws. Tap, click, space or the gamepad's "
                 "south button reverses the cat.",
                 "jetpurr");
    app.set_version_flag("--version", "jetpurr " JETPURR_VERSION, "Print the version and exit");
    // Makes a failed parse print the whole help after the reason, not just a hint to ask for it.
    app.failure_message(CLI::FailureMessage::help);

    app.add_flag("--headless", o.headless, "Run without a window or sound (tests, bots, benchmarks)");
    // The frame count in the help follows defaultFrameLimit, but "10 s" is written out: 600 frames
    // of 1/60 s. Change the two together.
    auto* framesOption = app.add_option("--frames", frames,
                                        "Stop after N simulated frames (1/60 s each); headless runs and "
                                        "screenshots default to " +
                                            std::to_string(defaultFrameLimit) + " frames (10 s)")
                             ->type_name("N")
                             ->check(CLI::Range(1, 1000000000).description(""));
    auto* seedOption = app.add_option("--seed", seed, "Seed the random generator: a run is reproducible")
                           ->type_name("S")
                           ->check(seedNumber);
    auto* profileOption = app.add_option("--profile-dir", profileDir,
                                         "Keep the player profile (profile.sqlite) in DIR instead of "
                                         "$XDG_DATA_HOME/jetpurr or ~/.local/share/jetpurr")
                              ->type_name("DIR")
                              ->check(notEmpty);
    app.add_option("--log-level", logLevel, "Lowest level of log line to print: info, warning or error (default info)")
        ->type_name("LEVEL")
        ->check(CLI::IsMember({"info", "warning", "error"}).description(""));
    auto* windowOption = app.add_option("--window", window, "Window size in pixels (default: as last left, else 540x960)")
                             ->type_name("WxH")
                             ->check(windowSize);
    app.add_option("--screenshot", screenshot,
                   "After the frames, draw the frame offscreen to this PNG file and exit")
        ->type_name("FILE")
        ->check(notEmpty);
    app.add_flag("--dev-keys", o.devKeys,
                 "Let the development keys act during play (always on in debug builds); a normal run ignores them");
    app.add_option("--record", record, "Write the session's input to FILE, one \"FRAME EVENT\" line per event")
        ->type_name("FILE")
        ->check(notEmpty);
    auto* replayOption =
        app.add_option("--replay", replay, "Play the input of a --record FILE instead of the player's (not with --autoplay)")
            ->type_name("FILE")
            ->check(notEmpty);
    app.add_option("--trace", trace, "Write one JSON line of the game's values to FILE after every simulated frame")
        ->type_name("FILE")
        ->check(notEmpty);
    auto* autoplayOption = app.add_flag("--autoplay", o.autoplay,
                                        "A bot plays, through input events only, and starts a new game after each "
                                        "game over (not with --replay)");
    // Written straight into `o`, so without the flag the field keeps
    // AutoplayerSkill::defaultSkill.
    auto* skillOption =
        app.add_option("--autoplay-skill", o.autoplaySkill,
                       "How well the bot of --autoplay plays, from 0 (a beginner: slow to react, often off) to 1 "
                       "(its best); default 0.8")
            ->type_name("S")
            ->check(CLI::Range(0.0f, 1.0f).description(""));
    app.add_flag("--stats", o.stats,
                 "At exit print frames, games, sim_fps, frame_us_p50, frame_us_p99, frame_us_max and peak_rss_mb "
                 "(with --autoplay also the bot's bot_us_p50, bot_us_p99, bot_us_max and bot_share)");
    app.add_option("--data", data,
                   "Read the game's data (built pictures and sounds in assets/, the content in content/) from DIR "
                   "instead of ../share/jetpurr beside the program")
        ->type_name("DIR")
        ->check(notEmpty);
    app.add_option("--content", content, "Read the game's content (cats, levels, shop) from DIR, not the data folder's")
        ->type_name("DIR")
        ->check(notEmpty);
    app.add_flag("--check-content", o.checkContent,
                 "Validate the content, print \"file: line: what is wrong\" for each fault, exit 0 when clean, 1 "
                 "when not");
    auto* adsOption = app.add_option("--ads", ads,
                                     "Force how adverts answer: ready (each finishes at once), never (none is "
                                     "ready), skip, fail, or house (the default in a window: our own cards with "
                                     "a countdown; headless runs default to ready)")
                          ->type_name("MODE")
                          ->check(CLI::IsMember({"house", "ready", "never", "skip", "fail"}).description(""));

    try {
        // The two checks between flags throw CLI11's own exceptions inside the same try block, so
        // they are printed and answered like any other bad command line.
        app.parse(argc, argv);
        // Checked here rather than with CLI11's excludes(), which puts "Excludes: ..." on
        // the flag's line of the help.
        if (replayOption->count() > 0 && autoplayOption->count() > 0) {
            throw CLI::ExcludesError(replayOption->get_name(), autoplayOption->get_name());
        }
        // A skill without the bot would have no effect, so "--autoplay-skill 0.5" alone is an
        // error instead of being ignored.
        if (skillOption->count() > 0 && autoplayOption->count() == 0) {
            throw CLI::RequiresError(skillOption->get_name(), autoplayOption->get_name());
        }
    } catch (const CLI::Success& e) {
        // --help and --version arrive here as exceptions. Success derives from ParseError, so this
        // handler must stay first or both would end with the usage error code.
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        app.exit(e, out, err);
        return usageExitCode;
    }

    if (framesOption->count() > 0) o.frames = frames;
    uint64_t seedValue = 0;
    // Zero is a valid seed, so only the optional can say that none was given.
    if (seedOption->count() > 0 && parseSeed(seed, seedValue)) o.seed = seedValue;
    if (profileOption->count() > 0) o.profileDir = profileDir;
    Log::parseLevel(logLevel, o.logLevel);
    if (windowOption->count() > 0) {
        // The result needs no check: the windowSize validator ran the same function on the same
        // text. The flag set next matters even for "540x960", which equals the default size but
        // must still override the size the window was left at.
        parseWindowSize(window, o.windowWidth, o.windowHeight);
        o.windowSizeGiven = true;
    }
    o.screenshot = screenshot;
    o.record = record;
    o.replay = replay;
    o.trace = trace;
    o.dataDir = data;
    o.contentDir = content;
    // Left empty without the flag, so that adMode() can choose by the kind of run.
    if (adsOption->count() > 0) o.ads = HouseAdService::parseMode(ads);
    return o;
}

} // namespace jp
