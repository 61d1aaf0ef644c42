// Two copies of the game on one profile file, as two real processes: each opens the
// file, plays through the profile as the game does, and exits (which saves). Nothing
// either copy earned may be lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "roster/CatEntry.h"
#include "economy/ShopItem.h"
#include "economy/ShopManager.h"
#include "economy/TimedOffer.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/store/SettingsStore.h"
#include "profile/PlayerProfileData.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

using P = PlayerProfileData;

// One copy of the game in a child process. It opens the profile at once, then waits for
// go() before it plays, so that the test decides what each copy has read.
class GameCopy {
public:
    GameCopy(const std::filesystem::path& file, std::function<void(PlayerProfileData&)> play) {
        int ready[2];
        int go[2];
        if (pipe(ready) != 0 || pipe(go) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(go[1]);
            Log::setMinimumLevel(LogLevel::Warning);
            int code = 1;
            {
                std::unique_ptr<SettingsStore> store = SettingsStore::open(file);
                PlayerProfileData profile(*store);
                char byte = 1;
                if (write(ready[1], &byte, 1) == 1 && read(go[0], &byte, 1) == 1) {
                    play(profile);
                    code = store->isPersistent() ? 0 : 2;
                }
            }
            _exit(code);
        }
        close(ready[1]);
        close(go[0]);
        goFd_ = go[1];
        char byte = 0;
        opened_ = pid_ > 0 && read(ready[0], &byte, 1) == 1;
        close(ready[0]);
    }
    ~GameCopy() {
        if (goFd_ >= 0) close(goFd_);
        if (pid_ > 0 && !waited_) waitpid(pid_, nullptr, 0);
    }
    GameCopy(const GameCopy&) = delete;
    GameCopy& operator=(const GameCopy&) = delete;

    bool opened() const { return opened_; }
    void go() {
        const char byte = 1;
        EXPECT_EQ(write(goFd_, &byte, 1), 1);
    }
    // The child's exit status: 0 when it played on the file.
    int finish() {
        int status = 0;
        waited_ = true;
        if (waitpid(pid_, &status, 0) != pid_ || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

private:
    pid_t pid_ = -1;
    int goFd_ = -1;
    bool opened_ = false;
    bool waited_ = false;
};

// A copy starting on the title screen, then playing `games` games that each end with the
// coins, gems and score given.
std::function<void(PlayerProfileData&)> playing(int games, int32_t coins, int32_t gems, int32_t bestScore) {
    return [=](PlayerProfileData& profile) {
        profile.setUpFirstLaunch();
        for (int game = 1; game <= games; ++game) {
            profile.increaseCoins(coins);
            profile.increaseGems(gems);
            profile.raiseHighscore(game == games ? bestScore : 1);
        }
    };
}

class TwoCopiesTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder_.path() / "profile.sqlite"; }
    test::TempFolder folder_;
};

CatEntry tabby() {
    CatEntry cat;
    cat.catId = "tabby";
    cat.objectName = "TabbyCat";
    cat.gemCost = 25;
    cat.infCost = 1;
    return cat;
}

// One purchase each copy tries on the same profile, with what the profile starts with
// and what it must end with: one purchase, never two, and no total below zero.
struct Purchase {
    const char* name;
    std::function<void(SettingsStore&)> start;
    std::function<void(PlayerProfileData&)> buy;
    std::function<void(SettingsStore&)> expectOneBought;
};

