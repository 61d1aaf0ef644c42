#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "platform/content/Translations.h"
#include "platform/pictures/Bitmap.h"
#include "platform/pictures/ImageCodec.h"
#include "support/CapturingLog.h"
#include "support/FrameComparison.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

const std::filesystem::path references = JETPURR_RENDER_REFERENCES;
const std::filesystem::path failures = JETPURR_RENDER_OUTPUT;
constexpr const char* flagsPrefix = "# flags: ";
constexpr const char* regenerate = "scripts/screenshots.sh --references";

// The flags of a shot's first line, "# flags: --window 270x480 --seed 1 --frames 60":
// the screenshot script runs the game with the same ones, so test and references agree.
std::vector<std::string> shotFlags(const std::filesystem::path& replay) {
    std::ifstream in(replay);
    std::string line;
    std::getline(in, line);
    if (line.rfind(flagsPrefix, 0) != 0) {
        ADD_FAILURE() << replay << " does not start with '" << flagsPrefix << "...'";
        return {};
    }
    std::istringstream words(line.substr(std::string(flagsPrefix).size()));
    std::vector<std::string> flags;
    for (std::string word; words >> word;) flags.push_back(word);
    return flags;
}

// The frame the game itself draws for --screenshot after the shot's replay.
bool drawShot(const std::string& shot, const std::filesystem::path& png, const test::CapturingLog& log) {
    const std::filesystem::path replay = references / (shot + ".txt");
    std::vector<std::string> args{"jetpurr", "--headless"};
    for (const std::string& flag : shotFlags(replay)) args.push_back(flag);
    args.insert(args.end(), {"--replay", replay.string(), "--screenshot", png.string()});
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    const auto parsed = Options::parse(static_cast<int>(argv.size()), argv.data(), out, err);
    if (!std::holds_alternative<Options>(parsed)) {
        ADD_FAILURE() << replay << ": the flags do not parse: " << err.str();
        return false;
    }
    App app(std::get<Options>(parsed), out, err);
    const int code = app.run();
    EXPECT_EQ(code, 0) << err.str();
    // A click on a button that is not there, a missing sprite or font, are only log
    // lines for the game: here they mean the shot no longer shows what its replay says.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.level, LogLevel::Info) << shot << ": " << line.text;
    }
    return code == 0;
}

class ReferenceFrame : public ::testing::TestWithParam<std::string> {
protected:
    test::CapturingLog log_;
    test::TempFolder output_;
};

TEST_P(ReferenceFrame, MatchesTheReferenceWithinTheTolerance) {
    const std::string shot = GetParam();
    const std::filesystem::path drawn = output_.path() / (shot + ".png");
    ASSERT_TRUE(drawShot(shot, drawn, log_));

    Bitmap actual, reference;
    std::string error;
    ASSERT_TRUE(ImageCodec::loadPng(drawn, actual, error)) << error;
    ASSERT_TRUE(ImageCodec::loadPng(references / (shot + ".png"), reference, error))
        << error << " (make the references with " << regenerate << ")";

    const test::FrameComparison comparison(actual, reference);
    const std::filesystem::path actualOut = failures / (shot + ".actual.png");
    const std::filesystem::path diffOut = failures / (shot + ".diff.png");
    std::error_code ec;
    if (comparison.passes()) {
        // No picture of an old failure stays behind to mislead.
        std::filesystem::remove(actualOut, ec);
        std::filesystem::remove(diffOut, ec);
        return;
    }
    std::filesystem::create_directories(failures, ec);
    std::string message = shot + ": " + comparison.summary() + "; the frame drawn is " + actualOut.string();
    ASSERT_TRUE(ImageCodec::savePng(actual, actualOut, error)) << error;
    if (comparison.sameSize()) {
        ASSERT_TRUE(ImageCodec::savePng(comparison.diff(), diffOut, error)) << error;
        message += ", the differences in red over the reference in " + diffOut.string();
    }
    ADD_FAILURE() << message << ". If the change is meant, regenerate the references with " << regenerate;
}

INSTANTIATE_TEST_SUITE_P(Shots, ReferenceFrame, ::testing::Values("title", "game", "pause"),
                         [](const ::testing::TestParamInfo<std::string>& shot) { return shot.param; });

} // namespace
} // namespace jp
