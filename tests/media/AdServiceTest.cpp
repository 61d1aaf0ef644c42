/*
 * Checks how advert services report readiness and results, using the scripted service and the one
 * that has no adverts. Tests set a placement ready, queue results, call show() and then step
 * frames, because a result arrives through the callback in a later frame.
 */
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
    AdService::ResultCallback record() {
        return [this](ShowResult r) { results.push_back(r); };
    }

    ScriptedAdService ads;
    std::vector<ShowResult> results;
};

TEST_F(AdServiceTest, ReadinessIsPerPlacement) {
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    ads.setReady("rewardedVideo", true);
    EXPECT_TRUE(ads.isReady("rewardedVideo"));
    EXPECT_FALSE(ads.isReady("video"));
    ads.setReady("rewardedVideo", false);
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
}

TEST_F(AdServiceTest, TheResultArrivesInALaterFrameNotInsideShow) {
    ads.setReady("rewardedVideo", true);
    ads.queueResult(ShowResult::Skipped);
    step();
    ads.show("rewardedVideo", record());
    // Still empty here: the callback must not run while its caller is inside show().
    EXPECT_TRUE(results.empty());
    step();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped}));
    // Three more frames show that the callback runs once for one show().
    step(3);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdServiceTest, QueuedResultsAreGivenInOrderAndANotReadyShowFails) {
    ads.setReady("rewardedVideo", true);
    ads.queueResult(ShowResult::Finished);
    ads.queueResult(ShowResult::Skipped);
    ads.show("rewardedVideo", record());
    // "other" was never set ready, so it fails without using up a queued result: two queued
    // results serve three shows, and Skipped goes to the third. shown() lists the failed one too.
    ads.show("other", record());
    ads.show("rewardedVideo", record());
    step();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished, ShowResult::Failed, ShowResult::Skipped}));
    EXPECT_EQ(ads.shown(), (std::vector<std::string>{"rewardedVideo", "other", "rewardedVideo"}));
    EXPECT_EQ(ads.queuedResults(), 0u);
}

TEST_F(AdServiceTest, WithoutAdvertisingNothingIsReadyAndAShowFailsLater) {
    EXPECT_FALSE(AdService::none().isReady("rewardedVideo"));
    // The failure also waits for the next frame, so callers meet the same order of events with or
    // without adverts.
    AdService::none().show("rewardedVideo", record());
    EXPECT_TRUE(results.empty());
    step();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed}));
}

} // namespace
} // namespace jp
