/*
 * Runs bodies through a settings store's transact and checks both the outcome and what ends up in
 * the SQLite file. Most cases start from staleCopy, where one open store still shows a value that
 * a second store has since changed on disk. The transaction then runs on the stale store, and a
 * freshly opened store reads the file to tell saved values from values held in memory. A raw
 * SQLite connection stands in for a competing writer in one test and plants a row directly in
 * another.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "platform/store/SettingsStore.h"
#include "support/CapturingLog.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

using Outcome = SettingsStore::Outcome;

class SettingsTransactionTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder_.path() / "profile.sqlite"; }

    // This copy, having read 300 coins, while another copy has spent them since and
    // saved; this copy also has an addition of its own pending.
    std::unique_ptr<SettingsStore> staleCopy() {
        {
            // Destroyed at the end of this block, so the two copies below open a file that already
            // holds 300.
            auto setUp = SettingsStore::open(file());
            setUp->setInt("totalCoins", 300);
            EXPECT_TRUE(setUp->save());
        }
        // Opened before the other copy spends, so it goes on showing 300 while the file drops to
        // 300 - 300 = 0.
        auto mine = SettingsStore::open(file(), 50);
        auto other = SettingsStore::open(file());
        other->addToInt("totalCoins", -300);
        EXPECT_TRUE(other->save());
        // Left unsaved on purpose: a transaction has to bring this pending addition in as well,
        // which is why bodies see 5 gems.
        mine->addToInt("totalGems", 5);
        return mine;
    }

    test::TempFolder folder_;
    test::CapturingLog log_;
};

// The body decides on the file as it is, pending changes of this copy applied.
TEST_F(SettingsTransactionTest, TheBodySeesWhatTheFileHoldsNowAndItsChangesCommitTogether) {
    auto mine = staleCopy();
    EXPECT_EQ(mine->getInt("totalCoins"), 300);
    // Neither read can give -1, so a body that never ran would show.
    int64_t coinsSeen = -1;
    int64_t gemsSeen = -1;
    const Outcome outcome = mine->transact([&](SettingsTransaction& now) {
        coinsSeen = now.getInt("totalCoins");
        gemsSeen = now.getInt("totalGems");
        now.addToInt("totalCoins", 7);
        now.setString("note", "paid");
        return true;
    });
    EXPECT_EQ(outcome, Outcome::Committed);
    EXPECT_EQ(coinsSeen, 0);
    EXPECT_EQ(gemsSeen, 5);
    // The addition lands on the file's value, 0 + 7 = 7, and not on the stale 300, which would
    // give 307.
    EXPECT_EQ(mine->getInt("totalCoins"), 7) << "reads show the file after the commit";
    EXPECT_FALSE(mine->hasUnsavedChanges());
    const auto other = SettingsStore::open(file());
    EXPECT_EQ(other->getInt("totalCoins"), 7);
    EXPECT_EQ(other->getInt("totalGems"), 5);
    EXPECT_EQ(other->getString("note"), "paid");
}

TEST_F(SettingsTransactionTest, ARefusedBodyWritesNothingOfItsOwnAndTheCopyReadsTheFile) {
    auto mine = staleCopy();
    const Outcome outcome = mine->transact([](SettingsTransaction& now) {
        now.addToInt("totalCoins", -300);
        now.setString("note", "paid");
        // The body reads its own change back before deciding: 0 - 300 = -300, so it refuses.
        // Judged on the stale 300 the sum would be 0 and the spending would wrongly pass.
        return now.getInt("totalCoins") >= 0;
    });
    EXPECT_EQ(outcome, Outcome::Refused);
    EXPECT_EQ(mine->getInt("totalCoins"), 0);
    EXPECT_FALSE(mine->hasKey("note"));
    const auto other = SettingsStore::open(file());
    EXPECT_EQ(other->getInt("totalCoins"), 0);
    EXPECT_FALSE(other->hasKey("note"));
    EXPECT_EQ(other->getInt("totalGems"), 5) << "what was pending is saved as by any save";
}

// A file that stays locked: nothing is written; the body's changes are dropped, or with
// keepIfFailed wait for the next save as additions, which then add to what the file holds.
TEST_F(SettingsTransactionTest, ALockedFileFailsTheTransactionAndLosesNothingPending) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "dropped");
        // Each round needs a new file, since staleCopy adds to whatever the file holds. In the
        // first round there is nothing to remove, which is no error.
        std::filesystem::remove(file());
        auto mine = staleCopy();
        sqlite3* lock = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &lock), SQLITE_OK);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first statement
        // and leave the file open to other writers.
        ASSERT_EQ(sqlite3_exec(lock, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        int runs = 0;
        const Outcome outcome = mine->transact(
            [&](SettingsTransaction& now) {
                ++runs;
                // With keep the body runs once on this copy's own values, 300 + 40 = 340.
                return now.addToInt("totalCoins", 40);
            },
            keep);
        EXPECT_EQ(outcome, keep ? Outcome::Kept : Outcome::Failed);
        EXPECT_EQ(runs, keep ? 1 : 0) << "the locked file never reached the body";
        EXPECT_TRUE(log_.contains(LogLevel::Warning, "could not save"));
        EXPECT_EQ(mine->getInt("totalCoins"), keep ? 340 : 300);
        // The lock has to go before the save below, which writes to the same file.
        sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(lock);

        ASSERT_TRUE(mine->save());
        const auto other = SettingsStore::open(file());
        EXPECT_EQ(other->getInt("totalGems"), 5);
        // What was kept is the addition, not the total: the file holds 0, so the save gives 0 + 40
        // = 40 and not 340.
        EXPECT_EQ(other->getInt("totalCoins"), keep ? 40 : 0);
    }
}

TEST_F(SettingsTransactionTest, AnInMemoryStoreRunsTheBodyOnItsOwnValues) {
    auto store = SettingsStore::openInMemory();
    store->setInt("totalCoins", 10);
    // The result of addToInt doubles as the body's verdict, so an addition that succeeds commits.
    EXPECT_EQ(store->transact([](SettingsTransaction& now) { return now.addToInt("totalCoins", -10); }),
              Outcome::Committed);
    EXPECT_EQ(store->getInt("totalCoins"), 0);
    EXPECT_EQ(store->transact([](SettingsTransaction& now) {
        now.setInt("totalCoins", 99);
        return false;
    }),
              Outcome::Refused);
    EXPECT_EQ(store->getInt("totalCoins"), 0);
}

// Integers are 64-bit in the file too; a file the 32-bit game wrote reads as it was.
TEST_F(SettingsTransactionTest, IntegersPast32BitsRoundTripAndAnAdditionThatCannotBeHeldIsRefused) {
    constexpr int64_t top = std::numeric_limits<int64_t>::max();
    {
        sqlite3* raw = nullptr;
        auto created = SettingsStore::open(file());
        created->setInt("small", 2147483647);
        ASSERT_TRUE(created->save());
        // Closes the store before the raw connection writes its row.
        created.reset();
        ASSERT_EQ(sqlite3_open(file().c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, "INSERT INTO settings VALUES ('low', -2147483648)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    auto store = SettingsStore::open(file());
    EXPECT_EQ(store->getInt("small"), 2147483647);
    EXPECT_EQ(store->getInt("low"), -2147483648);
    // One past the 32-bit maximum: 2147483647 + 1 = 2147483648 must survive the save.
    store->addToInt("small", 1);
    store->setInt("big", top);
    ASSERT_TRUE(store->save());
    bool held = true;
    EXPECT_EQ(store->transact([&](SettingsTransaction& now) {
        // The largest 64-bit value has no room for 1 more, so addToInt returns false, and passing
        // that on refuses the whole transaction.
        held = now.addToInt("big", 1);
        return held;
    }),
              Outcome::Refused);
    EXPECT_FALSE(held);
    store.reset();
    const auto again = SettingsStore::open(file());
    EXPECT_EQ(again->getInt("small"), 2147483648);
    EXPECT_EQ(again->getInt("big"), top);
}

} // namespace
} // namespace jp
