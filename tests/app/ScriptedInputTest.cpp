/*
 * Drives ScriptedInput through real engine frames and reads the resulting touches and keys back
 * from Input. Most tests parse a short script, hand it over, then feed and step one frame at a
 * time, so that an event can be checked in the very frame where it shows. The recording tests go
 * the other way: InputRecorder writes what Input saw to a file, ReplayFile reads it back, and the
 * events are compared as text. When recording, the step comes first, then writeFrame() with the
 * number of the frame just stepped, and the recorder is closed before the file is read.
 */
#include "app/ScriptedInput.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "app/InputRecorder.h"
#include "app/ReplayFile.h"
#include "platform/input/Input.h"
#include "support/ReplayText.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

constexpr int width = 540;
constexpr int height = 960;

class ScriptedInputTest : public test::SceneFixture, public ::testing::Test {
protected:
    ScriptedInputTest() { engine().setScreenSize(width, height); }

    // The parsed text is kept in texts_ because the script handed out belongs to it, and
    // ScriptedInput is only given the script's address. A parse error fails the test without
    // stopping it.
    ReplayScript& script(const std::string& text) {
        std::vector<std::string> errors;
        test::ReplayText& s = texts_.emplace_back(text, "s", errors);
        EXPECT_TRUE(errors.empty());
        return s.script();
    }
    // Feeds and runs the next frame.
    void frame() {
        // frameCount() counts the frames already run, so the one about to run is one more: the
        // first call feeds frame 1, where "1 tap" belongs.
        const int next = static_cast<int>(engine().frameCount()) + 1;
        // Fed before the step, since the step is what makes the queued events the touches and keys
        // of the frame.
        scripted_.feed(next, engine().input(), width, height);
        step();
    }
    const Input& input() { return engine().input(); }
    // The script written back, a line an event.
    static std::string lines(const std::vector<ScriptEvent>& events) {
        std::string out;
        for (const ScriptEvent& e : events) {
            ReplayScript::appendLine(e, out);
            out += '\n';
        }
        return out;
    }

    // A list, because adding to it leaves the earlier elements where they are: a script handed out
    // stays valid when a second text is parsed.
    std::list<test::ReplayText> texts_;
    ScriptedInput scripted_;
};

TEST_F(ScriptedInputTest, ATapBeginsInItsFrameAtTheCentreAndEndsInTheNext) {
    ReplayScript& s = script("2 tap\n");
    scripted_.setScript(&s);
    frame();
    EXPECT_EQ(input().touchCountNow(), 0);
    frame();
    ASSERT_EQ(input().touchCountNow(), 1);
    EXPECT_EQ(input().touchNow(0).phase, TouchPhase::Began);
    // A tap written without a position lands in the middle of the screen: 540 / 2 = 270 and 960 /
    // 2 = 480.
    EXPECT_EQ(input().touchNow(0).position, Vector2(270.0f, 480.0f));
    frame();
    ASSERT_EQ(input().touchCountNow(), 1);
    EXPECT_EQ(input().touchNow(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(input().touchCountNow(), 0);
    EXPECT_TRUE(scripted_.finished());
}

TEST_F(ScriptedInputTest, AKeyGoesDownInItsFrameAndUpInTheNext) {
    ReplayScript& s = script("1 key space\n1 tap 10 20\n");
    scripted_.setScript(&s);
    frame();
    EXPECT_TRUE(input().keyDownNow(Key::Space));
    ASSERT_EQ(input().touchCountNow(), 1);
    EXPECT_EQ(input().touchNow(0).position, Vector2(10.0f, 20.0f));
    frame();
    // The frame that reports the release already counts the key as not held.
    EXPECT_FALSE(input().keyDownNow(Key::Space));
    EXPECT_TRUE(input().keyUpNow(Key::Space));
    EXPECT_FALSE(input().keyHeldNow(Key::Space));
}

TEST_F(ScriptedInputTest, TapsInNeighbouringFramesAreTwoFingersAsWhenRecorded) {
    ReplayScript& s = script("1 tap\n2 tap\n4 tap\n");
    scripted_.setScript(&s);
    frame();
    frame();
    // The first finger is coming up while the second goes down: no one-finger tap.
    ASSERT_EQ(input().touchCountNow(), 2);
    EXPECT_NE(input().touchNow(0).fingerId, input().touchNow(1).fingerId);
    frame();
    frame();
    // Frame 4: the finger of frame 2 came up in frame 3, so the new tap is alone.
    ASSERT_EQ(input().touchCountNow(), 1);
    EXPECT_EQ(input().touchNow(0).phase, TouchPhase::Began);
}

TEST_F(ScriptedInputTest, ADragGoesDownInItsFrameMovesAlongItsLineAndComesUpNFramesLater) {
    ReplayScript& s = script("2 drag 400 500 100 200 3\n3 tap\n");
    scripted_.setScript(&s);
    frame();
    EXPECT_EQ(input().touchCountNow(), 0);
    struct Seen {
        TouchPhase phase;
        Vector2 at;
    };
    // A length of 3 puts the ends in frames 2 and 5 and cuts the line into three equal parts: x
    // goes 400, 300, 200, 100 and y 500, 400, 300, 200.
    const std::vector<Seen> expected = {{TouchPhase::Began, {400.0f, 500.0f}},
                                        {TouchPhase::Moved, {300.0f, 400.0f}},
                                        {TouchPhase::Moved, {200.0f, 300.0f}},
                                        {TouchPhase::Ended, {100.0f, 200.0f}}};
    int finger = -1;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        frame();
        // The tap of frame 3 is a finger of its own, down beside the drag's.
        ASSERT_EQ(input().touchCountNow(), i == 1 || i == 2 ? 2 : 1);
        // The drag went down first, so it stays touch 0 while the tap comes and goes at i = 1
        // (frame 3) and i = 2 (frame 4).
        const Touch& drag = input().touchNow(0);
        if (finger < 0) finger = drag.fingerId;
        EXPECT_EQ(drag.fingerId, finger);
        EXPECT_EQ(drag.phase, expected[i].phase);
        EXPECT_NEAR(drag.position.x, expected[i].at.x, 1e-3f);
        EXPECT_NEAR(drag.position.y, expected[i].at.y, 1e-3f);
        if (input().touchCountNow() == 2) {
            EXPECT_NE(input().touchNow(1).fingerId, finger);
        }
    }
    frame();
    EXPECT_EQ(input().touchCountNow(), 0);
}

TEST_F(ScriptedInputTest, PressedEventsJoinTheScriptsInTheFrameFedNext) {
    ReplayScript& s = script("1 key a\n");
    scripted_.setScript(&s);
    ScriptEvent enter;
    enter.type = ScriptEvent::Type::Key;
    enter.key = Key::Return;
    // The event carries no frame number of its own: it goes out with the next feed, here frame 1,
    // beside the script's key.
    scripted_.press(enter);
    frame();
    EXPECT_TRUE(input().keyDownNow(Key::A));
    EXPECT_TRUE(input().keyDownNow(Key::Return));
    frame();
    EXPECT_FALSE(input().keyDownNow(Key::Return));
}

TEST_F(ScriptedInputTest, TheRecordingOfAFedScriptIsTheScript) {
    // A key pressed while a drag is under way comes after the drag, as the file holds it;
    // in one frame, touches come before keys.
    const std::string text = "3 tap\n3 key space\n5 tap 12.5 900\n6 tap\n6 drag 100 100 300 150 4\n7 key a\n"
                             "9 drag 5 5 50 5 2\n9 key return\n";
    ReplayScript& s = script(text);
    scripted_.setScript(&s);
    test::TempFolder folder;
    InputRecorder recorder;
    ASSERT_TRUE(recorder.open(folder.path() / "r.txt"));
    // Enough frames for everything to come up again: the last drag starts in frame 9 and ends in 9
    // + 2 = 11.
    for (int i = 0; i < 14; ++i) {
        frame();
        recorder.writeFrame(static_cast<int>(engine().frameCount()), input(), width, height);
    }
    ASSERT_TRUE(recorder.close());

    std::vector<std::string> errors;
    ReplayFile file;
    file.open(folder.path() / "r.txt", errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_NE(file.script(), nullptr);
    const std::vector<ScriptEvent> recorded = test::ReplayText::readEvents(*file.script());
    EXPECT_EQ(lines(recorded), text);
    EXPECT_EQ(recorded, test::ReplayText(text, "s", errors).events());
}

} // namespace
} // namespace jp

