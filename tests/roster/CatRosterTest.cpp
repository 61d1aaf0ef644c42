/*
 * Checks how the cats.json roster is read, validated and joined with the player's saved state.
 * Most tests build a file of two cats, change a few fields, load it and compare the fault texts,
 * which carry file and line. Loading fills the records from content only; a separate
 * restoreSavedState call then lays the profile's lives and unlimited cats over them, so the order
 * of these two steps matters. The last tests go through a database on disk, and through the roster
 * and pictures the game ships with.
 */
#include "roster/CatRoster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <utility>

#include "app/AppPaths.h"
#include "cats/CatAbility.h"
#include "roster/CatEntry.h"
#include "platform/base/FaultText.h"
#include "platform/content/JsonDocument.h"
#include "platform/pictures/Resources.h"
#include "platform/store/SettingsStore.h"
#include "profile/PlayerProfileData.h"
#include "profile/StoredTextLimits.h"
#include "support/CapturingLog.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Ginger takes lines 3 to 14 of a roster file; the second cat starts on line 15 and its
// fields, one a line in this order, on line 16 onwards.
const Fields gingerFields = {
    {"objectName", "\"GingerCat\""},   {"catName", "\"ginger\""},   {"catId", "\"ginger\""},
    {"sceneryNo", "0"},                {"gemCost", "0"},            {"power", "\"shield\""},
    {"enchanceType", "\"enhance\""},   {"isInfinite", "true"},      {"catPic", "\"cats/ginger/face@4x\""},
    {"catLockedPic", "\"cats/ginger/face_locked@4x\""},
};
// Tabby spells out the optional infCost, livesLeft and isDog that ginger omits, so a case can
// change any of them in place without moving the lines below. The order here is the order in the
// file, and the line numbers are worked out from it.
const Fields tabbyFields = {
    {"objectName", "\"TabbyCat\""},    {"catName", "\"tabby\""},      {"catId", "\"tabby\""},
    {"sceneryNo", "1"},                {"gemCost", "25"},             {"infCost", "1"},
    {"power", "\"magnet\""},           {"enchanceType", "\"time\""},  {"livesLeft", "0"},
    {"isInfinite", "false"},           {"isDog", "false"},            {"catPic", "\"cats/tabby/face@4x\""},
    {"catLockedPic", "\"cats/tabby/face_locked@4x\""},
};
// Two lines open the file, then ginger takes one for its opening brace, ten for its fields and one
// for its closing brace: 2 + 12 = 14. Adding or removing a ginger field moves this number, and the
// line numbers written out in expected messages.
constexpr int tabbyLine = 15;
int tabbyFieldLine(const std::string& key) {
    for (size_t i = 0; i < tabbyFields.size(); ++i) {
        if (tabbyFields[i].first == key) return tabbyLine + 1 + static_cast<int>(i);
    }
    return tabbyLine + 1 + static_cast<int>(tabbyFields.size()); // an added field
}

// The fields with `changes` applied: a new value replaces, an empty one removes, an
// unknown key is added at the end.
Fields edited(Fields fields, const Fields& changes) {
    for (const auto& [key, value] : changes) {
        bool found = false;
        for (auto& field : fields) {
            if (field.first == key) {
                field.second = value;
                found = true;
            }
        }
        if (!found) fields.emplace_back(key, value);
    }
    // Removal waits until the changes are applied, so a removed key is still found by the loop
    // above and is not added a second time.
    std::erase_if(fields, [](const auto& field) { return field.second.empty(); });
    return fields;
}

// Values are written as they stand, so a text has to bring its own quotes; that lets a case put a
// number or a bare word where a text belongs. One field a line is what the expected line numbers
// count on.
std::string catText(const Fields& fields) {
    std::string text = "    {\n";
    for (size_t i = 0; i < fields.size(); ++i) {
        // The last field gets no comma, because JSON does not allow one before the closing brace.
        text += "      \"" + fields[i].first + "\": " + fields[i].second + (i + 1 < fields.size() ? ",\n" : "\n");
    }
    return text + "    }";
}

std::string rosterText(const Fields& ginger, const Fields& tabby) {
    return "{\n  \"cats\": [\n" + catText(ginger) + ",\n" + catText(tabby) + "\n  ]\n}\n";
}