const Purchase purchases[] = {
    {"the pouch of gems with 300 coins", [](SettingsStore& s) { s.setInt(P::totalCoinsKey, 300); },
     [](PlayerProfileData& profile) {
         ShopItem pouch;
         pouch.itemCostOrTier = 300;
         pouch.quantityForSale = 2;
         ShopManager::spendCoinsOnGems(profile, pouch);
     },
     [](SettingsStore& s) {
         EXPECT_EQ(s.getInt(P::totalCoinsKey), 0);
         EXPECT_EQ(s.getInt(P::totalGemsKey), 2);
     }},
    {"tabby with 25 gems", [](SettingsStore& s) { s.setInt(P::totalGemsKey, 25); },
     [](PlayerProfileData& profile) {
         CatEntry cat = tabby();
         ShopManager::spendGemsOnCat(profile, cat);
     },
     [](SettingsStore& s) {
         EXPECT_EQ(s.getInt(P::totalGemsKey), 0);
         EXPECT_EQ(s.getString(P::catLivesKey), "tabby:9;");
     }},
    {"tabby without end with 1 inf", [](SettingsStore& s) { s.setInt(P::totalInfKey, 1); },
     [](PlayerProfileData& profile) {
         CatEntry cat = tabby();
         ShopManager::spendInfOnCat(profile, cat);
     },
     [](SettingsStore& s) {
         EXPECT_EQ(s.getInt(P::totalInfKey), 0);
         EXPECT_EQ(s.getString(P::infCatsKey), "TabbyCat^-^");
     }},
    {"the free coins, both within one waiting time",
     [](SettingsStore& s) { s.setString(P::nextShowTimeKey, "2000-01-01 00:00:00"); },
     [](PlayerProfileData& profile) {
         ShopItem gift;
         gift.quantityForSale = 50;
         TimedOffer offer;
         offer.waitHours = 4;
         ShopManager::claimFreeCoins(profile, gift, offer);
     },
     [](SettingsStore& s) { EXPECT_EQ(s.getInt(P::totalCoinsKey), 50); }},
};

// Both copies have read the profile (and would pay from what they read) before either buys.
TEST_F(TwoCopiesTest, OnePurchaseOfTwoCopiesGoesThroughAndNoTotalGoesBelowZero) {
    for (const Purchase& p : purchases) {
        for (const bool atOnce : {false, true}) {
            SCOPED_TRACE(std::string(p.name) + (atOnce ? ", at once" : ", one after the other"));
            std::filesystem::remove(file());
            {
                auto store = SettingsStore::open(file());
                PlayerProfileData(*store).setUpFirstLaunch();
                p.start(*store);
                ASSERT_TRUE(store->save());
            }
            GameCopy first(file(), p.buy);
            GameCopy second(file(), p.buy);
            ASSERT_TRUE(first.opened() && second.opened());
            first.go();
            if (!atOnce) {
                EXPECT_EQ(first.finish(), 0);
            }
            second.go();
            if (atOnce) {
                EXPECT_EQ(first.finish(), 0);
            }
            EXPECT_EQ(second.finish(), 0);
            auto store = SettingsStore::open(file());
            p.expectOneBought(*store);
        }
    }
}