namespace jp {
namespace {

// What a player's finger does, as the recording writes it.
TEST_F(ScriptedInputTest, ALiveDragIsRecordedFromWhereItWentDownToWhereItCameUp) {
    test::TempFolder folder;
    InputRecorder recorder;
    ASSERT_TRUE(recorder.open(folder.path() / "r.txt"));
    // Touches and keys sent before a call show in the frame that call steps, and are written under
    // that frame's number.
    const auto recordFrame = [&] {
        step();
        recorder.writeFrame(static_cast<int>(engine().frameCount()), input(), width, height);
    };
    recordFrame();
    touchDown(400.0f, 500.0f); // frame 2
    recordFrame();
    touchMove(350.0f, 480.0f);
    recordFrame();
    keyDown(Key::Space); // frame 4, while the finger is down
    touchMove(300.0f, 470.0f);
    recordFrame();
    keyUp(Key::Space);
    // Down in frame 2 and up in frame 5 gives a length of 3. The moves in between leave no trace
    // in the recorded line, which holds the two ends.
    touchUp(120.0f, 460.0f); // frame 5
    recordFrame();
    touchDown(10.0f, 20.0f); // frame 6: held still, then lifted where it went down
    recordFrame();
    recordFrame();
    // This is frame 8. The finger never left its place, so it is written as a tap, and how long it
    // was held is not kept.
    touchUp(10.0f, 20.0f);
    recordFrame();
    touchDown(30.0f, 40.0f); // frame 9: still down, and moved, when the session ends
    recordFrame();
    touchMove(60.0f, 40.0f);
    recordFrame();
    // A finger still down is written too, as lifted at its last place: down in frame 9, last seen
    // in frame 10, its length of 2 ends it in frame 11, just after the session.
    ASSERT_TRUE(recorder.close());

    std::vector<std::string> errors;
    ReplayFile file;
    file.open(folder.path() / "r.txt", errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_NE(file.script(), nullptr);
    const std::vector<ScriptEvent> recorded = test::ReplayText::readEvents(*file.script());
    // The lines are ordered by the frame an event began in: the drag of frame 2 stands before the
    // key of frame 4, though it ended only in frame 5.
    EXPECT_EQ(lines(recorded), "2 drag 400 500 120 460 3\n4 key space\n6 tap 10 20\n9 drag 30 40 60 40 2\n");
}

} // namespace
} // namespace jp