class CatRosterTest : public ::testing::Test {
protected:
    // Loads the roster and, as the game does once it has, puts back the profile's state.
    std::vector<std::string> loadFile(const std::string& text) {
        // The unnamed stream is closed at the end of the statement, so the whole text is on disk
        // before the roster reads it.
        std::ofstream(folder.path() / "cats.json") << text;
        std::vector<std::string> faults = roster.load(folder.path());
        // After a failed load the roster keeps its earlier records, so the profile is laid only
        // over records that were just read.
        if (faults.empty()) profile.restoreSavedState(roster);
        return faults;
    }
    std::string fileName() const { return (folder.path() / "cats.json").string(); }

    test::TempFolder folder;
    test::CapturingLog log;
    // Members are made in the order they are declared, and the profile is built from *store, so
    // the store has to stay above it.
    std::unique_ptr<SettingsStore> store = SettingsStore::openInMemory();
    PlayerProfileData profile{*store};
    CatRoster roster;
};

TEST_F(CatRosterTest, LoadsRecordsInFileOrderWithDefaults) {
    // Comparing with an empty list, rather than asking for empty(), prints the faults themselves
    // when the load fails.
    ASSERT_EQ(loadFile(rosterText(gingerFields, tabbyFields)), std::vector<std::string>{});
    ASSERT_EQ(roster.cats().size(), 2u);
    const CatEntry& tabby = *roster.cats()[1];
    EXPECT_EQ(tabby.objectName, "TabbyCat");
    EXPECT_EQ(tabby.catName, "tabby");
    EXPECT_EQ(tabby.catId, "tabby");
    EXPECT_EQ(tabby.sceneryNo, 1);
    EXPECT_EQ(tabby.gemCost, 25);
    EXPECT_EQ(tabby.power, PowerCoinType::magnet);
    EXPECT_EQ(tabby.enchanceType, PowerEnhanceType::time);
    EXPECT_FALSE(tabby.isPlayable());
    EXPECT_EQ(tabby.catPicPath, "cats/tabby/face@4x");
    EXPECT_EQ(tabby.catLockedPicPath, "cats/tabby/face_locked@4x");

    // Ginger leaves out the optional fields.
    const CatEntry& ginger = *roster.cats()[0];
    EXPECT_EQ(ginger.infCost, 1);
    EXPECT_EQ(ginger.livesLeft, 0);
    EXPECT_EQ(ginger.otherPowerText, "");
    EXPECT_FALSE(ginger.isDog);
    EXPECT_TRUE(ginger.isPlayable());
}

TEST_F(CatRosterTest, FindsCatsByIdAndObjectName) {
    ASSERT_TRUE(loadFile(rosterText(gingerFields, tabbyFields)).empty());
    EXPECT_EQ(roster.findById("tabby"), roster.cats()[1]);
    EXPECT_EQ(roster.findByObjectName("TabbyCat"), roster.cats()[1]);
    EXPECT_EQ(roster.defaultCat(), roster.cats()[0]);
    // Ids and object names are looked up apart: each lookup has to miss when it is given the other
    // kind of name.
    EXPECT_EQ(roster.findById("TabbyCat"), nullptr);
    EXPECT_EQ(roster.findByObjectName("tabby"), nullptr);
    EXPECT_EQ(CatRoster().defaultCat(), nullptr);
}

