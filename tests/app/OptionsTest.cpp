/*
 * Runs the command-line parser on argument lists and checks what comes back: either filled-in
 * options, or an exit status when the game should not start. Status 0 goes with --help and
 * --version, whose text is on the output stream; status 2 goes with a bad command line, whose
 * usage text is on the error stream. The parse() helper hides the argv handling, and the tables of
 * cases run through it. Values that depend on several flags, such as the frame limit and the
 * advert mode, are read through methods of the options.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace jp {
namespace {

// What one parse gave: the options or the exit status, with the text written to the two streams
// kept apart so that a test can check that the other one stayed empty.
struct Outcome {
    std::variant<Options, int> result;
    std::string out;
    std::string err;
};

// Takes the list by value because it puts a program name in front, in the place where argv[0]
// stands.
Outcome parse(std::vector<std::string> args) {
    args.insert(args.begin(), "jetpurr");
    // These pointers reach into the strings of args, so args must be complete before the loop and
    // stay unchanged until the parser returns.
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    // The parser runs in a statement of its own, before the return line reads the streams; the
    // texts would be empty if they were taken first.
    auto result = Options::parse(static_cast<int>(argv.size()), argv.data(), out, err);
    return {std::move(result), out.str(), err.str()};
}

TEST(Options, NoFlagsGiveTheDefaults) {
    const Outcome o = parse({});
    ASSERT_TRUE(std::holds_alternative<Options>(o.result));
    const Options& opts = std::get<Options>(o.result);
    EXPECT_FALSE(opts.headless);
    EXPECT_FALSE(opts.frames);
    EXPECT_FALSE(opts.seed);
    EXPECT_TRUE(opts.profileDir.empty());
    EXPECT_EQ(opts.logLevel, LogLevel::Info);
    EXPECT_EQ(opts.windowWidth, 540);
    EXPECT_EQ(opts.windowHeight, 960);
    EXPECT_TRUE(opts.screenshot.empty());
    // With neither --headless, --screenshot nor --frames the limit is 0. The cases below show the
    // first two giving 600 and an explicit --frames winning over that.
    EXPECT_EQ(opts.frameLimit(), 0);
    EXPECT_FALSE(opts.devKeys);
    EXPECT_TRUE(opts.record.empty());
    EXPECT_TRUE(opts.replay.empty());
    EXPECT_TRUE(opts.trace.empty());
    EXPECT_FALSE(opts.autoplay);
    EXPECT_FALSE(opts.stats);
    EXPECT_TRUE(opts.dataDir.empty());
    EXPECT_TRUE(opts.contentDir.empty());
    EXPECT_FALSE(opts.checkContent);
}

// A command line with a test of the options it must give. A function is used instead of an
// expected value because the fields differ in type and some cases look at more than one.
struct FlagCase {
    std::vector<std::string> args;
    std::function<bool(const Options&)> holds;
};

TEST(Options, EachFlagSetsItsField) {
    // The cases also pin down the forms a value may take: after a space or after '=', with spaces
    // inside a path, and at the ends of its range. 18446744073709551615 is the largest 64-bit
    // unsigned number, and seed 0 is a given seed, different from no seed. The skills 0, 0.25 and
    // 1 are exact in binary, so comparing them with == is sound.
    const std::vector<FlagCase> cases = {
        {{"--headless"}, [](const Options& o) { return o.headless && o.frameLimit() == 600; }},
        {{"--frames", "120"}, [](const Options& o) { return o.frames == 120 && o.frameLimit() == 120; }},
        {{"--headless", "--frames", "5"}, [](const Options& o) { return o.headless && o.frameLimit() == 5; }},
        {{"--seed", "18446744073709551615"}, [](const Options& o) { return o.seed == 18446744073709551615ull; }},
        {{"--seed", "0"}, [](const Options& o) { return o.seed == 0ull; }},
        {{"--profile-dir", "/tmp/p q"}, [](const Options& o) { return o.profileDir == "/tmp/p q"; }},
        {{"--log-level", "warning"}, [](const Options& o) { return o.logLevel == LogLevel::Warning; }},
        {{"--log-level", "error"}, [](const Options& o) { return o.logLevel == LogLevel::Error; }},
        {{"--log-level", "info"}, [](const Options& o) { return o.logLevel == LogLevel::Info; }},
        {{"--window", "720x1280"}, [](const Options& o) { return o.windowWidth == 720 && o.windowHeight == 1280; }},
        {{"--window=1000x600"}, [](const Options& o) { return o.windowWidth == 1000 && o.windowHeight == 600; }},
        {{"--screenshot", "out.png"},
         [](const Options& o) { return o.screenshot == "out.png" && o.frameLimit() == 600; }},
        {{"--dev-keys"}, [](const Options& o) { return o.devKeys && o.developmentKeys(); }},
        {{"--record", "in put.txt"}, [](const Options& o) { return o.record == "in put.txt"; }},
        {{"--replay", "session.txt"}, [](const Options& o) { return o.replay == "session.txt" && !o.autoplay; }},
        {{"--trace=t.jsonl"}, [](const Options& o) { return o.trace == "t.jsonl"; }},
        {{"--autoplay"}, [](const Options& o) { return o.autoplay && o.frameLimit() == 0; }},
        {{"--stats"}, [](const Options& o) { return o.stats; }},
        {{"--autoplay"}, [](const Options& o) { return o.autoplaySkill == AutoplayerSkill::defaultSkill; }},
        {{"--autoplay", "--autoplay-skill", "0.25"}, [](const Options& o) { return o.autoplaySkill == 0.25f; }},
        {{"--autoplay", "--autoplay-skill", "0"}, [](const Options& o) { return o.autoplaySkill == 0.0f; }},
        {{"--autoplay", "--autoplay-skill=1"}, [](const Options& o) { return o.autoplaySkill == 1.0f; }},
        {{"--data", "/opt/jet purr"}, [](const Options& o) { return o.dataDir == "/opt/jet purr"; }},
        {{"--content", "/tmp/mod"}, [](const Options& o) { return o.contentDir == "/tmp/mod"; }},
        {{"--check-content"}, [](const Options& o) { return o.checkContent; }},
        {{"--headless", "--autoplay", "--frames", "100", "--stats", "--record", "r.txt", "--trace", "t.jsonl"},
         [](const Options& o) {
             return o.headless && o.autoplay && o.frameLimit() == 100 && o.stats && o.record == "r.txt" &&
                    o.trace == "t.jsonl";
         }},
    };
    for (const FlagCase& c : cases) {
        const Outcome o = parse(c.args);
        // Asserted, not just expected, because std::get in the next line throws when the result
        // holds a status.
        ASSERT_TRUE(std::holds_alternative<Options>(o.result)) << c.args.front() << ": " << o.err;
        EXPECT_TRUE(c.holds(std::get<Options>(o.result))) << c.args.front();
        EXPECT_TRUE(o.err.empty()) << c.args.front();
    }
}

TEST(Options, UnknownFlagsAndBadValuesPrintTheUsageAndGiveTwo) {
    // Besides malformed values the list has combinations that are wrong as a whole: --replay with
    // --autoplay, and --autoplay-skill without --autoplay. Ranges are closed too: 0 frames, a
    // window side of 0 or 99999, and a skill of 1.5 or -0.1 are refused. An empty path is an error
    // and does not fall back to the default.
    const std::vector<std::vector<std::string>> cases = {
        {"--fly"},
        {"stray"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "-3"},
        {"--frames", "ten"},
        {"--frames", "1.5"},
        {"--seed", "-1"},
        {"--seed", "abc"},
        {"--log-level", "debug"},
        {"--window", "540"},
        {"--window", "540x"},
        {"--window", "x960"},
        {"--window", "0x960"},
        {"--window", "540x960x2"},
        {"--window", "-540x960"},
        {"--window", "99999x960"},
        {"--profile-dir", ""},
        {"--screenshot", ""},
        {"--record", ""},
        {"--replay"},
        {"--trace", ""},
        {"--data", ""},
        {"--data"},
        {"--content", ""},
        {"--stats", "yes"},
        {"--replay", "s.txt", "--autoplay"},
        {"--autoplay", "--autoplay-skill", "1.5"},
        {"--autoplay", "--autoplay-skill", "-0.1"},
        {"--autoplay", "--autoplay-skill", "good"},
        {"--autoplay-skill", "0.5"},
        {"--ads", "sometimes"},
        {"--ads"},
    };
    for (const auto& args : cases) {
        const Outcome o = parse(args);
        ASSERT_TRUE(std::holds_alternative<int>(o.result)) << args.back();
        EXPECT_EQ(std::get<int>(o.result), 2) << args.back();
        // No case passes --headless, so finding it in the error text means that the usage was
        // printed and not just the faulty argument echoed.
        EXPECT_NE(o.err.find("--headless"), std::string::npos) << "usage missing for " << args.back();
        EXPECT_TRUE(o.out.empty()) << args.back();
    }
}

TEST(Options, AdvertsAreHouseAdvertsInAWindowReadyHeadlessOrWhatTheFlagForces) {
    using Mode = HouseAdService::Mode;
    // An explicit --ads wins over what --headless would choose: --headless alone gives Ready, but
    // with --ads house it gives House. Without either flag the mode is House.
    const struct {
        std::vector<std::string> args;
        Mode mode;
    } cases[] = {{{}, Mode::House},
                 {{"--headless"}, Mode::Ready},
                 {{"--ads", "never"}, Mode::Never},
                 {{"--headless", "--ads", "house"}, Mode::House},
                 {{"--ads", "skip"}, Mode::Skip},
                 {{"--ads", "fail"}, Mode::Fail},
                 {{"--ads", "ready"}, Mode::Ready}};
    for (const auto& c : cases) {
        const Outcome o = parse(c.args);
        ASSERT_TRUE(std::holds_alternative<Options>(o.result)) << o.err;
        EXPECT_EQ(std::get<Options>(o.result).adMode(), c.mode) << HouseAdService::modeName(c.mode);
    }
}

TEST(Options, HelpListsEveryFlagAndTheHeadlessDefault) {
    const Outcome o = parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<int>(o.result));
    EXPECT_EQ(std::get<int>(o.result), 0);
    for (const char* flag : {"--help", "--version", "--headless", "--frames", "--seed", "--profile-dir",
                             "--log-level", "--window", "--screenshot", "--dev-keys", "--record", "--replay",
                             "--trace", "--autoplay", "--autoplay-skill", "--stats", "--data", "--content",
                             "--check-content", "--ads"}) {
        EXPECT_NE(o.out.find(flag), std::string::npos) << flag;
    }
    // Ties the help to the headless limit tested above: 600 frames at 60 a second are 10 s.
    EXPECT_NE(o.out.find("600 frames (10 s)"), std::string::npos);
    EXPECT_TRUE(o.err.empty());
}

// Each flag's line holds its own description, with nothing of the parser's between.
TEST(Options, HelpShowsEachFlagWithItsDescriptionOnOneLine) {
    const Outcome o = parse({"--help"});
    // "Excludes" is a word the parser library can add to a flag's help line when two flags rule
    // each other out, as --replay and --autoplay do.
    EXPECT_EQ(o.out.find("Excludes"), std::string::npos) << o.out;
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"--replay FILE", "Play the input of a --record FILE"},
        {"--autoplay", "A bot plays"},
        {"--record FILE", "Write the session's input"},
    };
    for (const auto& [flag, description] : lines) {
        // The two spaces before and the one after keep the search to the flag's own entry:
        // "--autoplay " does not match "--autoplay-skill", nor a mention of the flag with a single
        // space before it.
        const size_t at = o.out.find("  " + flag + " ");
        ASSERT_NE(at, std::string::npos) << flag;
        // Cuts from the flag to the end of its line, so a description that wrapped onto the next
        // line would not be found.
        const std::string line = o.out.substr(at, o.out.find('\n', at) - at);
        EXPECT_NE(line.find(description), std::string::npos) << line;
    }
}

TEST(Options, DevelopmentKeysAnswerInDebugBuildsEvenWithoutTheFlag) {
    // Made directly, without the parser, so devKeys has its default. The expectation follows
    // NDEBUG, the macro that also switches off assert; setting the flag must give true in both
    // kinds of build.
    Options o;
#ifdef NDEBUG
    EXPECT_FALSE(o.developmentKeys());
#else
    EXPECT_TRUE(o.developmentKeys());
#endif
    o.devKeys = true;
    EXPECT_TRUE(o.developmentKeys());
}

TEST(Options, VersionPrintsTheNameAndVersion) {
    const Outcome o = parse({"--version"});
    ASSERT_TRUE(std::holds_alternative<int>(o.result));
    EXPECT_EQ(std::get<int>(o.result), 0);
    EXPECT_EQ(o.out, std::string("jetpurr ") + JETPURR_VERSION + "\n");
}

} // namespace
} // namespace jp
