/*
 * Runs the whole App on a private copy of the content folder, which most tests damage first. run()
 * catches the exit code, the frames played and both output streams in an Outcome. linesOf and
 * pointsAt then take the error text apart, to check that each fault is reported once and names its
 * file and line.
 */
#include "app/App.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/SoftwareWindow.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

// The newline that ends the last line adds no empty one, and empty text gives no lines, so the
// size is the number of messages.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Whether `line` reads "<file>: <line number>: <something>".
bool pointsAt(const std::string& line, const std::filesystem::path& file, int lineNumber) {
    // rfind from position 0 can match only at the very start, so the line has to begin with the
    // file.
    return line.rfind(file.string() + ": " + std::to_string(lineNumber) + ": ", 0) == 0 &&
           line.size() > file.string().size() + 4;
}

class ContentCheck : public ::testing::Test {
protected:
    ContentCheck() {
        // A copy, so that a test may break or delete files without touching the real content.
        std::filesystem::copy(JETPURR_CONTENT_DIR, content(), std::filesystem::copy_options::recursive);
    }
    std::filesystem::path content() const { return folder_.path() / "content"; }
    // Replaces a content file with `text`.
    void write(const std::filesystem::path& relative, const std::string& text) const {
        // The stream is a temporary and closes at the end of this statement, so the text is
        // written before the App reads it.
        std::ofstream(content() / relative, std::ios::trunc) << text;
    }
    struct Outcome {
        int code;
        int frames;
        std::string out;
        std::string err;
    };
    Outcome run(bool checkOnly, bool headless = true) const {
        Options o;
        o.headless = headless;
        // Asks for frames even when only checking, so a count of 0 shows that the game did not
        // play.
        o.frames = 5;
        o.contentDir = content();
        o.profileDir = folder_.path() / "profile";
        // SDL forgets its hints when it shuts down, so each window run asks for software windows
        // again.
        if (!headless) test::useSoftwareWindows();
        o.checkContent = checkOnly;
        o.logLevel = LogLevel::Error;
        std::ostringstream out, err;
        App app(o, out, err);
        const int code = app.run();
        return {code, app.framesRun(), out.str(), err.str()};
    }

    test::TempFolder folder_;
};

TEST_F(ContentCheck, TheShippedContentIsClean) {
    const Outcome o = run(true);
    EXPECT_EQ(o.code, 0);
    // Stricter than the exit code: not a single message may appear.
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.frames, 0);
}

TEST_F(ContentCheck, EveryFaultOfEveryFileIsListedWithItsLineAndTheCheckFails) {
    // A syntax fault on line 3 of the roster, one on line 2 of the first level and one
    // on line 4 of the shop's catalogue.
    write("cats.json", "{\n  \"cats\": [\n    {,\n  ]\n}\n");
    write("levels/level_0.json", "{\n  \"maxLoop\": 2,,\n}\n");
    write("shop.json", "{\n  \"supportEmail\": \"help@example.com\",\n  \"items\": [\n    ]]\n}\n");
    const Outcome o = run(true);
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.frames, 0);
    const std::vector<std::string> lines = linesOf(o.err);
    // One line for each file: the check goes on after the first faulty one, in the order roster,
    // levels, shop.
    ASSERT_EQ(lines.size(), 3u) << o.err;
    EXPECT_TRUE(pointsAt(lines[0], content() / "cats.json", 3)) << lines[0];
    EXPECT_TRUE(pointsAt(lines[1], content() / "levels" / "level_0.json", 2)) << lines[1];
    EXPECT_TRUE(pointsAt(lines[2], content() / "shop.json", 4)) << lines[2];
}

// Headless, or in a window, whose content loads while its renderer is made: the
// faults are listed, no frame is played and no window is left open.
TEST_F(ContentCheck, TheGameDoesNotStartOnFaultyContent) {
    // Well-formed JSON of the wrong shape, so the fault is not one of syntax as in the test above.
    write("cats.json", "[]\n");
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        const Outcome o = run(false, headless);
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.frames, 0);
        const std::vector<std::string> lines = linesOf(o.err);
        // Without this the loop below would pass on empty output.
        ASSERT_FALSE(lines.empty());
        for (const std::string& line : lines) EXPECT_TRUE(pointsAt(line, content() / "cats.json", 1)) << line;
        // SDL_WasInit gives the subsystems still running; 0 means that video was never started or
        // is shut down again.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
}

TEST_F(ContentCheck, AFarLevelNumberGivesOneLineForTheGap) {
    std::filesystem::copy_file(content() / "levels" / "level_3.json", content() / "levels" / "level_999999.json");
    const Outcome o = run(true);
    EXPECT_EQ(o.code, 1);
    const std::vector<std::string> lines = linesOf(o.err);
    // Prints the count and the first line only, since the whole output could be huge.
    ASSERT_EQ(lines.size(), 1u) << lines.size() << " lines, the first: " << (lines.empty() ? "" : lines[0]);
    EXPECT_TRUE(pointsAt(lines[0], content() / "levels" / "level_9.json", 0)) << lines[0];
}

TEST_F(ContentCheck, AFolderWhereAFileBelongsIsNamedSo) {
    // The file has to go first, as a folder cannot be created under a name in use.
    std::filesystem::remove(content() / "cats.json");
    std::filesystem::create_directory(content() / "cats.json");
    const Outcome o = run(true);
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err, (content() / "cats.json").string() + ": 1: is a folder, where a file is expected\n");
}

TEST_F(ContentCheck, AMissingContentFolderIsAFault) {
    std::filesystem::remove_all(content());
    const Outcome o = run(true);
    EXPECT_EQ(o.code, 1);
    // Every loader says what is missing.
    const std::vector<std::string> lines = linesOf(o.err);
    ASSERT_EQ(lines.size(), 3u) << o.err;
    EXPECT_EQ(lines[0].rfind((content() / "cats.json").string() + ": ", 0), 0u) << lines[0];
    // Compares no further than the folder's name, leaving open what follows it, while the other
    // two lines must go on with a colon.
    EXPECT_EQ(lines[1].rfind((content() / "levels").string(), 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind((content() / "shop.json").string() + ": ", 0), 0u) << lines[2];
}

} // namespace
} // namespace jp
