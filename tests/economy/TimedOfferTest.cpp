#include "economy/TimedOffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/ShopItem.h"
#include "economy/ShopManager.h"
#include "platform/base/Clock.h"
#include "platform/store/SettingsStore.h"
#include "profile/PlayerProfileData.h"
#include "support/CapturingLog.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

using P = PlayerProfileData;

class TimedOfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowForTesting(DateTime{2026, 12, 24, 7, 0, 0});
        offer_.profile = &profile_;
        offer_.waitHours = 4;
    }
    void TearDown() override {
        Clock::setNowForTesting(std::nullopt);
    }
    std::filesystem::path file() const { return folder_.path() / "profile.sqlite"; }
    static void moveClock(int64_t seconds) { Clock::setNowForTesting(Clock::now().addSeconds(seconds)); }

    test::TempFolder folder_;
    test::CapturingLog log_;
    std::unique_ptr<SettingsStore> store_ = SettingsStore::open(file());
    PlayerProfileData profile_{*store_};
    TimedOffer offer_;
};

// The first show time is in the file at once, before any other save: a game quit in its
// first seconds still finds it at the next start.
TEST_F(TimedOfferTest, TheFirstShowTimeIsInTheFileBeforeAnyOtherSave) {
    offer_.awake();
    const auto other = SettingsStore::open(file());
    EXPECT_EQ(other->getString(P::nextShowTimeKey), "2026-12-24 07:00:05");
    EXPECT_FALSE(store_->hasUnsavedChanges());
}

// A clock that was once far ahead wrote a time the gift would wait for for ever: it
// counts as one waiting time from now, and is kept so.
TEST_F(TimedOfferTest, AStoredTimeBeyondOneWaitingTimeCountsAsOneWaitingTimeFromNow) {
    const struct {
        const char* stored;
        const char* kept;
    } cases[] = {
        {"2030-01-01 00:00:00", "2026-12-24 11:00:00"},
        {"2026-12-24 11:00:01", "2026-12-24 11:00:00"},
        {"2026-12-24 11:00:00", "2026-12-24 11:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Clock::setNowForTesting(DateTime{2026, 12, 24, 7, 0, 0});
        store_->setString(P::nextShowTimeKey, c.stored);
        ASSERT_TRUE(store_->save());
        offer_.awake();
        EXPECT_FALSE(offer_.shouldThisBeShown());
        EXPECT_EQ(SettingsStore::open(file())->getString(P::nextShowTimeKey), c.kept);
        moveClock(4 * 3600);
        EXPECT_FALSE(offer_.shouldThisBeShown()) << "not strictly later";
        moveClock(1);
        EXPECT_TRUE(offer_.shouldThisBeShown());
    }
}

// The coins and the next show time are one save: the file holds both or neither.
TEST_F(TimedOfferTest, AClaimSavesTheCoinsAndTheNextShowTimeTogether) {
    store_->setString(P::nextShowTimeKey, "2026-12-24 06:00:00");
    store_->setInt(P::totalCoinsKey, 10);
    ASSERT_TRUE(store_->save());
    ShopItem gift;
    gift.quantityForSale = 50;
    ASSERT_TRUE(ShopManager::claimFreeCoins(profile_, gift, offer_));
    EXPECT_FALSE(store_->hasUnsavedChanges());
    const auto other = SettingsStore::open(file());
    EXPECT_EQ(other->getInt(P::totalCoinsKey), 60);
    EXPECT_EQ(other->getString(P::nextShowTimeKey), "2026-12-24 11:00:00");

    // Claimed: a second claim within the waiting time gives nothing.
    EXPECT_FALSE(ShopManager::claimFreeCoins(profile_, gift, offer_));
    EXPECT_TRUE(log_.has(LogLevel::Warning, "the free coins were claimed already"));
    EXPECT_EQ(SettingsStore::open(file())->getInt(P::totalCoinsKey), 60);
}

} // namespace
} // namespace jp
