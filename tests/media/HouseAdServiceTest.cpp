/*
 * Drives the house advert service through its whole cycle: cool-down, overlay with countdown and
 * tip, then one result given to the caller's callback. The tests move time on in steps of a
 * sixtieth of a second and collect the results in the fixture. The rule behind most checks is that
 * a show() is answered exactly once and in a later frame, never from inside the call. The forced
 * modes are held to the same rule, without an overlay.
 */
#include "platform/adverts/HouseAdService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/input/Key.h"
#include "platform/ui/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/engine/UiEventSystem.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

constexpr float frame = 1.0f / 60.0f;

class HouseAdServiceTest : public ::testing::Test, public test::SceneFixture {
protected:
    HouseAdServiceTest() {
        engine().setScreenSize(1080, 1920);
        // A scene holding one plain object, for the test that leaves the current scene while an
        // advert is up.
        SceneManager::registerScene("Empty", [] { SceneObject::create("Nothing"); });
    }

    // A cool-down of 2 s and a countdown of 3 s keep the frame counts small. Two cards are needed
    // to see that the next advert moves on to another tip.
    static HouseAdService::Settings settings(HouseAdService::Mode mode) {
        HouseAdService::Settings s;
        s.mode = mode;
        s.coolDownSeconds = 2.0f;
        s.countdownSeconds = 3.0f;
        s.cards = {{"Tap just before a jaw bites: it snaps shut where your cat is.", ""}, {"Second tip", ""}};
        return s;
    }
    // The callback writes into the fixture, which outlives the service each test makes as a local.
    AdService::ResultCallback record() {
        return [this](ShowResult r) { results.push_back(r); };
    }
    // Null when no advert is up. countdown() and tip() below don't check for that, so call them
    // only while the overlay exists.
    SceneObject* overlay() { return engine().scene().find("House Advert"); }
    std::string countdown() { return engine().scene().find("Countdown Text")->getComponent<Text>()->text(); }
    std::string tip() { return engine().scene().find("Advert Tip")->getComponent<Text>()->text(); }

    std::vector<ShowResult> results;
};

TEST_F(HouseAdServiceTest, ReadyOnlyAfterTheCoolDownAndNotWhileShowing) {
    HouseAdService ads(settings(HouseAdService::Mode::House));
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    // 119 frames are about 1.98 s, just short of the cool-down; two more make about 2.02 s, just
    // past it.
    step(119, frame);
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    step(2, frame);
    ASSERT_TRUE(ads.isReady("rewardedVideo"));
    ads.show("rewardedVideo", record());
    EXPECT_TRUE(ads.showing());
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    // A second show while one is up fails, in a later frame; the first goes on.
    ads.show("rewardedVideo", record());
    step();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_TRUE(ads.showing());
}

TEST_F(HouseAdServiceTest, WatchingToTheEndFinishesOnceInALaterFrame) {
    HouseAdService ads(settings(HouseAdService::Mode::House));
    // The cool-down in frames, 120, plus two to spare so that rounding can't leave it unfinished.
    step(2.0f / frame + 2, frame);
    ads.show("rewardedVideo", record());
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(countdown(), "Reward in 3 s");
    // The overlay breaks the tip into lines between words, so the text read back has line breaks
    // where the card has spaces.
    EXPECT_EQ(tip(), "Tap just before a jaw\nbites: it snaps shut\nwhere your cat is.");
    // 70 frames are about 1.17 s, leaving 1.83 s. The countdown rounds up and shows 2.
    step(70, frame);
    EXPECT_EQ(countdown(), "Reward in 2 s");
    EXPECT_TRUE(results.empty());
    // Some 110 frames of the countdown are left, so the limit of 200 is reached only if the advert
    // fails to end.
    const bool ended = stepUntil([&] { return !results.empty(); }, 200);
    ASSERT_TRUE(ended);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_EQ(overlay(), nullptr);
    // Five seconds more: long enough for a second result to turn up if there were one, and for the
    // cool-down to pass again.
    step(300, frame);
    EXPECT_EQ(results.size(), 1u) << "one result per advert";
    // Ready again after the cool-down, with the next card.
    EXPECT_TRUE(ads.isReady("rewardedVideo"));
    ads.show("rewardedVideo", record());
    EXPECT_EQ(tip(), "Second tip");
}

