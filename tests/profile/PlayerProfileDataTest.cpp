/*
 * Runs a player profile over an in-memory settings store and checks both what ends up in the store
 * and which log lines come out. Some tests plant raw values under literal keys and read them
 * through the profile; others write through the profile and look at the raw value. The three
 * currencies share one table of member pointers, so the same checks run on each of them. The log
 * collects lines for a whole test, so loops that count or match lines clear it before the call
 * under test. The last test opens a store on a file instead, because only a second store on that
 * file can show what has been saved.
 */
#include "profile/PlayerProfileData.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>

#include "roster/CatEntry.h"
#include "platform/base/FaultText.h"
#include "platform/store/SettingsStore.h"
#include "profile/StoredTextLimits.h"
#include "support/CapturingLog.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

constexpr int32_t int32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t int32Min = std::numeric_limits<int32_t>::min();

// GoogleTest builds a new fixture for each test, so no stored key or log line carries over from
// one test to the next.
class PlayerProfileDataTest : public ::testing::Test {
protected:
    // Must stay above the profile: members are initialised in declaration order and the profile's
    // initialiser dereferences this pointer. Destruction runs the other way, so the profile goes
    // before the store it refers to.
    std::unique_ptr<SettingsStore> store = SettingsStore::openInMemory();
    PlayerProfileData profile{*store};
    test::CapturingLog log;
};

// The values double as indexes into the currencies table, so both must keep the same order.
enum class Currency { coins, gems, inf };

struct CurrencyOps {
    Currency currency;
    const char* key;
    // Pointers to members, called as (profile.*ops.total)(), let one loop body exercise the same
    // operation for each currency.
    int64_t (PlayerProfileData::*total)() const;
    void (PlayerProfileData::*increase)(int64_t);
    void (PlayerProfileData::*spend)(int64_t);
};

// Rows stand in the order of the Currency enum. A swapped row would make the log test change one
// currency while expecting another's line.
const CurrencyOps currencies[] = {
    {Currency::coins, "totalCoins", &PlayerProfileData::totalCoins, &PlayerProfileData::increaseCoins,
     &PlayerProfileData::spendCoins},
    {Currency::gems, "totalGems", &PlayerProfileData::totalGems, &PlayerProfileData::increaseGems,
     &PlayerProfileData::spendGems},
    {Currency::inf, "totalInf", &PlayerProfileData::totalInf, &PlayerProfileData::increaseInf,
     &PlayerProfileData::spendInf},
};

TEST_F(PlayerProfileDataTest, KeyConstantsNameTheStoredKeys) {
    EXPECT_EQ(PlayerProfileData::totalCoinsKey, "totalCoins");
    EXPECT_EQ(PlayerProfileData::totalGemsKey, "totalGems");
    EXPECT_EQ(PlayerProfileData::totalInfKey, "totalInf");
    EXPECT_EQ(PlayerProfileData::infCatsKey, "infCats");
    EXPECT_EQ(PlayerProfileData::catSkinkey, "currentCatSkinId");
    EXPECT_EQ(PlayerProfileData::audioStateKey, "audioState");
    EXPECT_EQ(PlayerProfileData::catLivesKey, "catLives");
    EXPECT_EQ(PlayerProfileData::tutorialCompletedKey, "tutorialCompleted");
    EXPECT_EQ(PlayerProfileData::highscoreKey, "highscore");
    EXPECT_EQ(PlayerProfileData::nextShowTimeKey, "nextShowTime");
}

// Reading must not create the key, because a missing total and a stored zero behave differently
// when spending.
TEST_F(PlayerProfileDataTest, MissingTotalWarnsAndGivesZeroWithoutCreatingTheKey) {
    for (const CurrencyOps& ops : currencies) {
        SCOPED_TRACE(ops.key);
        log.clear();
        EXPECT_EQ((profile.*ops.total)(), 0);
        EXPECT_TRUE(log.has(LogLevel::Warning, std::string("could not find player pref ") + ops.key));
        EXPECT_FALSE(store->hasKey(ops.key));
    }
}

TEST_F(PlayerProfileDataTest, IncreaseOnAMissingKeyCreatesItFromZero) {
    for (const CurrencyOps& ops : currencies) {
        SCOPED_TRACE(ops.key);
        (profile.*ops.increase)(10);
        EXPECT_TRUE(store->hasKey(ops.key));
        EXPECT_EQ((profile.*ops.total)(), 10);
    }
}