// A copy that has been playing while another bought a cat, or reset the progress, loses
// its cat's life at its game over: only that cat's entry changes, in what the file holds.
TEST_F(TwoCopiesTest, ACopysGameOverKeepsWhatAnotherCopyDidToTheOtherCats) {
    struct Case {
        const char* name;
        std::function<void(PlayerProfileData&)> other;
        const char* catLives;
    };
    const Case cases[] = {
        {"the other bought tabby",
         [](PlayerProfileData& profile) {
             CatEntry cat = tabby();
             ShopManager::spendGemsOnCat(profile, cat);
         },
         "ginger:8;tabby:9;"},
        {"the other gave tabby its lives", [](PlayerProfileData& profile) {
             CatEntry cat = tabby();
             profile.setLivesLeft(cat, 9);
         }, "ginger:8;tabby:9;"},
        {"the other reset the progress", [](PlayerProfileData& profile) { profile.store().deleteAll(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file());
        {
            auto store = SettingsStore::open(file());
            store->setInt(P::totalGemsKey, 25);
            store->setString(P::catLivesKey, "ginger:9;");
            ASSERT_TRUE(store->save());
        }
        GameCopy playing(file(), [](PlayerProfileData& profile) {
            CatEntry ginger;
            ginger.catId = "ginger";
            ginger.livesLeft = 9;
            profile.recordGameOver(&ginger, 3, 0, 5);
        });
        GameCopy other(file(), c.other);
        ASSERT_TRUE(playing.opened() && other.opened());
        other.go();
        EXPECT_EQ(other.finish(), 0);
        playing.go();
        EXPECT_EQ(playing.finish(), 0);
        auto store = SettingsStore::open(file());
        EXPECT_EQ(store->getString(P::catLivesKey), c.catLives);
    }
}

// A new best is what the game-over save saw in the file: a better score the other copy
// saved after this one opened takes the moment away; a lower one leaves it.
TEST_F(TwoCopiesTest, ANewBestIsJudgedAgainstWhatTheOtherCopySaved) {
    struct Case {
        int othersScore;
        bool newBest;
    };
    for (const Case c : {Case{20, false}, Case{15, false}, Case{14, true}}) {
        SCOPED_TRACE(c.othersScore);
        std::filesystem::remove(file());
        {
            auto store = SettingsStore::open(file());
            store->setInt(P::highscoreKey, 12);
            ASSERT_TRUE(store->save());
        }
        // Exit code 3 when the copy's verdict is not the expected one.
        GameCopy late(file(), [expected = c.newBest](PlayerProfileData& profile) {
            if (profile.recordGameOver(nullptr, 0, 0, 15) != expected) _exit(3);
        });
        GameCopy other(file(), [score = c.othersScore](PlayerProfileData& profile) { profile.recordGameOver(nullptr, 0, 0, score); });
        ASSERT_TRUE(late.opened() && other.opened());
        other.go();
        EXPECT_EQ(other.finish(), 0);
        late.go();
        EXPECT_EQ(late.finish(), 0);
        EXPECT_EQ(SettingsStore::open(file())->getInt(P::highscoreKey), std::max(15, c.othersScore));
    }
}

// Each copy read the table before the other's game over: both games stay in it.
TEST_F(TwoCopiesTest, TheTableOfBestGamesKeepsTheGamesOfBothCopies) {
    {
        auto store = SettingsStore::open(file());
        store->setString(P::bestGamesKey, "20,shadow,2027-01-01;");
        ASSERT_TRUE(store->save());
    }
    const auto playing = [](const char* catId, int64_t score) {
        return [catId, score](PlayerProfileData& profile) {
            Clock::setNowForTesting(DateTime{2027, 1, 4, 12, 0, 0});
            CatEntry cat;
            cat.catId = catId;
            cat.isInfinite = true;
            profile.recordGameOver(&cat, 0, 0, score);
        };
    };
    GameCopy first(file(), playing("tabby", 7));
    GameCopy second(file(), playing("ginger", 25));
    ASSERT_TRUE(first.opened() && second.opened());
    first.go();
    EXPECT_EQ(first.finish(), 0);
    second.go();
    EXPECT_EQ(second.finish(), 0);
    EXPECT_EQ(SettingsStore::open(file())->getString(P::bestGamesKey),
              "25,ginger,2027-01-04;20,shadow,2027-01-01;7,tabby,2027-01-04;");
}

TEST_F(TwoCopiesTest, CopiesPlayingAtOnceKeepEveryCoinTheOtherEarned) {
    GameCopy first(file(), playing(150, 3, 1, 40));
    GameCopy second(file(), playing(150, 5, 2, 70));
    ASSERT_TRUE(first.opened() && second.opened());
    first.go();
    second.go();
    EXPECT_EQ(first.finish(), 0);
    EXPECT_EQ(second.finish(), 0);

    auto store = SettingsStore::open(file());
    EXPECT_EQ(store->getInt(P::totalCoinsKey), 150 * 3 + 150 * 5);
    EXPECT_EQ(store->getInt(P::totalGemsKey), 150 * 1 + 150 * 2);
    EXPECT_EQ(store->getInt(P::highscoreKey), 70);
}

// The copy that opened first sat on the title screen while the other played; its
// first-launch defaults and its one game must not undo what the other saved.
TEST_F(TwoCopiesTest, ACopyIdlingOnTheTitleDoesNotWipeTheOthersSaves) {
    GameCopy idle(file(), playing(1, 7, 1, 5));
    GameCopy busy(file(), [](PlayerProfileData& profile) {
        profile.setUpFirstLaunch();
        profile.increaseCoins(1375);
        profile.raiseHighscore(30);
        profile.setCatSkin("tabby");
        profile.spendCoins(75);
    });
    ASSERT_TRUE(idle.opened() && busy.opened());
    busy.go();
    EXPECT_EQ(busy.finish(), 0);
    idle.go();
    EXPECT_EQ(idle.finish(), 0);

    auto store = SettingsStore::open(file());
    EXPECT_EQ(store->getInt(P::totalCoinsKey), 1375 - 75 + 7);
    EXPECT_EQ(store->getInt(P::totalGemsKey), 1);
    EXPECT_EQ(store->getInt(P::highscoreKey), 30);
    // A first-launch default goes in only where the key is missing.
    EXPECT_EQ(store->getString(P::catSkinkey), "tabby");
}

} // namespace
} // namespace jp
