/*
 * Checks how level content is read from JSON files, validated and turned into scene objects. Most
 * tests write a small folder of their own, load it, and compare the returned list of errors, each
 * made of a file, a line and a message, or the patterns and levels that result. An empty list
 * means success; faulty content leaves the levels as they were before the load. The last tests
 * load the shipped content instead, checking its variety and then playing its patterns in a scene
 * for warnings and memory allocations. There a copy is built from a template first and given the
 * game state before any step.
 */
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PickupsFixture.h"
#include "pickups/Level.h"
#include "pickups/LevelContent.h"
#include "pickups/PatternDefinition.h"
#include "pickups/PatternStateWiring.h"
#include "pickups/RandomCoinPattern.h"
#include "pickups/RandomPowerCoin.h"
#include "platform/base/FaultText.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"

namespace jp::test {
namespace {

using Placer = PatternDefinition::Placer;

// A content folder written by the test: patterns.json with one pattern per line from
// line 3 on, and one-line level files.
class ContentFolder {
public:
    // Opening a file for writing does not create its folder, so the levels folder has to exist
    // before the first write.
    ContentFolder() { std::filesystem::create_directories(levels()); }

    std::filesystem::path root() const { return temp_.path(); }
    std::filesystem::path levels() const { return temp_.path() / "levels"; }
    std::string path(const std::string& file) const { return (levels() / file).generic_string(); }

    void patterns(const std::vector<std::string>& lines) {
        std::string text = "{\n  \"patterns\": [\n";
        for (size_t i = 0; i < lines.size(); ++i) text += "    " + lines[i] + (i + 1 < lines.size() ? ",\n" : "\n");
        // The fuel after the list, so that the patterns keep their lines.
        write("patterns.json", text + "  ],\n  \"coinFuel\": 0.075\n}\n");
    }
    void level(int index, const std::string& text) { write("level_" + std::to_string(index) + ".json", text); }
    // The stream is a temporary that closes at the end of the statement, so the text is completely
    // on disk before a load reads it.
    void write(const std::string& file, const std::string& text) { std::ofstream(levels() / file) << text; }
    void remove(const std::string& file) { std::filesystem::remove(levels() / file); }