TEST_F(CatRosterTest, EachWrongFieldIsReportedAtItsLine) {
    // Each row changes tabby so that just one rule is broken. Number rows cover a minus sign, a
    // fraction, a number in quotes and 3000000000, which is above the 2147483647 that 32 bits can
    // hold. Enum names are matched with their case, so "Time" is refused. Later rows break rules
    // between two fields, such as a time ability without a power coin.
    const struct {
        Fields changes;
        std::string key; // whose line the message names; "" for the cat's own line
        std::string what;
    } cases[] = {
        {{{"gemCost", "-1"}}, "gemCost", "gemCost must be a whole number >= 0"},
        {{{"gemCost", "2.5"}}, "gemCost", "gemCost must be a whole number >= 0"},
        {{{"gemCost", "\"25\""}}, "gemCost", "gemCost must be a whole number >= 0"},
        {{{"infCost", "-2"}}, "infCost", "infCost must be a whole number >= 0"},
        {{{"sceneryNo", "-3"}}, "sceneryNo", "sceneryNo must be a whole number >= 0"},
        {{{"livesLeft", "3000000000"}}, "livesLeft", "livesLeft must be a whole number >= 0"},
        {{{"catName", "5"}}, "catName", "catName must be a text in quotes"},
        {{{"isDog", "\"yes\""}}, "isDog", "isDog must be true or false"},
        {{{"power", "\"laser\""}}, "power",
         "power must be one of none, shield, gem, slow, speed, magnet, freeze, warp"},
        {{{"enchanceType", "\"Time\""}}, "enchanceType",
         "enchanceType must be one of none, enhance, time, chance, other"},
        {{{"colour", "\"red\""}}, "colour", "unknown field \"colour\""},
        {{{"catId", ""}}, "", "missing field \"catId\""},
        {{{"catPic", ""}}, "", "missing field \"catPic\""},
        {{{"catId", "\"ginger\""}}, "catId", "catId \"ginger\" is already used by the cat on line 6"},
        {{{"objectName", "\"GingerCat\""}}, "objectName",
         "objectName \"GingerCat\" is already used by the cat on line 4"},
        {{{"objectName", "\"Cat^-^A\""}}, "objectName", "objectName must be letters, digits, '_' or '-'"},
        {{{"catId", "\"ta:bby\""}}, "catId", "catId must be letters, digits, '_' or '-'"},
        {{{"catName", "\"Tabby Cat\""}}, "catName",
         "catName must be lower-case letters, digits, '_' or '-' (it names a folder)"},
        {{{"catPic", "\"../secret\""}}, "catPic",
         "catPic must be a path below the asset folder, like \"cats/ginger/face@4x\""},
        {{{"catLockedPic", "\"/etc/x\""}}, "catLockedPic",
         "catLockedPic must be a path below the asset folder, like \"cats/ginger/face@4x\""},
        {{{"enchanceType", "\"other\""}}, "",
         "otherPowerText must describe the ability when enchanceType is \"other\""},
        {{{"otherPowerText", "\"Hops\""}}, "otherPowerText", "otherPowerText is only for enchanceType \"other\""},
        {{{"power", "\"none\""}}, "power", "power must name a power coin when enchanceType is \"time\""},
        // A cat without an ability would show "Error 3" under its picture.
        {{{"enchanceType", "\"none\""}}, "enchanceType",
         "enchanceType \"none\" has no ability text to show: choose enhance, time, chance, or other with an "
         "otherPowerText"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int line = c.key.empty() ? tabbyLine : tabbyFieldLine(c.key);
        // The whole list is compared, so a fault may not bring others along with it. For a gemCost
        // of -1 the only entry is the file name followed by ": 20: gemCost must be a whole number
        // >= 0".
        EXPECT_EQ(loadFile(rosterText(gingerFields, edited(tabbyFields, c.changes))),
                  std::vector<std::string>{fileName() + ": " + std::to_string(line) + ": " + c.what});
    }
}

TEST_F(CatRosterTest, ADuplicateNameIsQuotedCutShort) {
    // As long as a content text may be; built by appending, as g++ 12 warns falsely
    // about "\"" + string in release builds.
    std::string name(JsonDocument::maxTextBytes + 2, 'N');
    name.front() = '"';
    name.back() = '"';
    EXPECT_EQ(loadFile(rosterText(edited(gingerFields, {{"objectName", name}}),
                                  edited(tabbyFields, {{"objectName", name}}))),
              std::vector<std::string>{fileName() + ": " + std::to_string(tabbyFieldLine("objectName")) +
                                       ": objectName \"" + std::string(40, 'N') +
                                       "...\" is already used by the cat on line 4"});
}

TEST_F(CatRosterTest, EveryProblemOfAFileIsReportedAtOnce) {
    const auto errors =
        loadFile(rosterText(gingerFields, edited(tabbyFields, {{"gemCost", "-1"}, {"power", "\"laser\""}})));
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(CatRosterTest, WholeFileProblemsAreReported) {
    const struct {
        std::string text;
        std::string message; // after "<file>: "
    } cases[] = {
        {rosterText(edited(gingerFields, {{"catId", "\"red\""}, {"objectName", "\"RedCat\""}}), tabbyFields),
         "2: no cat has catId \"ginger\", the cat every new player starts with"},
        {rosterText(edited(gingerFields, {{"isInfinite", "false"}, {"livesLeft", "9"}}), tabbyFields),
         "3: the default cat \"ginger\" must have isInfinite true, so that it can always be played"},
        {"[]\n", "1: the roster must be an object"},
        {"{\n}\n", "1: missing field \"cats\""},
        {"{\n  \"cats\": {}\n}\n", "2: cats must be a list"},
        {"{\n  \"cats\": [],\n  \"dogs\": []\n}\n", "3: unknown field \"dogs\""},
        {"{\n  \"cats\": [\n" + catText(gingerFields) + ",\n    5\n  ]\n}\n", "15: each cat must be an object"},
        {"{\n  \"cats\": [\n    {\n      \"catId\": \"ginger\",\n      \"catId\": \"tabby\"\n", "5: duplicate field \"catId\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto errors = loadFile(c.text);
        // Searched for, not compared as a whole list, so a row passes even if its text gives
        // further faults.
        EXPECT_NE(std::find(errors.begin(), errors.end(), fileName() + ": " + c.message), errors.end())
            << (errors.empty() ? "no error" : errors.front());
    }
}

TEST_F(CatRosterTest, AMissingFileIsReported) {
    EXPECT_EQ(roster.load(folder.path() / "nowhere"),
              std::vector<std::string>{(folder.path() / "nowhere" / "cats.json").string() +
                                       ": 1: the file cannot be read (missing or not accessible)"});
}

TEST_F(CatRosterTest, AFailedLoadKeepsTheRecordsItHad) {
    ASSERT_TRUE(loadFile(rosterText(gingerFields, tabbyFields)).empty());
    // A copy of the list that shares its records, so the comparison below asks for the very same
    // record objects and not merely for equal values.
    const auto before = roster.cats();
    EXPECT_FALSE(loadFile(rosterText(gingerFields, edited(tabbyFields, {{"gemCost", "-1"}}))).empty());
    EXPECT_EQ(roster.cats(), before);
}

TEST_F(CatRosterTest, LoadingRestoresLivesAndUnlimitedCatsFromTheProfile) {
    // catLives names cats by catId, while infCats names them by objectName. The entry without a
    // colon must be skipped with a warning, and must not stop ginger's entry after it from being
    // read.
    store->setString("catLives", "tabby:4;junk;ginger:2;gone:3;");
    store->setString("infCats", "TabbyCat^-^RemovedCat^-^");
    ASSERT_TRUE(loadFile(rosterText(gingerFields, tabbyFields)).empty());
    const CatEntry& tabby = *roster.findById("tabby");
    EXPECT_EQ(tabby.livesLeft, 4);
    EXPECT_TRUE(tabby.isInfinite);
    // Ginger's saved lives are restored although that cat is unlimited and has no need of them.
    EXPECT_EQ(roster.defaultCat()->livesLeft, 2);
    EXPECT_TRUE(log.has(LogLevel::Warning, "catLives: skipped a damaged entry \"junk\""));
    EXPECT_TRUE(log.has(LogLevel::Warning, "infCats names the cat \"RemovedCat\", which the roster does not hold"));
}

// The longest texts the game can write for a roster of two cats are read; one byte more
// is damage, said once and not read at all.
TEST_F(CatRosterTest, SavedStateLongerThanTheGameWritesIsDamagedAsAWhole) {
    // The limits grow with the number of cats, and rosterText writes two.
    const size_t livesLimit = StoredTextLimits::catLives(2);
    const size_t infLimit = StoredTextLimits::infCats(2);
    for (const size_t extra : {size_t{0}, size_t{1}}) {
        SCOPED_TRACE(extra);
        // Empty entries and pieces are skipped, so they pad without warnings.
        std::string lives = "tabby:4;";
        // Fills the text with empty entries up to the limit exactly, or one byte past it in the
        // second round.
        lives += std::string(livesLimit - lives.size() + extra, ';');
        std::string inf = "TabbyCat^-^";
        while (inf.size() + 3 < infLimit) inf += "^-^";
        // The separators stop short of the limit, and escape bytes fill what is left. In the first
        // round they form a last piece that names no cat, which is the one warning expected there.
        inf += std::string(infLimit - inf.size() + extra, '\x1b');
        store->setString("catLives", lives);
        store->setString("infCats", inf);
        // Emptied each round so that the counts below cover one load only.
        log.clear();
        ASSERT_TRUE(loadFile(rosterText(gingerFields, tabbyFields)).empty());

        const CatEntry& tabby = *roster.findById("tabby");
        // At the limit the saved 4 is used. One byte over, the stored text is dropped whole, and
        // tabby keeps the 0 lives from the roster file.
        EXPECT_EQ(tabby.livesLeft, extra == 0 ? 4 : 0);
        EXPECT_EQ(tabby.isInfinite, extra == 0);
        const size_t warnings = extra == 0 ? 1 : 2; // the escape bytes name no cat
        // The second round warns once for each of the two stored texts. The piece of escape bytes
        // is no longer reported, since infCats is not split at all.
        ASSERT_EQ(log.count(LogLevel::Warning), warnings);
        if (extra == 1) {
            EXPECT_TRUE(log.contains(LogLevel::Warning, "catLives: the stored text of " +
                                                            std::to_string(livesLimit + 1) + " bytes is longer"));
            EXPECT_TRUE(log.contains(LogLevel::Warning, "infCats: the stored text of " + std::to_string(infLimit + 1) +
                                                            " bytes is longer than the game writes for this roster (" +
                                                            std::to_string(infLimit) + "): \"TabbyCat^-^^-^"));
        }
        // The stored texts can be long, so the log has to quote only their beginning.
        for (const auto& line : log.lines()) EXPECT_LT(line.text.size(), 250u) << line.text;
    }
}

TEST_F(CatRosterTest, UnknownCatsInInfCatsAreQuotedAndCountedPastAScreenful) {
    std::string inf;
    for (int i = 0; i < 30; ++i) {
        // A control character in each name shows that names are escaped before they reach the log.
        inf += "Gone\x07";
        inf += std::to_string(i);
        inf += "^-^";
    }
    store->setString("infCats", inf);
    ASSERT_TRUE(loadFile(rosterText(gingerFields, tabbyFields)).empty());
    // One warning for each name up to the limit, then a single line for the rest: 30 unknown names
    // with 10 left over means 20 are quoted.
    EXPECT_EQ(log.count(LogLevel::Warning), FaultText::faultsPerFile + 1);
    // The bell character is written out as \x07, and the 0 after it is the number of the first
    // name.
    EXPECT_TRUE(log.has(LogLevel::Warning, "infCats names the cat \"Gone\\x070\", which the roster does not hold"));
    EXPECT_TRUE(log.has(LogLevel::Warning, "infCats names 10 more cats the roster does not hold"));
}

TEST_F(CatRosterTest, WithoutAStoreLoadingOnlyReadsTheContent) {
    store->setString("catLives", "tabby:4;");
    std::ofstream(folder.path() / "cats.json") << rosterText(gingerFields, tabbyFields);
    ASSERT_TRUE(roster.load(folder.path()).empty());
    // The store holds 4 lives for tabby, but load never consults it; only restoreSavedState would
    // bring them in.
    EXPECT_EQ(roster.findById("tabby")->livesLeft, 0);
}

// A purchase and lost lives survive quitting the game and starting it again.
TEST(CatRosterRestartTest, LivesAndUnlimitedCatsSurviveARestart) {
    test::TempFolder folder;
    test::CapturingLog log;
    std::ofstream(folder.path() / "cats.json") << rosterText(gingerFields, edited(tabbyFields, {{"livesLeft", "9"}}));
    // Nothing here creates the "profile" folder beforehand, so opening the store has to do it.
    const auto profile = folder.path() / "profile" / "settings.db";
    {
        // The inner scope plays the first run of the game: store, profile and roster are gone at
        // its end, and the second run has only the files on disk to go by.
        auto store = SettingsStore::open(profile);
        PlayerProfileData player(*store);
        store->setString("infCats", "");
        CatRoster roster;
        ASSERT_TRUE(roster.load(folder.path()).empty());
        player.restoreSavedState(roster);
        std::shared_ptr<CatEntry> tabby = roster.findById("tabby");
        // The roster file still says 9, so the 8 found after the restart can only come from the
        // profile.
        player.setLivesLeft(*tabby, tabby->livesLeft - 1);
        tabby->isInfinite = true;
        // The flag set on the record lasts only as long as the record does; this call is what
        // writes it to the store.
        player.saveUnlockedCats(*tabby);
    }
    auto store = SettingsStore::open(profile);
    PlayerProfileData player(*store);
    // A new roster reads cats.json again, where tabby is not unlimited and has 9 lives, before the
    // saved state is laid over it.
    CatRoster roster;
    ASSERT_TRUE(roster.load(folder.path()).empty());
    player.restoreSavedState(roster);
    EXPECT_EQ(roster.findById("tabby")->livesLeft, 8);
    EXPECT_TRUE(roster.findById("tabby")->isInfinite);
}

// The game's own roster keeps the promises the rest of the game relies on.
TEST(CatRosterContentTest, TheShippedRosterIsComplete) {
    test::CapturingLog log;
    CatRoster roster;
    ASSERT_EQ(roster.load(JETPURR_CONTENT_DIR), std::vector<std::string>{});
    EXPECT_GE(roster.cats().size(), 8u);
    std::set<PowerCoinType> powers;
    std::set<PowerEnhanceType> kinds;
    int dogs = 0;
    for (const auto& cat : roster.cats()) {
        SCOPED_TRACE(cat->catId);
        powers.insert(cat->power);
        kinds.insert(cat->enchanceType);
        dogs += cat->isDog ? 1 : 0;
        // A new player owns the default cat alone: the others must start with no lives and without
        // the unlimited flag.
        if (cat->catId == CatRoster::defaultCatId) {
            EXPECT_TRUE(cat->isInfinite);
        } else {
            EXPECT_FALSE(cat->isPlayable());
        }
        const std::string ability = CatAbility::getAbilityText(*cat);
        // These are the texts getAbilityText gives for a record it cannot describe, and players
        // would see them on screen.
        for (const char* fault : {"ERROR 1", "Error 2", "Error 3"}) EXPECT_NE(ability, fault);
        // Comparing the two answers ties them both ways: a cat has no power coin exactly when its
        // ability is of the kind "other".
        EXPECT_EQ(cat->power == PowerCoinType::none, cat->enchanceType == PowerEnhanceType::other);
        // The picture paths follow from catName, which is why it has to be usable as a folder
        // name: "ginger" gives "cats/ginger/face@4x".
        EXPECT_EQ(cat->catPicPath, "cats/" + cat->catName + "/face@4x");
        EXPECT_EQ(cat->catLockedPicPath, "cats/" + cat->catName + "/face_locked@4x");
    }
    // Every power coin is some cat's; "none" only for the kind "other", which names none.
    EXPECT_EQ(powers.size(), 8u);
    // PowerEnhanceType::none is left out because a cat without an ability may not ship.
    EXPECT_EQ(kinds, (std::set<PowerEnhanceType>{PowerEnhanceType::enhance, PowerEnhanceType::time,
                                                  PowerEnhanceType::chance, PowerEnhanceType::other}));
    EXPECT_EQ(dogs, 1);
    EXPECT_EQ(roster.cats().front(), roster.defaultCat());
}

// The art build draws a face and a locked face for every cat of the roster.
TEST(CatRosterContentTest, EveryShippedCatHasItsPictures) {
    test::CapturingLog log;
    // The root is shared by the whole process, so the old one is kept here and put back at the
    // end.
    const std::filesystem::path previousRoot = Resources::root();
    // getenv gives null when the variable is not set; the folder fixed at build time is passed
    // along as well.
    Resources::setRoot(AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, ""));
    CatRoster roster;
    ASSERT_TRUE(roster.load(JETPURR_CONTENT_DIR).empty());
    for (const auto& cat : roster.cats()) {
        SCOPED_TRACE(cat->catId);
        // Each picture is loaded on this first request, so a missing or damaged file shows up as
        // null, with the trace naming the cat.
        EXPECT_NE(cat->getCatPic(), nullptr);
        EXPECT_NE(cat->getCatLockedPic(), nullptr);
    }
    Resources::setRoot(previousRoot);
}

} // namespace
} // namespace jp
