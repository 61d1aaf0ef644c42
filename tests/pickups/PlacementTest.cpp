/*
 * Checks where placers put pickups and whole patterns between the two jaws, and what happens when
 * the jaws move. A placer does its first placement during a step; later moves come from
 * CoinPositionManagerManager::updateAllCoinPositions(), which works through the registries in the
 * shared state, or from the controller while the warp is active. The jaw positions and
 * coinWarpBouncer live in that same state, so tests set them before the placement they should
 * affect. Patterns leave the registries on the step after destroy(), which keeps looped cases
 * apart.
 */
#include <string>
#include <vector>

#include "PickupsFixture.h"
#include "pickups/CoinPositionManagerManager.h"
#include "pickups/CoinYPositionAdjuster.h"
#include "pickups/StickCoinsToCentre.h"
#include "pickups/StickCoinsToJaws.h"
#include "pickups/setMinDistanceFromJaws.h"

namespace jp::test {
namespace {

class PlacementTest : public PickupsFixture {
protected:
    // A y-placed pattern at x 2 with one pickup per percentage, pickups 1.0 apart in x.
    CoinPatterns& yPattern(const std::vector<float>& percents) {
        CoinPatterns& pattern = patternRoot("pattern", {2.0f, 0.0f, 0.0f});
        pattern.sceneObject().addComponent<CoinYPositionAdjuster>().state = &state();
        for (size_t i = 0; i < percents.size(); ++i) {
            Collectables& c = pickup("coin", {2.0f + static_cast<float>(i), 0.0f, 0.0f}, &pattern.sceneObject(),
                                     percents[i]);
            c.sceneObject().getComponent<CircleCollider>()->setEnabled(false);
            pattern.coinsInPattern->push_back(c);
        }
        return pattern;
    }

    static Collectables& at(CoinPatterns& pattern, size_t i) { return *(*pattern.coinsInPattern)[i]; }