TEST_F(HouseAdServiceTest, ClosingEarlyOrLeavingTheSceneSkipsOnce) {
    enum class Way { closeButton, escape, padEast, sceneLoad };
    for (Way way : {Way::closeButton, Way::escape, Way::padEast, Way::sceneLoad}) {
        SCOPED_TRACE(static_cast<int>(way));
        results.clear();
        // Each way gets a new service, so no cool-down or result carries over from the pass
        // before.
        HouseAdService ads(settings(HouseAdService::Mode::House));
        step(2.0f / frame + 2, frame);
        ads.show("rewardedVideo", record());
        // Ten frames are about 0.17 s, far from the end of the countdown, so what follows is an
        // early close.
        step(10, frame);
        if (way == Way::closeButton) {
            const Vector2 at =
                engine().scene().find("Advert Close Button")->getComponent<RectTransform>()->screenRect().centre();
            // The press and the release fall in separate frames, as a real tap on the button
            // would.
            touchDown(at.x, at.y);
            step();
            touchUp(at.x, at.y);
        } else if (way == Way::escape) {
            pressKey(Key::Escape);
        } else if (way == Way::padEast) {
            pressKey(Key::PadEast);
        } else {
            SceneManager::loadScene("Empty");
        }
        step();
        EXPECT_TRUE(results.empty()) << "the result comes in a later frame";
        // 400 frames are over 6 s, twice the countdown. Had it kept running behind the closed
        // overlay, a Finished would now stand beside the Skipped.
        step(400, frame);
        EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
        EXPECT_EQ(overlay(), nullptr);
        EXPECT_FALSE(ads.showing());
    }
}

TEST_F(HouseAdServiceTest, TheOverlayTakesEveryTouch) {
    HouseAdService ads(settings(HouseAdService::Mode::House));
    SceneObject& canvas = SceneObject::create("Scene UI");
    canvas.addComponent<Canvas>();
    SceneObject& under = SceneObject::create("Under", &canvas);
    RectTransform& rect = under.addComponent<RectTransform>();
    // Anchors at both corners with no extra size stretch the button over the whole canvas, so any
    // point on the screen hits it until the advert covers it.
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    Button& button = under.addComponent<Button>();
    step(2.0f / frame + 2, frame);
    ASSERT_EQ(engine().ui().buttonAt({100.0f, 100.0f}), &button);
    ads.show("rewardedVideo", record());
    // Null means the touch is swallowed: it reaches neither the scene's button nor one of the
    // overlay's own at that point.
    EXPECT_EQ(engine().ui().buttonAt({100.0f, 100.0f}), nullptr);
}

TEST_F(HouseAdServiceTest, ForcedModesAnswerAtOnceInTheNextFrame) {
    const struct {
        HouseAdService::Mode mode;
        bool ready;
        ShowResult result;
    } cases[] = {{HouseAdService::Mode::Ready, true, ShowResult::Finished},
                 {HouseAdService::Mode::Skip, true, ShowResult::Skipped},
                 {HouseAdService::Mode::Fail, true, ShowResult::Failed},
                 {HouseAdService::Mode::Never, false, ShowResult::Failed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(HouseAdService::modeName(c.mode));
        results.clear();
        HouseAdService ads(settings(c.mode));
        // Asked without a step first: the cool-down does not hold back the forced modes.
        EXPECT_EQ(ads.isReady("rewardedVideo"), c.ready);
        ads.show("rewardedVideo", record());
        EXPECT_EQ(overlay(), nullptr);
        EXPECT_TRUE(results.empty());
        step();
        EXPECT_EQ(results, std::vector<ShowResult>{c.result});
        step(5);
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(HouseAdServiceTest, ModesByName) {
    // Each name must survive the trip to a mode and back; an unknown name gives no mode, not a
    // default.
    for (const char* name : {"house", "ready", "never", "skip", "fail"}) {
        const auto mode = HouseAdService::parseMode(name);
        ASSERT_TRUE(mode) << name;
        EXPECT_STREQ(HouseAdService::modeName(*mode), name);
    }
    EXPECT_FALSE(HouseAdService::parseMode("sometimes"));
}

} // namespace
} // namespace jp