// The log text is compared exactly, including the tail without spaces that only the gem increase
// adds.
TEST_F(PlayerProfileDataTest, IncreaseAndSpendLogTheOldAndNewTotals) {
    struct Case {
        Currency currency;
        bool spending;
        int32_t stored;
        int32_t amount;
        int32_t expected;
        const char* line;
    };
    // Neither direction stops at zero: increasing 5 by -7 stores -2, and spending 5 gems out of 3
    // also stores -2.
    const Case cases[] = {
        {Currency::coins, false, 5, 3, 8, "total coins was: 5, now: 8"},
        {Currency::gems, false, 5, 3, 8, "total gems was: 5, now: 8. Added3gems."},
        {Currency::inf, false, 5, 3, 8, "total inf was: 5, now: 8"},
        {Currency::coins, false, 5, -7, -2, "total coins was: 5, now: -2"},
        {Currency::coins, true, 10, 4, 6, "total coins was: 10, now: 6"},
        {Currency::gems, true, 3, 5, -2, "total gems was: 3, now: -2"},
        {Currency::inf, true, 2, 1, 1, "total inf was: 2, now: 1"},
    };
    for (const Case& c : cases) {
        const CurrencyOps& ops = currencies[static_cast<int>(c.currency)];
        SCOPED_TRACE(c.line);
        // The total is planted directly, which also creates the key that a spend needs before it
        // does anything.
        store->setInt(ops.key, c.stored);
        log.clear();
        (profile.*(c.spending ? ops.spend : ops.increase))(c.amount);
        EXPECT_EQ(store->getInt(ops.key), c.expected);
        EXPECT_TRUE(log.has(LogLevel::Info, c.line));
    }
}

// A refused change leaves the stored total as it was and logs one warning; the total is not
// clamped to the nearest limit.
TEST_F(PlayerProfileDataTest, TotalsGoPast32BitsAndAChangeThatCannotBeHeldIsRefused) {
    constexpr int64_t int64Max = std::numeric_limits<int64_t>::max();
    constexpr int64_t int64Min = std::numeric_limits<int64_t>::min();
    struct Case {
        bool spending;
        int64_t stored;
        int64_t amount;
        int64_t expected;
    };
    // The limits themselves can be reached: int64Max - 1 plus 1 is stored, while plus 5 is
    // refused. Spending int64Min from 0 would give 2^63, one more than int64Max, and negating that
    // amount overflows by itself, so a spend cannot simply be an increase by the negated amount.
    // Spending -1 from int64Max is an addition and overflows upwards.
    const Case cases[] = {
        {false, int32Max, 1, int64_t{int32Max} + 1},
        {false, int32Max, int32Max, int64_t{int32Max} * 2},
        {true, int32Min, 1, int64_t{int32Min} - 1},
        {false, int64Max - 1, 1, int64Max},
        {false, int64Max - 1, 5, int64Max - 1},
        {false, int64Max, int64Max, int64Max},
        {false, int64Min + 1, -5, int64Min + 1},
        {true, int64Min + 1, 5, int64Min + 1},
        {true, 0, int64Min, 0},
        {true, int64Max, -1, int64Max},
    };
    for (const CurrencyOps& ops : currencies) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ops.key) + " " + std::to_string(c.stored) + (c.spending ? " - " : " + ") +
                         std::to_string(c.amount));
            store->setInt(ops.key, c.stored);
            log.clear();
            (profile.*(c.spending ? ops.spend : ops.increase))(c.amount);
            EXPECT_EQ(store->getInt(ops.key), c.expected);
            // An unchanged total stands for a refusal here, which works only while no case has an
            // amount of zero.
            EXPECT_EQ(log.count(LogLevel::Warning), c.expected == c.stored ? 1u : 0u);
        }
    }
}

