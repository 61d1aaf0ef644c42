/*
 * Checks how an animator plays clips on the objects below it: posing them from keyed tracks,
 * firing timed events, and moving between states by trigger, exit time or a direct play(). The
 * tests build clips, add them as states, step frames of a quarter second and compare poses, the
 * current state and the recorded events. The order in that record shows when events fire relative
 * to a change of state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/base/ColourTarget.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/engine/Template.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

// Stands in for a sprite renderer, image or text: anything an animator colours.
class Tint : public Component, public ColourTarget {
public:
    Colour colour() const override { return colour_; }
    void setColour(Colour colour) override { colour_ = colour; }

private:
    Colour colour_ = Colour::white();
};

constexpr float frame = 0.25f; // exact in binary, so times add up exactly

class AnimatorTest : public ::testing::Test, public test::SceneFixture {
protected:
    // The animator sits on "ui", so track paths in the clips start from there. `root` must be
    // declared before `animator`: members are initialised in declaration order, and the second is
    // made from the first.
    AnimatorTest() : root(object("ui")), animator(root.addComponent<Animator>()) {}

    std::shared_ptr<AnimationClip> clip(std::string name, float length, bool loop = false) {
        return std::make_shared<AnimationClip>(std::move(name), length, loop);
    }
    // An event that appends `text` to the record.
    std::function<void()> note(std::string text) {
        // The callback keeps a pointer to the fixture and its own copy of the text, so it may run
        // long after note() returns.
        return [this, text] { record.push_back(text); };
    }

    SceneObject& root;
    Animator& animator;
    std::vector<std::string> record;
};

// No play() is called: the first state added is the one that starts.
TEST_F(AnimatorTest, TheDefaultStateStartsWithTheFirstFrameAndPlaysOn) {
    SceneObject& panel = object("panel", &root);
    auto slide = clip("slide", 1.0f);
    slide->keyPosition("panel", {{0.0f, {0, -8, 0}}, {1.0f, {4, 0, 2}}});
    animator.addState("Title", slide);

    // The first frame both enters the state and advances it. At 0.25 s of 1 s, x is 4 * 0.25 = 1,
    // y is -8 + 8 * 0.25 = -6 and z is 0.5.
    step(1, frame);
    EXPECT_EQ(animator.currentStateName(), "Title");
    EXPECT_EQ(panel.transform().localPosition(), Vector3(1, -6, 0.5f));
    step(2, frame);
    EXPECT_EQ(panel.transform().localPosition(), Vector3(3, -2, 1.5f));
    // The playhead would now be at 1.75 s, past the clip's end, so the last key's values stay.
    step(4, frame);
    EXPECT_EQ(panel.transform().localPosition(), Vector3(4, 0, 2)); // held at the end
}

TEST_F(AnimatorTest, AnAnimatorBuiltByATemplateIsPosedBeforeItsFirstFrame) {
    Template popover = [this](SceneObject* parent) -> SceneObject& {
        SceneObject& made = SceneObject::create("popover", parent);
        SceneObject::create("card", &made);
        auto appear = clip("appear", 1.0f);
        appear->keyScale("card", {{0.0f, {0, 0, 1}}, {1.0f, {1, 1, 1}}}).addEvent(0.0f, note("appear"));
        made.addComponent<Animator>().addState("Appear", appear);
        return made;
    };
    SceneObject* made = instantiate(popover, {0, 0, 0});
    ASSERT_NE(made, nullptr);
    // No frame has run yet, but the pose and the event at time zero are already applied. Otherwise
    // the card would show at full size until the first frame.
    EXPECT_EQ(made->findChild("card")->transform().localScale(), Vector3(0, 0, 1));
    EXPECT_EQ(record, (std::vector<std::string>{"appear"}));
    step(1, frame); // start() does not enter it again
    EXPECT_EQ(record.size(), 1u);
    EXPECT_EQ(made->findChild("card")->transform().localScale(), Vector3(0.25f, 0.25f, 1));
}

TEST_F(AnimatorTest, TracksReachNestedObjectsAndTheAnimatorsOwn) {
    SceneObject& badge = object("badge", &object("panel", &root));
    Tint& tint = badge.addComponent<Tint>();
    SceneObject& popover = object("popover", &root);
    // The popover starts inactive, and the track must still find it, or a clip could never switch
    // an object on.
    popover.setActive(false);
    auto show = clip("show", 1.0f);
    // An empty path means the animator's own object, and a slash leads to a child of a child.
    // Scale and colour blend between keys, while the active flag holds its last key's value until
    // the next.
    show->keyScale("", {{0.0f, {1, 1, 1}}, {1.0f, {3, 5, 1}}})
        .keyColour("panel/badge", {{0.0f, Colour::clear()}, {1.0f, Colour(1, 0.5f, 0, 1)}})
        .keyActive("popover", {{0.0f, false}, {0.5f, true}, {0.75f, false}});
    animator.addState("Show", show);

    struct Expect {
        // Frames counted from the start of the test, not from the row before.
        int frames;
        Vector3 scale;
        Colour colour;
        bool popoverActive;
    };
    const std::vector<Expect> table = {
        {1, {1.5f, 2, 1}, {0.25f, 0.125f, 0, 0.25f}, false},
        {2, {2, 3, 1}, {0.5f, 0.25f, 0, 0.5f}, true}, // stepped on at its key
        {3, {2.5f, 4, 1}, {0.75f, 0.375f, 0, 0.75f}, false},
    };
    int stepped = 0;
    for (const Expect& e : table) {
        // Steps only the difference to the row before, as the animator plays on between rows.
        step(e.frames - stepped, frame);
        stepped = e.frames;
        SCOPED_TRACE(e.frames);
        EXPECT_EQ(root.transform().localScale(), e.scale);
        EXPECT_EQ(tint.colour(), e.colour);
        EXPECT_EQ(popover.activeSelf(), e.popoverActive);
    }
}

TEST_F(AnimatorTest, EventsFireOncePerPassAndAnEventAtZeroOnEntry) {
    auto idle = clip("idle", 1.0f);
    idle->addEvent(0.0f, note("idle:0")).addEvent(0.5f, note("idle:0.5")).addEvent(1.0f, note("idle:end"));
    animator.addState("Idle", idle);

    step(1, frame); // entered at start, then a quarter second played
    EXPECT_EQ(record, (std::vector<std::string>{"idle:0"}));
    // Seven more frames bring the time to 2 s, twice the clip's length. The clip doesn't loop, so
    // the event at its end fires once and none repeats.
    step(7, frame);
    EXPECT_EQ(record, (std::vector<std::string>{"idle:0", "idle:0.5", "idle:end"}));
}

TEST_F(AnimatorTest, LoopingEventsFireOnEveryLoopEvenWhenAFrameSpansSeveral) {
    auto spin = clip("spin", 1.0f, true);
    spin->addEvent(0.0f, note("0")).addEvent(0.5f, note("half"));
    animator.addState("Spin", spin);

    step(1, frame); // 0.25 s: entry
    // From 0.25 s to 1.5 s the playhead passes 0.5, 1.0 and 1.5. An event exactly where a frame
    // ends belongs to that frame.
    step(5, frame); // 1.5 s: half, loop, half
    EXPECT_EQ(record, (std::vector<std::string>{"0", "half", "0", "half"}));
    record.clear();
    // From 1.5 s to 3.5 s it passes 2.0, 2.5, 3.0 and 3.5. The event at 1.5 has already fired and
    // isn't given again, though this frame starts there.
    step(1, 2.0f); // 3.5 s: two more loops in one long frame
    EXPECT_EQ(record, (std::vector<std::string>{"0", "half", "0", "half"}));
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionConsumesIt) {
    animator.addState("Title", clip("title", 1.0f));
    animator.addState("Game", clip("game", 1.0f));
    animator.addState("GameOver", clip("gameOver", 1.0f));
    animator.addTransition("Game", "GameOver", "showGameOver");
    animator.addTransition("Title", "Game", "showGame");
    step(1, frame);

    // No transition from Title uses it: it waits.
    animator.setTrigger("showGameOver");
    step(3, frame);
    EXPECT_EQ(animator.currentStateName(), "Title");
    EXPECT_TRUE(animator.isTriggerSet("showGameOver"));

    // Both triggers are now set, yet one frame takes one transition: Title to Game first, and Game
    // to GameOver in the frame after, by the trigger that was waiting.
    animator.setTrigger("showGame");
    step(1, frame);
    EXPECT_EQ(animator.currentStateName(), "Game");
    EXPECT_FALSE(animator.isTriggerSet("showGame"));
    step(1, frame);
    EXPECT_EQ(animator.currentStateName(), "GameOver");
    EXPECT_FALSE(animator.isTriggerSet("showGameOver"));
}

TEST_F(AnimatorTest, AResetTriggerIsNeverTaken) {
    animator.addState("Title", clip("title", 1.0f));
    animator.addState("Game", clip("game", 1.0f));
    animator.addTransition("Title", "Game", "showGame");
    step(1, frame);
    animator.setTrigger("showGame");
    // Transitions are looked at during a frame, not in setTrigger(), so a reset before the next
    // step leaves nothing to take.
    animator.resetTrigger("showGame");
    step(2, frame);
    EXPECT_TRUE(animator.isInState("Title"));
}

TEST_F(AnimatorTest, ExitTimeSwitchesAtTheEndOfTheClipAfterItsLastFrame) {
    SceneObject& panel = object("panel", &root);
    auto intro = clip("intro", 0.5f);
    intro->keyPosition("panel", {{0.0f, {0, 0, 0}}, {0.5f, {10, 0, 0}}}).addEvent(0.5f, note("intro:end"));
    auto rest = clip("rest", 1.0f);
    rest->addEvent(0.0f, note("rest:0"));
    animator.addState("Intro", intro);
    animator.addState("Rest", rest);
    // An empty trigger name leaves the exit time as the only condition. It is a fraction of the
    // clip, so 1.0 here means 0.5 s, reached on the second frame.
    animator.addTransition("Intro", "Rest", "", 1.0f);

    step(1, frame);
    EXPECT_TRUE(animator.isInState("Intro"));
    step(1, frame);
    EXPECT_TRUE(animator.isInState("Rest"));
    // The old clip's last pose is applied before the switch. "rest" has no track for the panel, so
    // the panel stays at 10 instead of stopping short at 5.
    EXPECT_EQ(panel.transform().localPosition(), Vector3(10, 0, 0));
    // The end event of the old clip comes before the entry event of the new one, both in the same
    // frame.
    EXPECT_EQ(record, (std::vector<std::string>{"intro:end", "rest:0"}));
}

TEST_F(AnimatorTest, ExitTimeAndTriggerMustBothHold) {
    animator.addState("Padlock", clip("padlock", 0.75f));
    animator.addState("Open", clip("open", 0.5f));
    animator.addTransition("Padlock", "Open", "unlock", 1.0f);
    step(1, frame);
    animator.setTrigger("unlock");
    // The time is 0.5 s of 0.75 s. The trigger isn't used up by a transition whose exit time
    // hasn't come, so the next frame can still take it.
    step(1, frame); // trigger set, the clip not over
    EXPECT_TRUE(animator.isInState("Padlock"));
    step(1, frame);
    EXPECT_TRUE(animator.isInState("Open"));
    EXPECT_FALSE(animator.isTriggerSet("unlock"));
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveWhateverIsCurrentAndCanRestart) {
    auto hit = clip("hit", 1.0f);
    hit->addEvent(0.0f, note("hit"));
    animator.addState("Fly", clip("fly", 1.0f, true));
    animator.addState("Hit", hit);
    animator.addAnyStateTransition("Hit", "gameOver");
    step(1, frame);

    animator.setTrigger("gameOver");
    step(1, frame);
    EXPECT_TRUE(animator.isInState("Hit"));
    step(1, frame);
    // The animator is in Hit already; an any-state transition may lead to the state it leaves,
    // which starts that state again.
    animator.setTrigger("gameOver");
    step(1, frame);
    EXPECT_TRUE(animator.isInState("Hit"));
    // Transitions are taken after the playhead has advanced, so the new state stands at zero at
    // the end of this frame. A restart that didn't happen would show 0.5 here, and the record
    // would hold one "hit".
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.0f);
    EXPECT_EQ(record, (std::vector<std::string>{"hit", "hit"}));
}

TEST_F(AnimatorTest, PlayJumpsAtOnceEvenBeforeStart) {
    SceneObject& cat = object("cat", &root);
    auto fall = clip("fall", 1.0f);
    fall->keyPosition("cat", {{0.0f, {0, 5, 0}}, {1.0f, {0, 0, 0}}}).addEvent(0.0f, note("fall"));
    animator.addState("Fly", clip("fly", 1.0f));
    animator.addState("Fall", fall);

    animator.play("Fall");
    EXPECT_TRUE(animator.isInState("Fall"));
    // play() poses the objects and fires the event at zero inside the call, with no frame stepped.
    EXPECT_EQ(cat.transform().localPosition(), Vector3(0, 5, 0));
    EXPECT_EQ(record, (std::vector<std::string>{"fall"}));
    step(1, frame); // start() keeps the state play() chose
    // Fly was added first and would be the default, so this also shows that starting doesn't put
    // the default in place of an earlier choice.
    EXPECT_TRUE(animator.isInState("Fall"));
    EXPECT_EQ(record.size(), 1u);
}

TEST_F(AnimatorTest, AnEventThatSwitchesStateEndsTheOldClipsEvents) {
    auto a = clip("a", 1.0f);
    // Two events share the time 0.25. The first calls play() in the middle of firing, so the
    // second belongs to a state already left and must be dropped, while B's own entry event fires
    // at once.
    a->addEvent(0.25f, [this] {
          record.push_back("a:switch");
          animator.play("B");
      })
        .addEvent(0.25f, note("a:after"));
    auto b = clip("b", 1.0f);
    b->addEvent(0.0f, note("b:0"));
    animator.addState("A", a);
    animator.addState("B", b);
    step(2, frame);
    EXPECT_EQ(record, (std::vector<std::string>{"a:switch", "b:0"}));
    EXPECT_TRUE(animator.isInState("B"));
}

TEST_F(AnimatorTest, AStateGivenAnotherClipPlaysItOnFromWhereItWas) {
    SceneObject& panel = object("panel", &root);
    auto slide = clip("slide", 4.0f);
    slide->keyPosition("panel", {{0.0f, {0, 0, 0}}, {4.0f, {4, 0, 0}}});
    auto still = clip("still", 4.0f);
    // A single key holds its value for the whole clip, so the panel's place tells which clip is
    // playing.
    still->keyPosition("panel", {{0.0f, {2, 2, 0}}});
    still->addEvent(3.0f, note("still at 3"));
    animator.addState("Show", slide);
    animator.addState("Other", clip("other", 1.0f));
    animator.addTransition("Show", "Other", "leave");
    step(1, frame * 4); // one second in
    EXPECT_EQ(panel.transform().localPosition(), Vector3(1, 0, 0));
    animator.setStateClip("Show", still);
    step(1, frame * 4);
    EXPECT_EQ(animator.currentStateName(), "Show");
    EXPECT_EQ(panel.transform().localPosition(), Vector3(2, 2, 0));
    // The playhead goes from 2 s to 3 s and meets the event. Had the new clip begun at zero when
    // it was set, it would be at 2 s now and the record empty.
    step(1, frame * 4);
    EXPECT_EQ(record, std::vector<std::string>{"still at 3"}) << "the playhead went on from 1 s";
    // Its transitions stay, and a state not current takes its new clip on entry.
    animator.setTrigger("leave");
    step(1, frame);
    EXPECT_EQ(animator.currentStateName(), "Other");
    animator.setStateClip("Show", slide);
    // Entering the state again starts at zero, unlike the exchange above: the panel is at the
    // first key of `slide`.
    animator.play("Show");
    EXPECT_EQ(panel.transform().localPosition(), Vector3(0, 0, 0));
}

TEST_F(AnimatorTest, SpeedsScaleThePlayhead) {
    SceneObject& coin = object("coin", &root);
    auto spin = clip("spin", 4.0f);
    spin->keyPosition("coin", {{0.0f, {0, 0, 0}}, {4.0f, {4, 0, 0}}});
    animator.addState("Spin", spin, 2.0f);
    animator.setSpeed(1.5f);
    step(1, frame);
    // The state's speed and the animator's multiply: 0.25 s * 2 * 1.5 = 0.75 s, and the coin moves
    // one unit a second.
    EXPECT_EQ(coin.transform().localPosition(), Vector3(0.75f, 0, 0));
    animator.setSpeed(-1.0f);
    // A negative speed becomes zero, so the playhead can stop but not run backwards.
    EXPECT_EQ(animator.speed(), 0.0f);
}

TEST_F(AnimatorTest, AMissingTrackTargetWarnsOncePerClipAndTheOtherTracksPlay) {
    SceneObject& panel = object("panel", &root);
    object("plain", &root);
    auto show = clip("show", 1.0f);
    // Three of the four tracks can't play: two name objects that don't exist, and "plain" has
    // nothing to colour. Only the first problem is logged, and the panel's track plays regardless.
    show->keyPosition("gone", {{0.0f, {1, 1, 0}}})
        .keyScale("panel/gone", {{0.0f, {2, 2, 2}}})
        .keyColour("plain", {{0.0f, Colour::black()}})
        .keyPosition("panel", {{0.0f, {0, 0, 0}}, {1.0f, {8, 0, 0}}});
    animator.addState("Show", show);
    animator.addState("Hide", clip("hide", 1.0f));

    step(1, frame);
    animator.play("Hide");
    // Entering the clip a second time must not log the warning again.
    animator.play("Show");
    step(1, frame);
    EXPECT_EQ(log().count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log().has(LogLevel::Warning,
                          "Animator on 'ui': clip 'show' has no object 'gone' to animate; its tracks are skipped"));
    // Show began again at zero with play(), so one frame gives 8 * 0.25 = 2.
    EXPECT_EQ(panel.transform().localPosition(), Vector3(2, 0, 0));
}

TEST_F(AnimatorTest, AColourTrackOnAnObjectWithNothingToColourIsWarnedAbout) {
    object("plain", &root);
    auto flash = clip("flash", 1.0f);
    flash->keyColour("plain", {{0.0f, Colour::black()}});
    animator.addState("Flash", flash);
    step(1, frame);
    // The object exists here, so the message names the missing colour target instead of a missing
    // object.
    EXPECT_TRUE(log().has(LogLevel::Warning, "Animator on 'ui': clip 'flash' keys the colour of 'plain', which has "
                                             "nothing to colour; the track is skipped"));
}

TEST_F(AnimatorTest, UnknownStatesAndTriggersAreWarnedAboutAndChangeNothing) {
    animator.addState("Title", clip("title", 1.0f));
    step(1, frame);
    animator.play("Tilte");
    // No transition has been added, so the animator knows no trigger at all; a misspelt name is
    // logged rather than kept waiting.
    animator.setTrigger("toTilte");
    EXPECT_TRUE(animator.isInState("Title"));
    EXPECT_TRUE(log().has(LogLevel::Warning, "Animator on 'ui': no state named 'Tilte'"));
    EXPECT_TRUE(log().has(LogLevel::Warning, "Animator on 'ui': no trigger named 'toTilte'"));
}

TEST_F(AnimatorTest, ATargetDestroyedMidClipIsSkipped) {
    SceneObject& panel = object("panel", &root);
    auto slide = clip("slide", 1.0f);
    slide->keyPosition("panel", {{0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}});
    animator.addState("Slide", slide);
    step(1, frame);
    // The animator found the panel before this, so the remaining frames must cope with a target
    // that has gone. The state plays on, and no warning is logged, unlike for a path that never
    // matched.
    panel.destroy();
    step(2, frame);
    EXPECT_EQ(animator.currentStateName(), "Slide");
    EXPECT_EQ(log().count(LogLevel::Warning), 0u);
}

} // namespace
} // namespace jp
