/*
 * Gives the planner hand-made views and checks the frames it picks for its taps. corridor() is the
 * common starting view, put() adds pickups to it, and settings() takes away the worth of a tap; a
 * test then changes only the fields it is about. The last test leaves the planner aside and
 * compares the figures that AutoplayerSkill derives from a skill.
 */
#include "app/AutoplayerPlanner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AutoplayerSkill.h"
#include "support/AllocationCounter.h"

namespace jp {
namespace {

// The cat at 0 flying up a corridor from -3 to 3 at 0.05 a frame, nothing in sight:
// 60 frames to the top jaw.
AutoplayerView corridor() {
    AutoplayerView view;
    view.y = 0.0f;
    view.direction = 1;
    view.scroll = 0.05f;
    view.climb = 0.05f;
    // Has to agree with the fields around it: 3.0 of height at 0.05 a frame is 60 frames.
    view.framesToLimit = 60;
    view.upper = 3.0f;
    view.lower = -3.0f;
    view.openUpper = 3.6f;
    view.openLower = -3.6f;
    view.horizon = 100.0f;
    return view;
}

void put(AutoplayerView& view, float arrival, float y, float value, bool opensJaws = false) {
    AutoplayerView::Pickup& p = view.pickups[view.pickupCount++];
    // Counted in frames from now: at 0.05 a frame the cat is at height 1.0 on frame 20, where one
    // of the cases puts its coin.
    p.arrival = arrival;
    p.y = y;
    p.reach = 0.65f;
    p.value = value;
    p.opensJaws = opensJaws;
}

// Taps worth nothing in themselves, so that only room and pickups weigh.
AutoplayerPlanner::Settings settings() {
    AutoplayerPlanner::Settings s;
    s.tapGapFrames = 6;
    s.tapValue = 0.0f;
    return s;
}

TEST(AutoplayerPlanner, ChoosesTheTapThatPaysForTheRoomItCosts) {
    struct Case {
        std::string what;
        std::function<void(AutoplayerView&)> set;
        // The frame expected for the first tap; 60 means flying on to the jaw.
        int firstTap;
    };
    // Turning at frame 10 (at 0.5) brings the cat back down through 0 at frame 20.
    const std::vector<Case> cases = {
        {"nothing in sight: at the jaw, keeping the room", [](AutoplayerView&) {}, 60},
        {"the jaw one frame ahead: now", [](AutoplayerView& v) { v.framesToLimit = 0; }, 0},
        {"the hand cannot tap before the jaw: as soon as it can",
         [](AutoplayerView& v) {
             v.framesToLimit = 2;
             v.framesToNextTap = 5;
         },
         5},
        {"a gem worth more than the room: turns to take it", [](AutoplayerView& v) { put(v, 20.0f, 0.0f, 10.0f); },
         10},
        {"a key worth less than the room: at the jaw", [](AutoplayerView& v) { put(v, 20.0f, 0.0f, 0.05f); }, 60},
        {"a coin on the way up: taken anyway, at the jaw", [](AutoplayerView& v) { put(v, 20.0f, 1.0f, 10.0f); },
         60},
        {"an open-jaw coin gives the room back",
         [](AutoplayerView& v) { put(v, 20.0f, 0.0f, 0.5f, true); }, 10},
    };
    for (const Case& c : cases) {
        AutoplayerView view = corridor();
        c.set(view);
        AutoplayerPlanner planner;
        const AutoplayerPlanner::Plan plan = planner.plan(view, settings());
        // One frame either way is accepted.
        EXPECT_NEAR(plan.firstTap, c.firstTap, 1) << c.what;
        // Shows that legs were weighed even where the tap is forced.
        EXPECT_GT(planner.legsWeighed(), 0u);
    }
}

TEST(AutoplayerPlanner, KeepsTheMarginItsSkillAsksFor) {
    AutoplayerView view = corridor();
    AutoplayerPlanner planner;
    AutoplayerPlanner::Settings careful = settings();
    careful.marginFrames = AutoplayerSkill::of(0.0f).marginFrames;
    // At the lowest skill the margin brings the tap two frames before the jaw at 60; at the
    // highest it comes at the jaw itself.
    EXPECT_EQ(planner.plan(view, careful).firstTap, 58);
    careful.marginFrames = AutoplayerSkill::of(1.0f).marginFrames;
    EXPECT_EQ(planner.plan(view, careful).firstTap, 60);
}

TEST(AutoplayerPlanner, TheSecondTapKeepsTheHandsPace) {
    AutoplayerView view = corridor();
    view.framesToLimit = 3;
    // Matches the three frames left: 2.85 + 3 x 0.05 = 3.0.
    view.y = 2.85f;
    AutoplayerPlanner planner;
    const AutoplayerPlanner::Plan plan = planner.plan(view, settings());
    EXPECT_EQ(plan.firstTap, 3);
    // Down to the bottom jaw, 120 frames on.
    EXPECT_EQ(plan.secondTap, 123);
    // The corridor is now only 1.0 high. The second tap may come no sooner than the hand allows: 3
    // + 6 = frame 9.
    view.lower = 2.0f;
    const AutoplayerPlanner::Plan tight = planner.plan(view, settings());
    EXPECT_GE(tight.secondTap, tight.firstTap + settings().tapGapFrames);
}

TEST(AutoplayerPlanner, WhileTheJawsAreFrozenEveryTapIsAFreePoint) {
    AutoplayerView view = corridor();
    view.jawsFrozen = true;
    AutoplayerPlanner::Settings scoring = settings();
    scoring.tapValue = 0.5f;
    // With frozen jaws the plan taps at the first frame the hand allows, 4. Once they move again
    // the same tap value of 0.5 no longer pays for the lost room, and the tap waits until 60.
    view.framesToNextTap = 4;
    AutoplayerPlanner planner;
    EXPECT_EQ(planner.plan(view, scoring).firstTap, 4);
    view.jawsFrozen = false;
    EXPECT_EQ(planner.plan(view, scoring).firstTap, 60);
}

TEST(AutoplayerPlanner, PlanningAllocatesNothing) {
    AutoplayerView view = corridor();
    // Forty pickups arriving from frame 5 to 83, at heights from -1 to 1 and worth 1 to 3, give
    // the planner plenty to weigh.
    for (int i = 0; i < 40; ++i) put(view, 5.0f + 2.0f * static_cast<float>(i), (i % 5) * 0.5f - 1.0f, 1.0f + i % 3);
    AutoplayerPlanner planner;
    // Made after the view and the planner, so that only the planning calls are counted.
    test::AllocationCounter allocations;
    for (int i = 0; i < 20; ++i) planner.plan(view, settings());
    EXPECT_EQ(allocations.count(), 0u);
}

TEST(AutoplayerSkill, BetterSkillReactsSoonerAndJudgesTruer) {
    const AutoplayerSkill low = AutoplayerSkill::of(0.2f), high = AutoplayerSkill::of(0.9f);
    EXPECT_GT(low.reactionFrames, high.reactionFrames);
    EXPECT_GT(low.marginFrames, high.marginFrames);
    EXPECT_GT(low.misjudgeFrames, high.misjudgeFrames);
    EXPECT_GT(low.slipChance, high.slipChance);
    EXPECT_GT(low.sightError, high.sightError);
    EXPECT_LT(low.planTaps, high.planTaps);
    // Unlike the figures above, the gap between taps may be equal for both skills.
    EXPECT_GE(low.tapGapFrames, high.tapGapFrames);
    // A skill outside 0 to 1 is brought to the nearer end.
    EXPECT_EQ(AutoplayerSkill::of(1.7f).skill, 1.0f);
    EXPECT_EQ(AutoplayerSkill::of(-1.0f).skill, 0.0f);
}

} // namespace
} // namespace jp
