/*
 * Checks the table of best games in its three forms: as a list that add keeps in order, as the
 * text that write makes and read takes apart, and as the value that a game over leaves in the
 * settings store. An entry is written as score, cat id and date, parted by commas and closed by a
 * semicolon. The length limits come from StoredTextLimits, which the tests use directly, so they
 * follow a change of the limits.
 */
#include "profile/BestGames.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "roster/CatEntry.h"
#include "platform/base/Clock.h"
#include "platform/store/SettingsStore.h"
#include "profile/PlayerProfileData.h"
#include "profile/StoredTextLimits.h"
#include "support/CapturingLog.h"

namespace jp {
namespace {

using P = PlayerProfileData;

// Keeps the scores in the order given and does not sort them, so a caller passes them highest
// first to get a table as the game keeps it. All entries share one cat and one day.
std::vector<BestGame> games(std::initializer_list<int64_t> scores) {
    std::vector<BestGame> made;
    for (int64_t score : scores) made.push_back({score, "ginger", "2027-01-04"});
    return made;
}

std::vector<int64_t> scores(const std::vector<BestGame>& table) {
    std::vector<int64_t> made;
    for (const BestGame& game : table) made.push_back(game.score);
    return made;
}

TEST(BestGamesTest, AGameTakesItsPlaceAndTheTableKeepsTheBestTen) {
    struct Case {
        const char* name;
        std::vector<BestGame> before;
        BestGame game;
        std::vector<int64_t> after;
    };
    // The tables before are already in order. With ten entries, an 11 goes on top and pushes out
    // the 1, while a 1 under a last place of 2 changes nothing. The last three games are refused
    // whole; a comma in a cat id would split the entry when it is read back.
    const Case cases[] = {
        {"the first game", {}, {7, "ginger", "2027-01-04"}, {7}},
        {"between two", games({9, 3}), {5, "tabby", "2027-01-04"}, {9, 5, 3}},
        {"a tie goes below the game that reached it first", games({9, 5}), {5, "tabby", "2027-01-05"}, {9, 5, 5}},
        {"the eleventh best drops out", games({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), {11, "tabby", "2027-01-04"},
         {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
        {"below ten better games it is not kept", games({10, 9, 8, 7, 6, 5, 4, 3, 2, 2}), {1, "tabby", "2027-01-04"},
         {10, 9, 8, 7, 6, 5, 4, 3, 2, 2}},
        {"a game that scored nothing", games({3}), {0, "tabby", "2027-01-04"}, {3}},
        {"a cat id that cannot be written", games({3}), {5, "ta,bby", "2027-01-04"}, {3}},
        {"a date not in its form", games({3}), {5, "tabby", "4.1.2027"}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BestGame> table = c.before;
        BestGames::add(table, c.game);
        EXPECT_EQ(scores(table), c.after);
        // What is written reads back the same.
        EXPECT_EQ(BestGames::read(BestGames::write(table)), table);
    }
    std::vector<BestGame> table = games({9});
    BestGames::add(table, {5, "tabby", "2027-01-05"});
    EXPECT_EQ(BestGames::write(table), "9,ginger,2027-01-04;5,tabby,2027-01-05;");
}

TEST(BestGamesTest, ADamagedTextLosesOnlyItsDamagedEntriesAndAnOverlongOneIsNotRead) {
    test::CapturingLog log;
    // Good and damaged entries are mixed and out of order. The last one has no closing semicolon
    // and still counts.
    const std::vector<BestGame> read =
        BestGames::read("5,tabby,2027-01-05;x,ginger,2027-01-04;9,ginger,2027-01-04;;-3,ginger,2027-01-04;"
                        "4,,2027-01-04;4,ginger,yesterday;4,ginger;8,shadow,2027-01-03");
    EXPECT_EQ(scores(read), (std::vector<int64_t>{9, 8, 5})) << "read in the order the game keeps";
    size_t warnings = 0;
    for (const auto& line : log.lines()) {
        if (line.level == LogLevel::Warning && line.text.find("bestGames: skipped a damaged entry") == 0) ++warnings;
    }
    // Five warnings: the score x, the score -3, the empty cat id, the date yesterday and the entry
    // without a date. The gap between two semicolons is passed over without one.
    EXPECT_EQ(warnings, 5u);

    log.clear();
    // One entry is 20 bytes, so the loop ends 1 to 20 bytes above the limit. Each entry is good by
    // itself, which leaves the length as the only reason to refuse the text.
    std::string overlong;
    while (overlong.size() <= StoredTextLimits::bestGames) overlong += "9,ginger,2027-01-04;";
    EXPECT_TRUE(BestGames::read(overlong).empty());
    const std::string opening = "bestGames: the stored text of " + std::to_string(overlong.size()) +
                                " bytes is longer than the game writes (" +
                                std::to_string(StoredTextLimits::bestGames) + "): \"9,ginger,2027-01-04;";
    const std::string closing = "...\" counts as damaged and is not read";
    // A single line for the whole text, with no warnings for entries. The assertion has to stop
    // the test here, because front() needs a line to exist.
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines().front().text;
    EXPECT_EQ(line.rfind(opening, 0), 0u) << line;
    EXPECT_EQ(line.substr(line.size() - closing.size()), closing) << "not copied whole: " << line.size();
    EXPECT_LT(line.size(), 400u);
    // The longest table the game writes fits the limit.
    std::vector<BestGame> longest;
    // Ten entries, each with a score of 19 digits, a name of full length and a date of 10
    // characters: with the two commas and the semicolon that is 32 bytes plus the name. Raising
    // the name limit therefore needs 10 bytes more here for each added byte.
    for (int i = 0; i < 10; ++i) {
        longest.push_back({std::numeric_limits<int64_t>::max(), std::string(StoredTextLimits::name, 'c'), "2027-01-04"});
    }
    EXPECT_LE(BestGames::write(longest).size(), StoredTextLimits::bestGames);
}

TEST(BestGamesTest, AGameOverEntersTheGameWithItsCatAndDayInTheSameSave) {
    std::unique_ptr<SettingsStore> store = SettingsStore::openInMemory();
    PlayerProfileData profile(*store);
    // The clock is set shortly before midnight and later shortly after it, so that the two scoring
    // games must carry different days.
    Clock::setNowForTesting(DateTime{2027, 1, 4, 23, 59, 30});
    CatEntry tabby;
    tabby.catId = "tabby";
    tabby.livesLeft = 3;
    profile.recordGameOver(&tabby, 4, 0, 12);
    profile.recordGameOver(&tabby, 0, 0, 0); // nothing scored: no best game
    Clock::setNowForTesting(DateTime{2027, 1, 5, 0, 0, 10});
    profile.recordGameOver(&tabby, 0, 0, 30);
    // The test never saves by itself, so recordGameOver must have saved, with the best games
    // included.
    EXPECT_FALSE(store->hasUnsavedChanges());
    EXPECT_EQ(store->getString(P::bestGamesKey), "30,tabby,2027-01-05;12,tabby,2027-01-04;");
    EXPECT_EQ(profile.getBestGames().size(), 2u);
    // The set time belongs to Clock and not to this profile, so it is taken off again for the
    // tests that follow.
    Clock::setNowForTesting(std::nullopt);
}

} // namespace
} // namespace jp
