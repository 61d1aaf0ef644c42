/*
 * Drives a real engine frame by frame from short text scripts and checks the touches and keys its
 * input then reports. A script is parsed, handed to the ScriptedInput by pointer, and fed just
 * before each engine step, so events show in the frame whose number they carry. Presses last one
 * frame and are released by the feed of the next. The last test closes the circle by recording a
 * fed script and loading it back.
 */
#include "app/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputRecorder.h"
#include "platform/Input.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

constexpr int width = 540;
constexpr int height = 960;

class ScriptedInputTest : public test::SceneFixture, public ::testing::Test {
protected:
    // The size is set before any frame runs; a tap without coordinates lands in its middle, at
    // 270, 480.
    ScriptedInputTest() { engine().setScreenSize(width, height); }

    // A parse error fails the test but still returns a script. The caller must keep the result in
    // a local, as setScript takes only its address.
    ReplayScript script(const std::string& text) {
        std::vector<std::string> errors;
        ReplayScript s = ReplayScript::parse(text, "s", errors);
        EXPECT_TRUE(errors.empty());
        return s;
    }
    // Feeds and runs the next frame.
    void frame() {
        // The engine counts a frame when it steps, so the frame about to run is one more than the
        // count. Feeding has to come before the step, or the events would show a frame late.
        const int next = static_cast<int>(engine().frameCount()) + 1;
        scripted_.feed(next, engine().input(), width, height);
        step();
    }
    const Input& input() { return engine().input(); }

    ScriptedInput scripted_;
};

TEST_F(ScriptedInputTest, ATapBeginsInItsFrameAtTheCentreAndEndsInTheNext) {
    const ReplayScript s = script("2 tap\n");
    scripted_.setScript(&s);
    frame();
    EXPECT_EQ(input().touchCountNow(), 0);
    frame();
    ASSERT_EQ(input().touchCountNow(), 1);
    EXPECT_EQ(input().touchNow(0).phase, TouchPhase::Began);
    EXPECT_EQ(input().touchNow(0).position, Vector2(270.0f, 480.0f));
    frame();
    // The finger is still listed in the frame where it ends and is gone in the one after, so a
    // one-frame tap is visible for two frames.
    ASSERT_EQ(input().touchCountNow(), 1);
    EXPECT_EQ(input().touchNow(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(input().touchCountNow(), 0);
    EXPECT_EQ(scripted_.remaining(), 0u);
}

TEST_F(ScriptedInputTest, AKeyGoesDownInItsFrameAndUpInTheNext) {
    const ReplayScript s = script("1 key space\n1 tap 10 20\n");
    scripted_.setScript(&s);
    frame();
    EXPECT_TRUE(input().keyDownNow(Key::Space));
    ASSERT_EQ(input().touchCountNow(), 1);
    EXPECT_EQ(input().touchNow(0).position, Vector2(10.0f, 20.0f));
    frame();
    EXPECT_FALSE(input().keyDownNow(Key::Space));
    EXPECT_TRUE(input().keyUpNow(Key::Space));
    EXPECT_FALSE(input().keyHeldNow(Key::Space));
}

TEST_F(ScriptedInputTest, TapsInNeighbouringFramesAreTwoFingersAsWhenRecorded) {
    const ReplayScript s = script("1 tap\n2 tap\n4 tap\n");
    scripted_.setScript(&s);
    frame();
    frame();
    // The first finger is coming up while the second goes down: no one-finger tap.
    ASSERT_EQ(input().touchCountNow(), 2);
    // The new tap needs another finger id, since the first finger's end is reported in the same
    // frame as the second's beginning.
    EXPECT_NE(input().touchNow(0).fingerId, input().touchNow(1).fingerId);
    frame();
    frame();
    // Frame 3 held only the second finger's end, so the tap of frame 4 stands alone.
    ASSERT_EQ(input().touchCountNow(), 1);
    EXPECT_EQ(input().touchNow(0).phase, TouchPhase::Began);
}

TEST_F(ScriptedInputTest, PressedEventsJoinTheScriptsInTheFrameFedNext) {
    const ReplayScript s = script("1 key a\n");
    scripted_.setScript(&s);
    ScriptEvent enter;
    enter.type = ScriptEvent::Type::Key;
    enter.key = Key::Return;
    // A pressed event carries no frame number of its own here; it goes down with the next feed and
    // comes up with the one after, like a scripted key.
    scripted_.press(enter);
    frame();
    EXPECT_TRUE(input().keyDownNow(Key::A));
    EXPECT_TRUE(input().keyDownNow(Key::Return));
    frame();
    EXPECT_FALSE(input().keyDownNow(Key::Return));
}

TEST_F(ScriptedInputTest, TheRecordingOfAFedScriptIsTheScript) {
    const std::string text = "3 tap\n3 key space\n5 tap 12.5 900\n6 tap\n9 key return\n";
    const ReplayScript s = script(text);
    scripted_.setScript(&s);
    test::TempFolder folder;
    InputRecorder recorder;
    ASSERT_TRUE(recorder.open(folder.path() / "r.txt"));
    // The last event is in frame 9 and its release in frame 10, so twelve frames cover the whole
    // script.
    for (int i = 0; i < 12; ++i) {
        frame();
        // Written after the step, when the frame count equals the number just fed; the recorded
        // events then carry the script's own frame numbers.
        recorder.writeFrame(static_cast<int>(engine().frameCount()), input(), width, height);
    }
    // The recorder is closed before the file is read back, so that all its lines are there.
    ASSERT_TRUE(recorder.close());

    std::vector<std::string> errors;
    const ReplayScript recorded = ReplayScript::load(folder.path() / "r.txt", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(recorded.events(), s.events());
}

} // namespace
} // namespace jp