// Unlike an increase, a spend does not start a missing total from zero. It is also silent, whereas
// reading the missing total would log a warning.
TEST_F(PlayerProfileDataTest, SpendOnAMissingKeyDoesNothing) {
    for (const CurrencyOps& ops : currencies) {
        SCOPED_TRACE(ops.key);
        log.clear();
        (profile.*ops.spend)(10);
        EXPECT_FALSE(store->hasKey(ops.key));
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(PlayerProfileDataTest, SaveUnlockedCatsAppendsObjectNamesInPurchaseOrder) {
    // The key has to exist first, since saving a cat appends only to a list that is already
    // stored.
    store->setString("infCats", "");
    CatEntry catA;
    catA.objectName = "CatA";
    CatEntry catB;
    catB.objectName = "CatB";
    profile.saveUnlockedCats(catA);
    EXPECT_TRUE(log.has(LogLevel::Info, "cats unlocked: CatA^-^"));
    profile.saveUnlockedCats(catB);
    // Each name is followed by the separator, the last one too, and reading the list back must not
    // turn that final separator into an extra empty name.
    EXPECT_EQ(store->getString("infCats"), "CatA^-^CatB^-^");
    EXPECT_TRUE(log.has(LogLevel::Info, "cats unlocked: CatA^-^CatB^-^"));
    EXPECT_EQ(profile.getUnlockedCats(), (std::vector<std::string>{"CatA", "CatB"}));
}

// The log line shows the list as stored, so with no list it ends after the colon and the cat's
// name does not appear.
TEST_F(PlayerProfileDataTest, SaveUnlockedCatsLeavesAMissingListMissingButStillLogs) {
    CatEntry cat;
    cat.objectName = "CatA";
    profile.saveUnlockedCats(cat);
    EXPECT_FALSE(store->hasKey("infCats"));
    EXPECT_TRUE(log.has(LogLevel::Info, "cats unlocked: "));
    EXPECT_TRUE(profile.getUnlockedCats().empty());
}

// The limit is inclusive: a text of exactly catSkin bytes is read back whole and without a
// warning, and one byte more makes it damaged. Damaged text reads as empty, the same as when no
// cat has been chosen.
TEST_F(PlayerProfileDataTest, AChosenCatLongerThanAnyCatIdIsDamaged) {
    store->setString("currentCatSkinId", std::string(StoredTextLimits::catSkin, 'c'));
    EXPECT_EQ(profile.getCatSkin(), std::string(StoredTextLimits::catSkin, 'c'));
    EXPECT_TRUE(log.lines().empty());
    // The escape byte is a literal of its own because a hex escape takes in every hex digit after
    // it, and c is one. The warning quotes the first 40 stored bytes, this one and 39 letters, and
    // prints this one as four characters. The length it reports counts stored bytes, not printed
    // ones.
    store->setString("currentCatSkinId", "\x1b" + std::string(StoredTextLimits::catSkin, 'c'));
    EXPECT_EQ(profile.getCatSkin(), "");
    EXPECT_TRUE(log.has(LogLevel::Warning, "currentCatSkinId: the stored text of " +
                                               std::to_string(StoredTextLimits::catSkin + 1) +
                                               " bytes is longer than any catId: \"\\x1b" + std::string(39, 'c') +
                                               "...\" counts as damaged"));
}

TEST_F(PlayerProfileDataTest, ChosenCatIsStoredAndLogged) {
    EXPECT_EQ(profile.getCatSkin(), "");
    profile.setCatSkin("tabby");
    EXPECT_EQ(store->getString("currentCatSkinId"), "tabby");
    EXPECT_EQ(profile.getCatSkin(), "tabby");
    EXPECT_TRUE(log.has(LogLevel::Info, "Player prefs cat is: tabby"));
}

TEST_F(PlayerProfileDataTest, AudioStateIsOneOnlyWhenSwitchedOn) {
    EXPECT_EQ(profile.getAudioState(), 0);
    profile.setAudioState(true);
    EXPECT_EQ(profile.getAudioState(), 1);
    profile.setAudioState(false);
    EXPECT_EQ(store->getInt("audioState"), 0);
    // Other values are kept as they are; callers treat anything but 1 as off.
    store->setInt("audioState", 2);
    EXPECT_EQ(profile.getAudioState(), 2);
    // Not even one whose low 32 bits are 1.
    store->setInt("audioState", (int64_t{1} << 32) + 1);
    // Cutting 4294967297 down to 32 bits would give 1 and switch the sound on. Which other number
    // comes back is left open.
    EXPECT_NE(profile.getAudioState(), 1);
}

// A missing level reads as 100, whereas a missing audio state reads as 0.
TEST_F(PlayerProfileDataTest, TheSoundLevelsStayWithinNoneToFullAndStartFull) {
    EXPECT_EQ(profile.getMusicVolume(), 100);
    EXPECT_EQ(profile.getEffectsVolume(), 100);
    struct Case {
        int32_t asked;
        int32_t stored;
    };
    // Out-of-range requests are stored as the nearest limit, so -10 becomes 0 and 130 becomes 100.
    for (const Case c : {Case{40, 40}, Case{0, 0}, Case{-10, 0}, Case{130, 100}}) {
        profile.setMusicVolume(c.asked);
        profile.setEffectsVolume(c.asked);
        EXPECT_EQ(store->getInt("musicVolume"), c.stored) << c.asked;
        EXPECT_EQ(store->getInt("effectsVolume"), c.stored) << c.asked;
    }
    // A value written by something else is read within the range.
    store->setInt("musicVolume", 400);
    store->setInt("effectsVolume", -3);
    EXPECT_EQ(profile.getMusicVolume(), 100);
    EXPECT_EQ(profile.getEffectsVolume(), 0);
}

// The getter settles the question itself and gives false for a stored 2, where getAudioState hands
// the 2 to its caller.
TEST_F(PlayerProfileDataTest, ReducedMotionIsOnOnlyWhenStoredAsOne) {
    EXPECT_FALSE(profile.getReducedMotion());
    profile.setReducedMotion(true);
    EXPECT_EQ(store->getInt("reducedMotion"), 1);
    EXPECT_TRUE(profile.getReducedMotion());
    store->setInt("reducedMotion", 2);
    EXPECT_FALSE(profile.getReducedMotion());
    profile.setReducedMotion(false);
    EXPECT_EQ(store->getInt("reducedMotion"), 0);
}

TEST_F(PlayerProfileDataTest, CatLivesReadSkipsDamagedEntries) {
    struct Case {
        const char* stored;
        // The comparator is part of the map's type, so it has to match the one getCatLives returns
        // for the two to be compared.
        std::map<std::string, int32_t, std::less<>> expected;
        int warnings;
    };
    // Entries are id:count, each ended by a semicolon that may be left off the last one. Empty
    // pieces are skipped without a warning, and the later of two entries for one cat wins. A
    // missing id, a missing count, a count too large for 32 bits, a fraction, a space or a plus
    // sign each damages only its own entry and costs one warning. Zero is a valid count.
    const Case cases[] = {
        {"", {}, 0},
        {"ginger:9;tabby:3;", {{"ginger", 9}, {"tabby", 3}}, 0},
        {"tabby:3", {{"tabby", 3}}, 0},
        {"a:1;;b:2;", {{"a", 1}, {"b", 2}}, 0},
        {"tabby:3;tabby:5;", {{"tabby", 5}}, 0},
        {"ginger:9;tabby:x;", {{"ginger", 9}}, 1},
        {"garbage", {}, 1},
        {":5;tabby:;calico:99999999999;siamese:4;", {{"siamese", 4}}, 3},
        {"tabby:3.5;shadow: 2;persian:+1;", {}, 3},
        // Below zero no cat can be: such a count would keep a locked cat playable.
        {"tabby:-1;ginger:0;calico:-2147483648;", {{"ginger", 0}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store->setString("catLives", c.stored);
        log.clear();
        EXPECT_EQ(profile.getCatLives(), c.expected);
        EXPECT_EQ(log.count(LogLevel::Warning), static_cast<size_t>(c.warnings));
    }
    store->setString("catLives", "ginger:9;tabby:x;");
    log.clear();
    profile.getCatLives();
    EXPECT_TRUE(log.has(LogLevel::Warning, "catLives: skipped a damaged entry \"tabby:x\""));
}

// However much a damaged "catLives" holds, its warnings fit on a screen, each quoting a
// short, escaped piece of it.
TEST_F(PlayerProfileDataTest, DamagedCatLivesEntriesAreQuotedShortAndCountedPastAScreenful) {
    // Makes 1001 damaged entries: one long one with an escape byte in it, then a thousand short
    // ones.
    std::string stored = "ginger:9;tab\x1b[2Jby:" + std::string(100, '7') + ";";
    for (int i = 0; i < 1000; ++i) stored += "x;";
    store->setString("catLives", stored);
    log.clear();
    EXPECT_EQ(profile.getCatLives(), (std::map<std::string, int32_t, std::less<>>{{"ginger", 9}}));
    // The first faultsPerFile entries get a warning each, and one closing line counts the rest.
    EXPECT_EQ(log.count(LogLevel::Warning), FaultText::faultsPerFile + 1);
    // The quote is cut at 40 stored bytes: ten up to and including the colon, with the escape byte
    // counted as one, and then 30 sevens.
    EXPECT_TRUE(log.has(LogLevel::Warning, "catLives: skipped a damaged entry \"tab\\x1b[2Jby:" + std::string(30, '7') +
                                               "...\""));
    EXPECT_TRUE(log.has(LogLevel::Warning, "catLives: skipped " + std::to_string(1001 - FaultText::faultsPerFile) +
                                               " more damaged entries"));
}

TEST_F(PlayerProfileDataTest, TheUnlockedCatsLineShowsWhatTheGameWritesAndNoMore) {
    const auto catNamed = [](const char* name) {
        CatEntry cat;
        cat.objectName = name;
        return cat;
    };
    // The name and its separator add 7 characters, which brings the list to shownInLog - 1, so it
    // is logged whole.
    store->setString("infCats", std::string(StoredTextLimits::shownInLog - 8, 'a'));
    profile.saveUnlockedCats(catNamed("CatA"));
    EXPECT_TRUE(log.has(LogLevel::Info, "cats unlocked: " + std::string(StoredTextLimits::shownInLog - 8, 'a') +
                                            "CatA^-^"));
    // The cut also counts stored bytes: the escape byte and shownInLog - 1 letters are shown, and
    // the new cat's name falls beyond it.
    store->setString("infCats", "\x1b" + std::string(100000000, 'a'));
    log.clear();
    profile.saveUnlockedCats(catNamed("CatB"));
    // Stops the test here on a mismatch, since front() on an empty list is undefined.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines().front().text, "cats unlocked: \\x1b" + std::string(StoredTextLimits::shownInLog - 1, 'a') +
                                            "...");
}

// The text is rebuilt from the parsed entries in id order, not edited in place: tabby moves behind
// ginger and the junk is gone. A count of 0 keeps its entry.
TEST_F(PlayerProfileDataTest, SetCatLivesKeepsOtherCatsAndDropsDamagedEntries) {
    store->setString("catLives", "tabby:3;junk;ginger:9;");
    profile.setCatLives("tabby", 8);
    EXPECT_EQ(store->getString("catLives"), "ginger:9;tabby:8;");
    profile.setCatLives("calico", 0);
    EXPECT_EQ(profile.getCatLives(),
              (std::map<std::string, int32_t, std::less<>>{{"calico", 0}, {"ginger", 9}, {"tabby", 8}}));
}

// A colon or semicolon inside an id would be taken for a separator on the next read, and an entry
// without an id counts as damaged. Such ids are refused before anything is stored.
TEST_F(PlayerProfileDataTest, SetCatLivesRefusesIdsThatCannotBeWrittenBack) {
    for (const char* id : {"", "ta:bby", "ta;bby"}) {
        SCOPED_TRACE(id);
        log.clear();
        profile.setCatLives(id, 3);
        EXPECT_FALSE(store->hasKey("catLives"));
        EXPECT_TRUE(log.has(LogLevel::Error, "catLives: cannot record lives for the cat id \"" + std::string(id) + "\""));
    }
}

// Every write reaches the file at once: a second copy of the game opening the same file
// sees it, while an unsaved write of the first does not show.
TEST(PlayerProfileDataFileTest, WritesAreSavedAtOnceAndASpendOnAMissingKeySavesNothing) {
    test::TempFolder folder;
    test::CapturingLog log;
    const auto path = folder.path() / "profile.db";
    auto store = SettingsStore::open(path);
    PlayerProfileData profile(*store);

    // Serves as a probe: a save would carry this pending write into the file too, so its absence
    // there proves that the spend saved nothing.
    store->setString("marker", "pending");
    profile.spendCoins(10);
    EXPECT_FALSE(SettingsStore::open(path)->hasKey("marker"));

    profile.increaseCoins(10);
    profile.setCatSkin("tabby");
    profile.setCatLives("tabby", 4);
    // The first store is still open at this point, so these values cannot have come from a save on
    // closing.
    const auto other = SettingsStore::open(path);
    EXPECT_EQ(other->getInt("totalCoins"), 10);
    EXPECT_EQ(other->getString("currentCatSkinId"), "tabby");
    EXPECT_EQ(other->getString("catLives"), "tabby:4;");
}

} // namespace
} // namespace jp
