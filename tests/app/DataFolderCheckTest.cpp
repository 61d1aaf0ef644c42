/*
 * Builds a small install tree in a temporary folder, damages it piece by piece and checks the
 * message the folder check gives, where an empty string means no problem. The fixture's paths all
 * hang from one temporary root, so a test removes or rewrites a part and then calls problem()
 * again to look at the disk as it now is. Two tests go beyond that: the build's own folders must
 * pass, and a whole game run on a damaged tree must end before its first frame.
 */
#include "app/DataFolderCheck.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/SoftwareWindow.h"
#include "support/CapturingLog.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

// A data folder laid out as an install lays it: assets/ with its manifest and the files
// it lists, content/ with the real content.
class DataFolder : public ::testing::Test {
protected:
    DataFolder() {
        std::filesystem::create_directories(assets() / "cats" / "ginger");
        // The list holds one path per line, relative to assets/. The blank line between the two
        // names is not an entry: the messages expected below speak of 2 files. Each stream here is
        // a temporary that closes at the end of its statement, so the files are on disk before a
        // check reads them.
        std::ofstream(assets() / DataFolderCheck::manifestName) << "cats/ginger/face@4x.png\n\nsound/tap.wav\n";
        std::ofstream(assets() / "cats" / "ginger" / "face@4x.png") << "png";
        std::filesystem::create_directories(assets() / "sound");
        std::ofstream(assets() / "sound" / "tap.wav") << "wav";
        std::filesystem::create_directories(content());
    }
    std::filesystem::path data() const { return folder_.path() / "share" / "jetpurr"; }
    std::filesystem::path assets() const { return data() / "assets"; }
    std::filesystem::path content() const { return data() / "content"; }
    std::string problem() const { return DataFolderCheck::problem(assets(), content()); }

    test::TempFolder folder_;
};

TEST_F(DataFolder, ACompleteFolderHasNoProblem) { EXPECT_EQ(problem(), ""); }

TEST_F(DataFolder, EachMissingPartIsNamedWithWhereItWasLookedFor) {
    struct Case {
        const char* what;
        std::filesystem::path removed;
        std::string expectedStart;
    };
    // Appended: "'" + ... trips GCC 12's overlapping-copy warning.
    std::string a(1, '\'');
    a += assets().string();
    a += '\'';
    // Removals add up, because the loop puts nothing back, so the order of the cases matters. The
    // second case finds tap.wav already gone, which makes 2 of 2 and moves the first missing name
    // to the top of the manifest. From the fourth case on several parts are missing at once, and
    // the text shows which is reported first: the assets before the content, the content before
    // the manifest.
    const std::vector<Case> cases = {
        {"one listed file", assets() / "sound" / "tap.wav",
         "The game data in " + a + " is incomplete: 1 of 2 files are missing, the first 'sound/tap.wav'; "},
        {"every listed file", assets() / "cats",
         "The game data in " + a + " is incomplete: 2 of 2 files are missing, the first 'cats/ginger/face@4x.png'; "},
        {"the manifest", assets() / DataFolderCheck::manifestName,
         "The game data in " + a + " is incomplete: its list of files, manifest.txt, is missing; "},
        {"the content", content(), "No game content in '" + content().string() + "': the cats and levels are missing; "},
        {"the assets", assets(), "No game data in " + a + ": the pictures and sounds are missing; "},
        {"the whole data folder", data(), "No game data in " + a + ": the pictures and sounds are missing; "},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(c.removed);
        const std::string said = problem();
        // A search from position 0 backwards can match only at the start, so this is a starts-with
        // test.
        EXPECT_EQ(said.rfind(c.expectedStart, 0), 0u) << c.what << ": " << said;
        EXPECT_NE(said.find("--data DIR"), std::string::npos) << c.what << ": " << said;
    }
}

TEST_F(DataFolder, AnEmptyManifestIsIncomplete) {
    // Truncating drops both names and leaves one blank line. A list without entries has no missing
    // files to count, yet it must be reported as a problem.
    std::ofstream(assets() / DataFolderCheck::manifestName, std::ios::trunc) << "\n";
    EXPECT_NE(problem().find("manifest.txt, is empty"), std::string::npos) << problem();
}

TEST_F(DataFolder, TheBuildsOwnAssetsAreComplete) {
    EXPECT_EQ(DataFolderCheck::problem(JETPURR_ASSET_DIR, JETPURR_CONTENT_DIR), "");
}

// The game itself: one error line, exit status 1, and nothing else started (no
// profile, no session file).
// Headless, or starting a window: the one line is the data's, said before the display
// is connected to, and no window is left open.
TEST_F(DataFolder, TheGameStopsWithOneLineWhenItsDataIsIncomplete) {
    std::filesystem::remove(assets() / "sound" / "tap.wav");
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        test::TempFolder profile;
        Options o;
        o.headless = headless;
        o.frames = 5;
        o.dataDir = data();
        o.profileDir = profile.path();
        // The session file would lie inside the profile folder, so one look at that folder covers
        // both.
        o.record = profile.path() / "session.txt";
        if (!headless) test::useSoftwareWindows();
        // Capturing begins before the App is built, so an error logged as early as its constructor
        // is counted too.
        test::CapturingLog log;
        std::ostringstream out, err;
        App app(o, out, err);
        EXPECT_EQ(app.run(), 1);
        // Five frames were asked for, so 0 shows that the run ended before the first.
        EXPECT_EQ(app.framesRun(), 0);
        ASSERT_EQ(log.count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.contains(LogLevel::Error, "'sound/tap.wav'"));
        EXPECT_EQ(err.str(), "");
        EXPECT_TRUE(std::filesystem::is_empty(profile.path()));
        // SDL_WasInit returns the asked-for subsystems that are running as bits; 0 means video is
        // not up after the run.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
}

} // namespace
} // namespace jp