    template <class Placer>
    CoinPatterns& wholePattern(float height, Placer*& placer) {
        CoinPatterns& pattern = patternRoot("pattern", {2.0f, 0.5f, 0.0f});
        pattern.patternHeight = height;
        placer = &pattern.sceneObject().addComponent<Placer>();
        placer->state = &state();
        return pattern;
    }
};

// The band keeps 1.0 clear of both jaws, so y = bottom + 1 + percent / 100 * (top - bottom - 2).
// For jaws at -1 and 2, 100% gives -1 + 1 + 1 = 1. For jaws at 0 and 1 the band height is -1, so
// 0% lands at 1 and 100% at 0.
TEST_F(PlacementTest, PickupsLandAtTheirShareOfTheBandBetweenTheJaws) {
    struct Case {
        float bottom, top;
        float percent;
        float y;
    };
    const Case cases[] = {
        {-4.0f, 4.0f, 0.0f, -3.0f}, {-4.0f, 4.0f, 50.0f, 0.0f}, {-4.0f, 4.0f, 100.0f, 3.0f},
        // Jaws 3.0 apart leave a band 1.0 high.
        {-1.0f, 2.0f, 0.0f, 0.0f}, {-1.0f, 2.0f, 100.0f, 1.0f},
        // Closer than 2.0 the band turns over: the pickups spread downwards.
        {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 100.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("jaws " + std::to_string(c.bottom) + " to " + std::to_string(c.top) + ", " +
                     std::to_string(c.percent) + "%");
        state().bottomCollider = c.bottom;
        state().topCollider = c.top;
        CoinPatterns& pattern = yPattern({c.percent});

        step();

        EXPECT_FLOAT_EQ(worldOf(at(pattern, 0)).y, c.y);
        EXPECT_FLOAT_EQ(worldOf(at(pattern, 0)).x, 2.0f);
        EXPECT_TRUE(at(pattern, 0).sceneObject().getComponent<CircleCollider>()->enabled())
            << "collisions are on once the pickups are in place";
        // Destroyed and stepped so that the next case's jaws apply to a single registered pattern.
        pattern.sceneObject().destroy();
        step();
    }
}

// The root marks the bottom of a pattern, so its height counts when hanging but not when standing.
// Hanging: 4 - 1 - 2 = 1. Standing: -4 + 1 = -3. Centred: half the height below the middle, 0 - 1
// = -1.
TEST_F(PlacementTest, AWholePatternSticksToAJawOrToTheCentre) {
    StickCoinsToJaws* top = nullptr;
    CoinPatterns& hanging = wholePattern(2.0f, top);
    top->topjaw = true;
    top->distanceFromJaws = 1.0f;
    StickCoinsToJaws* bottom = nullptr;
    CoinPatterns& standing = wholePattern(2.0f, bottom);
    StickCoinsToCentre* centre = nullptr;
    CoinPatterns& centred = wholePattern(2.0f, centre);
    Collectables& coin = pickup("coin", {2.0f, 0.5f, 0.0f}, &centred.sceneObject());
    coin.sceneObject().getComponent<CircleCollider>()->setEnabled(false);
    centred.coinsInPattern->push_back(coin);

    step();

    EXPECT_FLOAT_EQ(worldOf(hanging).y, 1.0f);
    EXPECT_FLOAT_EQ(worldOf(standing).y, -3.0f);
    EXPECT_FLOAT_EQ(bottom->distanceFromJaws, 1.0f) << "an unset distance becomes 1.0";
    EXPECT_FLOAT_EQ(worldOf(centred).y, -1.0f);
    EXPECT_FLOAT_EQ(worldOf(centred).x, 2.0f);
    EXPECT_TRUE(coin.sceneObject().getComponent<CircleCollider>()->enabled());

    // A gap of 4 is just filled by a height of 2 and two margins of 1, so all three placements
    // meet at -1: 2 - 1 - 2, -2 + 1 and 0 - 1.
    state().topCollider = 2.0f;
    state().bottomCollider = -2.0f;
    CoinPositionManagerManager::updateAllCoinPositions(state());
    EXPECT_FLOAT_EQ(worldOf(hanging).y, -1.0f);
    EXPECT_FLOAT_EQ(worldOf(standing).y, -1.0f);
    EXPECT_FLOAT_EQ(worldOf(centred).y, -1.0f);
}

TEST_F(PlacementTest, SwitchingOnThePlacedPickupsSkipsEmptyEntriesAndPickupsBeingDestroyed) {
    CoinPatterns& pattern = patternRoot("pattern", {2.0f, 0.0f, 0.0f});
    Collectables& kept = pickup("coin", {2.0f, 0.0f, 0.0f}, &pattern.sceneObject());
    Collectables& going = pickup("coin", {3.0f, 0.0f, 0.0f}, &pattern.sceneObject());
    for (Collectables* c : {&kept, &going}) c->sceneObject().getComponent<CircleCollider>()->setEnabled(false);
    pattern.coinsInPattern->assign({Ref<Collectables>(kept), Ref<Collectables>(), Ref<Collectables>(going)});
    // No step follows, so the object still exists and its entry may still refer to it; the
    // destroying mark has to be checked as well as an empty entry.
    going.sceneObject().destroy();

    pattern.enablePlacedPickups();

    EXPECT_TRUE(kept.sceneObject().getComponent<CircleCollider>()->enabled());
    EXPECT_FALSE(going.sceneObject().getComponent<CircleCollider>()->enabled());
}

// A pickup slides while coinWarpBouncer is below its pattern's size - 1, and each slide raises the
// counter, which runs on across patterns. Five pickups slide at 0 to 3 and leave it at 4. A
// following pattern of 3 has limit 2, so none slide; one of 7 has limit 6, so two slide, at 4 and
// 5.
TEST_F(PlacementTest, TheWarpsOpeningSlidesAllButTheLastPickupsOfTheFirstPatterns) {
    struct Case {
        std::vector<size_t> sizes; // pickups per pattern, in registration order
        // How many pickups slide, counted from the front of each pattern.
        std::vector<size_t> sliding;
    };
    for (const Case& c : {Case{{5}, {4}}, Case{{5, 3}, {4, 0}}, Case{{5, 7}, {4, 2}}}) {
        SCOPED_TRACE("patterns of " + std::to_string(c.sizes.size()));
        // A counter this high is above the limit of these patterns, so the first placement jumps
        // straight into position. It goes back to 0 just before the update under test.
        state().coinWarpBouncer = 9999;
        std::vector<CoinPatterns*> patterns;
        for (size_t size : c.sizes) patterns.push_back(&yPattern(std::vector<float>(size, 100.0f)));
        step(); // placed at 3.0 below the jaw at 4
        state().topCollider = 2.0f; // the band's top is now at 1.0
        state().coinWarpBouncer = 0;
        log().clear();

        CoinPositionManagerManager::updateAllCoinPositions(state());

        for (size_t p = 0; p < patterns.size(); ++p) {
            for (size_t i = 0; i < c.sizes[p]; ++i) {
                const float y = worldOf(at(*patterns[p], i)).y;
                if (i < c.sliding[p]) {
                    // Right after the update a sliding pickup is still on its way down from 3.0,
                    // while the others are already at the new top.
                    EXPECT_GT(y, 1.0f) << "pattern " << p << " pickup " << i << " slides";
                } else {
                    EXPECT_FLOAT_EQ(y, 1.0f) << "pattern " << p << " pickup " << i << " jumps";
                }
            }
        }
        step(31); // half a second and a frame
        for (size_t p = 0; p < patterns.size(); ++p) {
            for (size_t i = 0; i < c.sizes[p]; ++i) {
                const Vector3 w = worldOf(at(*patterns[p], i));
                EXPECT_FLOAT_EQ(w.y, 1.0f);
                // The game is not running, so the patterns do not scroll and a change in x comes
                // from the slide alone: 60 frames' worth of game speed to the left. Pickups that
                // jumped keep their x.
                const float slid = i < c.sliding[p] ? state().gameXSpeed * -60.0f : 0.0f;
                EXPECT_NEAR(w.x, 2.0f + static_cast<float>(i) + slid, 1e-4f);
            }
        }
        EXPECT_TRUE(log().has(LogLevel::Info, "boucer: 1"));
        EXPECT_TRUE(log().has(LogLevel::Info, "boucer: 4"));
        // The next case needs empty registries, since patterns left over would come first and use
        // up the slides.
        for (CoinPatterns* p : patterns) p->sceneObject().destroy();
        state().topCollider = 4.0f;
        step();
    }
}

// The list has four entries, one whose pickup was destroyed, two live and one empty. The limit
// counts entries, 4 - 1 = 3, but the counter counts slides, so the live pickups slide at 0 and 1
// and leave it at 2.
TEST_F(PlacementTest, MissingPickupsAreSkippedAndDoNotCountForTheSlide) {
    CoinPatterns& pattern = yPattern({0.0f, 0.0f, 0.0f});
    step();
    at(pattern, 0).sceneObject().destroy();
    pattern.coinsInPattern->push_back(Ref<Collectables>());
    step();
    state().coinWarpBouncer = 0;

    CoinPositionManagerManager::updateAllCoinPositions(state());

    EXPECT_EQ(state().coinWarpBouncer, 2) << "two live pickups, both below the pattern's size - 1";
}

// A registry that kept a removed placer would hold two entries in the second round and stop the
// test there, before an update could reach a destroyed object.
TEST_F(PlacementTest, RemovedPatternsLeaveTheRegistries) {
    for (int round = 0; round < 50; ++round) {
        CoinPatterns& y = yPattern({50.0f});
        StickCoinsToJaws* jaw = nullptr;
        CoinPatterns& stuck = wholePattern(1.0f, jaw);
        StickCoinsToCentre* centre = nullptr;
        CoinPatterns& centred = wholePattern(1.0f, centre);
        step();
        ASSERT_EQ(state().yPosManagers.size(), 1u);
        ASSERT_EQ(state().jawStickPosManagers.size(), 1u);
        ASSERT_EQ(state().centreStickPosManagers.size(), 1u);
        y.sceneObject().destroy();
        stuck.sceneObject().destroy();
        centred.sceneObject().destroy();
        step();
    }
    EXPECT_TRUE(state().yPosManagers.empty());
    EXPECT_TRUE(state().jawStickPosManagers.empty());
    EXPECT_TRUE(state().centreStickPosManagers.empty());
    CoinPositionManagerManager::updateAllCoinPositions(state()); // nothing left to place
}

// The jaw value changes in both calls, but patterns follow it only while the warp is active: 1.5 -
// 1 = 0.5 for a pickup at 100%. A lone pickup has a slide limit of 0, so with a counter of 0 or
// more it jumps and can be checked without a step.
TEST_F(PlacementTest, OutsideTheWarpAMovingJawLeavesPatternsWhereTheyAre) {
    SceneObject& host = object("GameController");
    GameController& game = idleController(host);
    CoinPatterns& pattern = yPattern({100.0f});
    step();

    game.coinWarperActive = false;
    game.SetNewColliderValue(2.0f, true);
    EXPECT_FLOAT_EQ(worldOf(at(pattern, 0)).y, 3.0f);

    game.coinWarperActive = true;
    game.SetNewColliderValue(1.5f, true);
    EXPECT_FLOAT_EQ(worldOf(at(pattern, 0)).y, 0.5f);
}

// The component sits on the parent and raises distances in the patterns below it to at least 2.5.
// A larger distance such as 3.0 is kept, and without go nothing changes.
TEST_F(PlacementTest, SetMinDistanceRaisesTheJawPlacersBelowIt) {
    struct Case {
        bool go;
        float authored;
        float after;
    };
    for (const Case c : {Case{true, 1.0f, 2.5f}, Case{true, 3.0f, 3.0f}, Case{false, 1.0f, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.authored) + (c.go ? " with go" : " without go"));
        SceneObject& holder = object("holder");
        holder.addComponent<setMinDistanceFromJaws>().go = c.go;
        StickCoinsToJaws* own = nullptr;
        CoinPatterns& first = wholePattern(1.0f, own);
        first.sceneObject().setParent(&holder);
        // Set before the first step, because the placer would turn an unset distance into 1.0
        // then.
        own->distanceFromJaws = c.authored;

        step(2);

        EXPECT_FLOAT_EQ(own->distanceFromJaws, c.after);
        holder.destroy();
        step();
    }
}

} // namespace
} // namespace jp::test