    // A clean folder: one pattern "a", four levels playing it.
    void clean() {
        patterns({R"({"name": "a", "placer": "y", "grid": ["ccc"]})"});
        // Levels 0 to 3 are the fewest that load without a fault.
        for (int i = 0; i < 4; ++i) level(i, R"({"maxLoop": 1, "patterns": ["a"]})");
    }

private:
    TempFolder temp_;
};

using LevelContentTest = PickupsFixture;

// Rows are read from the top and cells from the left, with the origin at the bottom left. Three
// cells at a spacing of 0.5 span 2 x 0.5 = 1, in width and height alike.
TEST_F(LevelContentTest, AGridGivesWhatThePatternToolsWouldHaveMeasured) {
    ContentFolder folder;
    folder.clean();
    folder.patterns({R"({"name": "a", "placer": "y", "spacing": 0.5, "grid": ["..g", ".K.", "p.c"]})",
                     R"({"name": "flat", "placer": "centre", "grid": ["c.c"]})",
                     R"({"name": "bank", "random": ["a", "flat"]})"});
    LevelContent content;
    ASSERT_EQ(content.load(folder.root()), std::vector<std::string>{});

    const auto a = content.findPattern("a");
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(a->patternHeight, 1.0f);
    EXPECT_FLOAT_EQ(a->patternWidth, 1.0f);
    struct Expected {
        PickupKind kind;
        Vector2 at;
        float percent;
    };
    // The gem in the top row is at y = 1, which is 100 percent of the height; the K in the middle
    // is at 0.5, or 50 percent. The order is the reading order of the grid, empty cells left out.
    const Expected expected[] = {{PickupKind::gem, {1.0f, 1.0f}, 100.0f},
                                 {PickupKind::keyAsGem, {0.5f, 0.5f}, 50.0f},
                                 {PickupKind::powerPlaceholder, {0.0f, 0.0f}, 0.0f},
                                 {PickupKind::coin, {1.0f, 0.0f}, 0.0f}};
    ASSERT_EQ(a->pickups.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(a->pickups[i].kind, expected[i].kind) << i;
        EXPECT_EQ(a->pickups[i].position, expected[i].at) << i;
        EXPECT_FLOAT_EQ(a->pickups[i].percentageOfHeightInPattern, expected[i].percent) << i;
    }
    // One row has a height of 0, so no share of the height can be worked out and a fixed 50 is
    // given instead.
    EXPECT_FLOAT_EQ(content.findPattern("flat")->pickups[0].percentageOfHeightInPattern, 50.0f)
        << "a single row sits in the middle of the band";
    EXPECT_TRUE(content.findPattern("bank")->isRandomBank());

    // The copy: the root named after the pattern, every pickup listed in order.
    SceneObject* root = instantiate(content.patternTemplate("a"), {0.0f, 0.0f, 0.0f});
    ASSERT_NE(root, nullptr);
    PatternStateWiring::giveState(*root, state());
    EXPECT_EQ(root->name(), "a");
    const CoinPatterns& coins = *root->getComponent<CoinPatterns>();
    EXPECT_FLOAT_EQ(coins.patternHeight, 1.0f);
    ASSERT_EQ(coins.coinsInPattern->size(), 4u);
    EXPECT_EQ((*coins.coinsInPattern)[1]->sceneObject().name(), "power_objective-coin");
    EXPECT_EQ((*coins.coinsInPattern)[1]->sceneObject().tag(), "10coins");
    EXPECT_FLOAT_EQ((*coins.coinsInPattern)[1]->percentageOfHeightInPattern, 50.0f);
    // The placeholder is the third pickup in reading order and carries its own index in the
    // pattern's list, so the two have to agree.
    EXPECT_EQ((*coins.coinsInPattern)[2]->sceneObject().getComponent<RandomPowerCoin>()->coinsInPatternArrayIndex, 2);
    SceneObject* bank = instantiate(content.patternTemplate("bank"), {0.0f, 0.0f, 0.0f});
    // One entry for each name the bank lists: "a" and "flat".
    EXPECT_EQ(bank->getComponent<RandomCoinPattern>()->patternsBank.size(), 2u);
    // An unknown name yields an empty template, which a caller can test for before making a copy.
    EXPECT_FALSE(content.patternTemplate("nothing"));
}

TEST_F(LevelContentTest, LevelsListTheirPatternsByName) {
    ContentFolder folder;
    folder.clean();
    // Also shows that a "notes" field is accepted, and that a pattern named twice is kept twice,
    // because the list is the order of play and not a set.
    folder.level(2, R"({"notes": "the tutorial's", "maxLoop": 3, "patterns": ["a", "a"]})");
    LevelContent content;
    ASSERT_EQ(content.load(folder.root()), std::vector<std::string>{});
    ASSERT_EQ(content.levels().size(), 4u);
    const Level& tutorial = *content.levels()[2];
    // The name comes from the file, without its extension; nothing inside the file gives it.
    EXPECT_EQ(tutorial.name, "level_2");
    EXPECT_EQ(tutorial.maxLoop, 3);
    EXPECT_EQ(tutorial.patterns.size(), 2u);
    EXPECT_EQ(tutorial.patternNames, (std::vector<std::string>{"a", "a"}));
}

// Each case starts from a clean folder, spoils one thing and expects one exact line of the form
// "file: line: message". Other messages may come with it unless the case says that it stands
// alone.
TEST_F(LevelContentTest, EveryFaultIsReportedWithItsFileAndLine) {
    struct Case {
        const char* what;
        std::function<void(ContentFolder&)> spoil;
        std::string file;
        // 0 when the fault is a missing or misnamed file, where there is no line to point to.
        int line;
        std::string message;
        bool alone = false; // the one fault reported
    };
    // The full set of cell letters as the message prints it. A new kind of cell changes this text,
    // here and in the next test.
    const std::string cells = "(cells: . c g o k K p b l f m z w)";
    const Case cases[] = {
        {"unknown cell", [](ContentFolder& f) { f.patterns({R"({"name": "a", "placer": "y", "grid": ["ccx"]})"}); },
         "patterns.json", 3, "grid row 1, column 3: 'x' is not a pickup " + cells},
        {"ragged grid",
         [](ContentFolder& f) { f.patterns({R"({"name": "a", "placer": "y", "grid": ["ccc", "cc"]})"}); },
         "patterns.json", 3, "grid row 2 is 2 cells wide, row 1 is 3"},
        {"empty grid", [](ContentFolder& f) { f.patterns({R"({"name": "a", "placer": "y", "grid": ["..."]})"}); },
         "patterns.json", 3, "grid holds no pickup"},
        {"unknown placer", [](ContentFolder& f) { f.patterns({R"({"name": "a", "placer": "up", "grid": ["c"]})"}); },
         "patterns.json", 3, "placer must be one of \"y\", \"jaw-top\", \"jaw-bottom\", \"centre\""},
        {"misspelt field",
         [](ContentFolder& f) { f.patterns({R"({"name": "a", "placer": "y", "strech": true, "grid": ["c"]})"}); },
         "patterns.json", 3, "unknown field \"strech\""},
        {"distance without a jaw",
         [](ContentFolder& f) {
             f.patterns({R"({"name": "a", "placer": "y", "distanceFromJaws": 1, "grid": ["c"]})"});
         },
         "patterns.json", 3, "distanceFromJaws is for the jaw placers (\"jaw-top\", \"jaw-bottom\")"},
        {"twice the same name",
         [](ContentFolder& f) {
             f.patterns({R"({"name": "a", "placer": "y", "grid": ["c"]})",
                         R"({"name": "a", "placer": "y", "grid": ["c"]})"});
         },
         "patterns.json", 4, "a pattern named \"a\" is already defined on line 3"},
        {"bank of nothing",
         [](ContentFolder& f) {
             f.patterns({R"({"name": "a", "placer": "y", "grid": ["c"]})", R"({"name": "r", "random": ["a", "b"]})"});
         },
         "patterns.json", 4, "no pattern named \"b\""},
        {"bank of banks",
         [](ContentFolder& f) {
             f.patterns({R"({"name": "a", "placer": "y", "grid": ["c"]})", R"({"name": "r", "random": ["a"]})",
                         R"({"name": "s", "random": ["r"]})"});
         },
         "patterns.json", 5, "\"r\" is a random bank; a bank chooses among grids"},
        {"level of nothing", [](ContentFolder& f) { f.level(1, R"({"maxLoop": 1, "patterns": ["a", "zz"]})"); },
         "level_1.json", 1, "no pattern named \"zz\" in patterns.json"},
        {"unset maxLoop", [](ContentFolder& f) { f.level(3, "{\n  \"maxLoop\": 0,\n  \"patterns\": [\"a\"]\n}\n"); },
         "level_3.json", 2, "maxLoop must be a whole number from 1 to 1000"},
        {"too few levels", [](ContentFolder& f) { f.remove("level_3.json"); }, "level_3.json", 0,
         "missing: the game needs levels 0 to 3"},
        {"a gap",
         [](ContentFolder& f) {
             // Levels 0 to 4 and 6 exist, so just number 5 is missing. The wording depends on the
             // size of the gap: one file, two files, or a range named by its ends.
             f.level(4, R"({"maxLoop": 1, "patterns": ["a"]})");
             f.level(6, R"({"maxLoop": 1, "patterns": ["a"]})");
         },
         "level_5.json", 0, "missing: levels are numbered from 0 without gaps"},
        {"misnamed level", [](ContentFolder& f) { f.write("level_01.json", "{}"); }, "level_01.json", 0,
         "not a level file: levels are named level_0.json, level_1.json, ..."},
        {"a wide gap, said once",
         [](ContentFolder& f) { f.level(999999, R"({"maxLoop": 1, "patterns": ["a"]})"); }, "level_4.json", 0,
         "missing, and so are level_5.json to level_999998.json: levels are numbered from 0 without gaps", true},
        {"a gap of two",
         [](ContentFolder& f) { f.level(6, R"({"maxLoop": 1, "patterns": ["a"]})"); }, "level_4.json", 0,
         "missing, and so is level_5.json: levels are numbered from 0 without gaps"},
        {"a folder for a level",
         [](ContentFolder& f) {
             // The file has to go first, as a folder cannot be created under a name already taken.
             f.remove("level_2.json");
             std::filesystem::create_directory(f.levels() / "level_2.json");
         },
         "level_2.json", 1, "is a folder, where a file is expected"},
        {"too many rows",
         [](ContentFolder& f) {
             std::string rows = "\"c\"";
             // One row is there before the loop, which adds maxGridRows more: 1 + 24 = 25, exactly
             // one over the limit.
             for (size_t i = 1; i <= LevelContent::maxGridRows; ++i) rows += ", \"c\"";
             f.patterns({R"({"name": "a", "placer": "y", "grid": [)" + rows + "]}"});
         },
         "patterns.json", 3, "grid has 25 rows; a pattern has at most 24"},
        {"a row too wide, said once",
         [](ContentFolder& f) {
             // None of the 1000 cells is a valid letter either. The width must be checked first,
             // and the row then left alone, or each cell would bring a message of its own.
             f.patterns({R"({"name": "a", "placer": "y", "grid": [")" + std::string(1000, 'x') + "\"]}"});
         },
         "patterns.json", 3, "grid row 1 is 1000 cells wide; a pattern is at most 64", true},
        {"too many pickups",
         [](ContentFolder& f) {
             // Five rows of 60 make 300 pickups, over the limit of 256, while 60 cells and 5 rows
             // stay within the limits of 64 and 24. So only the pickup count is at fault.
             std::string rows = "\"" + std::string(60, 'c') + "\"";
             for (int i = 1; i < 5; ++i) rows += ", \"" + std::string(60, 'c') + "\"";
             f.patterns({R"({"name": "a", "placer": "y", "grid": [)" + rows + "]}"});
         },
         "patterns.json", 3, "grid holds 300 pickups; a pattern holds at most 256"},
        {"a control byte in a cell",
         [](ContentFolder& f) { f.patterns({R"({"name": "a", "placer": "y", "grid": ["c\u0007"]})"}); },
         "patterns.json", 3,
         "the text \"c\\x07\" holds a control character (\"\\x07\" at byte 2); a text of the content holds none"},
        {"no coin fuel",
         [](ContentFolder& f) {
             f.write("patterns.json", R"({"patterns": [{"name": "a", "placer": "y", "grid": ["c"]}]})");
         },
         "patterns.json", 1, "missing field \"coinFuel\""},
        {"more fuel than a tank",
         [](ContentFolder& f) {
             f.write("patterns.json", "{\n  \"coinFuel\": 1.5,\n"
                                      R"(  "patterns": [{"name": "a", "placer": "y", "grid": ["c"]}]})");
         },
         "patterns.json", 2, "coinFuel must be a number from 0 to 1"},
        {"a long name",
         [](ContentFolder& f) {
             // A name of 1000 letters is cut to its first 40 and three dots, so one entry cannot
             // flood the report.
             f.level(1, R"({"maxLoop": 1, "patterns": [")" + std::string(1000, 'n') + "\"]}");
         },
         "level_1.json", 1, "no pattern named \"" + std::string(40, 'n') + "...\" in patterns.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentFolder folder;
        folder.clean();
        c.spoil(folder);
        LevelContent content;
        const std::vector<std::string> errors = content.load(folder.root());
        // Built with the same path form that path() gives, with forward slashes, so the text
        // matches on every platform.
        const std::string wanted = folder.path(c.file) + ": " + std::to_string(c.line) + ": " + c.message;
        // Searches the whole list, since one spoiled file can cause several faults and their order
        // is not at issue here.
        EXPECT_NE(std::find(errors.begin(), errors.end(), wanted), errors.end())
            << "wanted: " << wanted << "\ngot: " << (errors.empty() ? "(nothing)" : errors.front());
        if (c.alone) {
            EXPECT_EQ(errors.size(), 1u) << errors.back();
        }
        // Loading is all or nothing: one fault in one file keeps the other, valid levels from
        // being taken too.
        EXPECT_TRUE(content.levels().empty()) << "nothing is taken from faulty content";
    }
}

// Pattern "a" is faulty but still counts as defined, so neither the bank nor the levels that use
// it report it as unknown. The whole list is compared, which also fixes the order: the patterns
// file before the level files.
TEST_F(LevelContentTest, AFaultIsReportedOnceAndTheRestIsStillChecked) {
    ContentFolder folder;
    folder.clean();
    folder.patterns({R"({"name": "a", "placer": "y", "grid": ["c?c"]})", R"({"name": "r", "random": ["a"]})"});
    folder.level(1, R"({"maxLoop": 1, "patterns": ["a", "r"]})");
    folder.level(3, R"({"maxLoop": -2, "patterns": ["a"]})");
    LevelContent content;

    const std::vector<std::string> errors = content.load(folder.root());

    const std::string cells = "(cells: . c g o k K p b l f m z w)";
    EXPECT_EQ(errors, (std::vector<std::string>{
                          folder.path("patterns.json") + ": 3: grid row 1, column 2: '?' is not a pickup " + cells,
                          folder.path("level_3.json") + ": 1: maxLoop must be a whole number from 1 to 1000"}));
}

TEST_F(LevelContentTest, AFileListsAScreenfulOfFaultsAndCountsTheRest) {
    ContentFolder folder;
    folder.clean();
    std::vector<std::string> patterns = {R"({"name": "a", "placer": "y", "grid": ["ccc"]})"};
    for (int i = 0; i < 100; ++i) {
        patterns.push_back(R"({"name": "p)" + std::to_string(i) + R"(", "placer": "y", "grid": ["c?"]})");
    }
    folder.patterns(patterns);
    folder.level(3, R"({"maxLoop": -2, "patterns": ["a"]})");
    LevelContent content;

    const std::vector<std::string> errors = content.load(folder.root());

    const std::string first = folder.path("patterns.json") + ": ";
    // The two extra entries are the closing line for patterns.json and the one fault of
    // level_3.json, which the limit on the first file must not swallow.
    ASSERT_EQ(errors.size(), FaultText::faultsPerFile + 2);
    for (size_t i = 0; i < FaultText::faultsPerFile; ++i) {
        EXPECT_EQ(errors[i].rfind(first + std::to_string(4 + i) + ": grid row 1, column 2", 0), 0u) << errors[i];
    }
    // The closing line carries the line number of the first fault left out, which tells the reader
    // where to go on.
    EXPECT_EQ(errors[FaultText::faultsPerFile],
              first + std::to_string(4 + FaultText::faultsPerFile) + ": " +
                  std::to_string(100 - FaultText::faultsPerFile) + " more faults in this file, not listed");
    // The other files are still checked and listed.
    EXPECT_EQ(errors.back(), folder.path("level_3.json") + ": 1: maxLoop must be a whole number from 1 to 1000");
}

TEST_F(LevelContentTest, BrokenJsonIsReportedAndTheLoadedLevelsStay) {
    ContentFolder folder;
    folder.clean();
    LevelContent content;
    // A first, valid load gives the four levels that must survive the failed one.
    ASSERT_TRUE(content.load(folder.root()).empty());
    folder.write("patterns.json", "{\n  \"patterns\": [\n    {\"name\": \"a\",,}\n  ]\n}\n");

    const std::vector<std::string> errors = content.load(folder.root());

    ASSERT_FALSE(errors.empty());
    // Only the file and line are compared, because the wording after them depends on the details
    // of the JSON reader.
    EXPECT_EQ(errors.front().rfind(folder.path("patterns.json") + ": 3: ", 0), 0u) << errors.front();
    EXPECT_EQ(content.levels().size(), 4u);
}

TEST_F(LevelContentTest, AMissingFolderIsReported) {
    // A bare temporary folder, because ContentFolder would create the levels folder in its
    // constructor.
    TempFolder empty;
    LevelContent content;
    const std::string wanted = (empty.path() / "levels").generic_string() + ": 0: the levels folder is missing";
    EXPECT_EQ(content.load(empty.path()), std::vector<std::string>{wanted});
}

// The shipped content: loads cleanly and uses everything the game offers.
TEST_F(LevelContentTest, TheShippedLevelsLoadAndUseEveryKindOfPattern) {
    LevelContent content;
    ASSERT_EQ(content.load(JETPURR_CONTENT_DIR), std::vector<std::string>{});

    EXPECT_GE(content.levels().size(), 8u);
    std::set<Placer> placers;
    std::set<PickupKind> kinds;
    size_t grids = 0;
    bool stretched = false;
    bool jawMinimum = false;
    for (const auto& pattern : content.patterns()) {
        // A bank has no grid or placer of its own; what it chooses from is in the list as separate
        // patterns.
        if (pattern->isRandomBank()) continue;
        ++grids;
        placers.insert(pattern->placer);
        stretched = stretched || pattern->stretchXAxis;
        jawMinimum = jawMinimum || pattern->setMinDistanceFromJaws;
        for (const auto& p : pattern->pickups) kinds.insert(p.kind);
    }
    // Lower bounds, so that new patterns can be added without touching the test.
    EXPECT_GE(grids, 30u);
    EXPECT_EQ(placers.size(), 4u) << "y, both jaws and the centre";
    EXPECT_TRUE(stretched);
    EXPECT_TRUE(jawMinimum);
    // The single power coins are not asked for, as a grid can leave that choice to the
    // placeholder.
    for (PickupKind k : {PickupKind::coin, PickupKind::gem, PickupKind::openJawCoin, PickupKind::key,
                         PickupKind::keyAsGem, PickupKind::powerPlaceholder}) {
        EXPECT_EQ(kinds.count(k), 1u) << static_cast<int>(k);
    }

    // Random banks are played; the first two definitions are gentle: no banks, no keys,
    // no jaw-hugging patterns.
    bool banksPlayed = false;
    for (size_t i = 0; i < content.levels().size(); ++i) {
        const Level& level = *content.levels()[i];
        EXPECT_GE(level.maxLoop, 1);
        for (const std::string& name : level.patternNames) {
            const auto pattern = content.findPattern(name);
            // Stops the test on an unknown name, since the pattern is dereferenced right after.
            ASSERT_TRUE(pattern) << name;
            banksPlayed = banksPlayed || pattern->isRandomBank();
            // Every level counts towards the question whether banks are played; the checks below
            // concern levels 0 and 1 only.
            if (i >= 2) continue;
            EXPECT_FALSE(pattern->isRandomBank()) << level.name << ": " << name;
            for (const auto& p : pattern->pickups) EXPECT_NE(p.kind, PickupKind::key) << level.name << ": " << name;
        }
    }
    EXPECT_TRUE(banksPlayed);
}

// Puts a copy of each pattern, banks included, under one host and runs ten frames. A single
// warning fails it, so a missing picture or component in any pattern comes to light.
TEST_F(LevelContentTest, EveryShippedPatternBuildsAndPlaysWithoutComplaint) {
    LevelContent content;
    ASSERT_TRUE(content.load(JETPURR_CONTENT_DIR).empty());
    SceneObject& host = object("GameController");
    idleController(host);
    for (const auto& pattern : content.patterns()) {
        SceneObject* copy = instantiate(content.patternTemplate(pattern->name), {3.0f, 0.0f, 0.0f}, 0.0f, &host);
        ASSERT_NE(copy, nullptr);
        // The state has to be in place before the first step runs the copy's components.
        PatternStateWiring::giveState(*copy, state());
    }
    step(10);
    EXPECT_EQ(log().count(LogLevel::Error), 0u);
    EXPECT_EQ(log().count(LogLevel::Warning), 0u);
}

// Everything that may allocate, such as loading, copying and starting, has to happen before the
// counter exists. What is measured is steady play: a second of scrolling and spinning must not
// allocate even once.
TEST_F(LevelContentTest, ScrollingAndSpinningPatternsAllocateNothing) {
    LevelContent content;
    ASSERT_TRUE(content.load(JETPURR_CONTENT_DIR).empty());
    SceneObject& host = object("GameController");
    idleController(host);
    float x = 3.0f;
    for (const auto& pattern : content.patterns()) {
        if (pattern->isRandomBank()) continue;
        SceneObject* copy = instantiate(content.patternTemplate(pattern->name), {x, 0.0f, 0.0f}, 0.0f, &host);
        PatternStateWiring::giveState(*copy, state());
        // Spreads the patterns along the x axis at 3, 11, 19 and so on, instead of piling them up
        // in one place.
        x += 8.0f;
    }
    step(3); // started, placed, power coins chosen
    // Turned on only after the warm-up, together with a speed, so that the measured frames really
    // scroll.
    state().gameOn = true;
    state().gameXSpeed = 0.01f;

    // Created last, right before the frames it measures; any work placed after this line that
    // allocates would be counted too.
    const AllocationCounter allocations;
    step(60);
    EXPECT_EQ(allocations.count(), 0u);
}

} // namespace
} // namespace jp::test
