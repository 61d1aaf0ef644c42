#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/adverts/AdService.h"
#include "platform/adverts/ScriptedAdService.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

class AdServiceTest : public ::testing::Test, public test::SceneFixture {
protected:
    AdServiceTest() { AdService::setCurrent(&ads); }

    AdService::ResultCallback record() {
        return [this](ShowResult r) { results.push_back(r); };
    }

    ScriptedAdService ads;
    std::vector<ShowResult> results;
};

TEST_F(AdServiceTest, ReadinessIsPerPlacement) {
    EXPECT_FALSE(AdService::current().isReady("rewardedVideo"));
    ads.setReady("rewardedVideo", true);
    EXPECT_TRUE(AdService::current().isReady("rewardedVideo"));
    EXPECT_FALSE(AdService::current().isReady("video"));
    ads.setReady("rewardedVideo", false);
    EXPECT_FALSE(AdService::current().isReady("rewardedVideo"));
}

TEST_F(AdServiceTest, TheResultArrivesInALaterFrameNotInsideShow) {
    ads.setReady("rewardedVideo", true);
    ads.queueResult(ShowResult::Skipped);
    step();
    AdService::current().show("rewardedVideo", record());
    EXPECT_TRUE(results.empty());
    step();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped}));
    step(3);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdServiceTest, QueuedResultsAreGivenInOrderAndANotReadyShowFails) {
    ads.setReady("rewardedVideo", true);
    ads.queueResult(ShowResult::Finished);
    ads.queueResult(ShowResult::Skipped);
    AdService::current().show("rewardedVideo", record());
    AdService::current().show("other", record());
    AdService::current().show("rewardedVideo", record());
    step();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished, ShowResult::Failed, ShowResult::Skipped}));
    EXPECT_EQ(ads.shown(), (std::vector<std::string>{"rewardedVideo", "other", "rewardedVideo"}));
    EXPECT_EQ(ads.queuedResults(), 0u);
}

TEST_F(AdServiceTest, WithoutAServiceNothingIsReadyAndAShowFailsLater) {
    AdService::setCurrent(nullptr);
    EXPECT_FALSE(AdService::current().isReady("rewardedVideo"));
    AdService::current().show("rewardedVideo", record());
    EXPECT_TRUE(results.empty());
    step();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed}));
}

TEST_F(AdServiceTest, ADestroyedServiceStopsBeingCurrent) {
    {
        ScriptedAdService shortLived;
        shortLived.setReady("rewardedVideo", true);
        AdService::setCurrent(&shortLived);
        EXPECT_TRUE(AdService::current().isReady("rewardedVideo"));
    }
    EXPECT_FALSE(AdService::current().isReady("rewardedVideo"));
}

} // namespace
} // namespace jp
