/*
 * Checks how replay text becomes a list of events, how bad lines are reported, and how much of the
 * input is read. Most tests hand text to parse or a path to load, then compare the events and the
 * fault messages with exact expected values. Faults are appended to a vector the test owns, so a
 * test that reuses it clears it first or relies on it still being empty. The later tests drive
 * ReplayScript over a stream directly, where check must come before next, and feed ReplayFile from
 * a pipe filled by a second thread.
 */
#include "app/ReplayScript.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "app/ReplayFile.h"
#include "platform/base/FaultText.h"
#include "support/ReplayText.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

// The text's events, read as the game reads a replay: checked whole, its faults added
// to `errors`, then read from the top.
struct Read {
    // Holds its own copy, so the events outlive the replay object that parse or load read them
    // from.
    std::vector<ScriptEvent> list;
    const std::vector<ScriptEvent>& events() const { return list; }
};

// A line at fault adds a message to errors and gives no event, so a test can check the good lines
// and the bad ones from one call.
Read parse(const std::string& text, const std::string& name, std::vector<std::string>& errors) {
    test::ReplayText replay(text, name, errors);
    return {replay.events()};
}

// A file's events, read as the game reads it: checked whole, then from the top.
Read load(const std::filesystem::path& path, std::vector<std::string>& errors) {
    ReplayFile file;
    file.open(path, errors);
    // A file that was refused leaves no script, and the result is then an empty list. Tests of
    // refused files therefore look at errors and not at the events.
    return file.script() ? Read{test::ReplayText::readEvents(*file.script())} : Read{};
}

// Sets the frame alone and leaves the other fields at ScriptEvent's defaults, which stand for a
// tap at the centre. The tests compare whole events, so a changed default shows up here.
ScriptEvent tap(int frame) {
    ScriptEvent e;
    e.frame = frame;
    return e;
}

ScriptEvent tapAt(int frame, float x, float y) {
    ScriptEvent e = tap(frame);
    // A position counts only with atCentre off, and tap leaves it on.
    e.atCentre = false;
    e.position = {x, y};
    return e;
}

ScriptEvent key(int frame, Key k) {
    ScriptEvent e;
    e.frame = frame;
    e.type = ScriptEvent::Type::Key;
    e.key = k;
    return e;
}

ScriptEvent drag(int frame, Vector2 from, Vector2 to, int frames) {
    ScriptEvent e;
    e.frame = frame;
    e.type = ScriptEvent::Type::Drag;
    // Must match what the reader sets for a drag, because the comparison covers this flag as well
    // as the two points.
    e.atCentre = false;
    e.position = from;
    e.end = to;
    e.frames = frames;
    return e;
}

ScriptEvent focusLost(int frame) {
    ScriptEvent e;
    e.frame = frame;
    e.type = ScriptEvent::Type::FocusLost;
    return e;
}

TEST(ReplayScript, ReadsEveryEventFormCommentsAndBlankLines) {
    // Mixes the spacing a script may have: leading blanks, a tab, a CRLF line end, comments after
    // an event, a line of blanks and a last line without a newline. Several events share frames
    // 90, 4000 and 4002, which is allowed as long as frames do not go back.
    const std::string text = "# a session\n"
                             "\n"
                             "1 tap\n"
                             "  3\ttap 100 250.5   # off the centre\n"
                             "3 key space\n"
                             "90 key return\r\n"
                             "90 key r\n"
                             "4000 tap 0 0\n"
                             "   \n"
                             "4000 key escape\n"
                             "4000 drag 700 1000 400.5 990 6\n"
                             "4001 pad south\n"
                             "4002 pad east # back\n"
                             "4002 pad start\n"
                             "4003 focus lost";
    std::vector<std::string> errors;
    const auto script = parse(text, "s.txt", errors);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    const std::vector<ScriptEvent> expected = {
        tap(1), tapAt(3, 100.0f, 250.5f), key(3, Key::Space), key(90, Key::Return),
        key(90, Key::R), tapAt(4000, 0.0f, 0.0f), key(4000, Key::Escape),
        drag(4000, {700.0f, 1000.0f}, {400.5f, 990.0f}, 6),
        key(4001, Key::PadSouth), key(4002, Key::PadEast), key(4002, Key::PadStart), focusLost(4003),
    };
    EXPECT_EQ(script.events(), expected);
}

TEST(ReplayScript, EachMalformedLineSaysFileLineAndWhatIsWrong) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The numbers with eleven digits do not fit an int and get the same message as words that are
    // no number. The long drag has a valid length, but 12 + 2147483640 = 2147483652 is past the
    // largest int, 2147483647, so it is refused for where it ends.
    const std::vector<Case> cases = {
        {"0 tap", "the frame must be a whole number from 1, got '0'"},
        {"-2 tap", "the frame must be a whole number from 1, got '-2'"},
        {"x tap", "the frame must be a whole number from 1, got 'x'"},
        {"1.5 tap", "the frame must be a whole number from 1, got '1.5'"},
        {"99999999999 tap", "the frame must be a whole number from 1, got '99999999999'"},
        {"12", "an event (tap, drag, key, pad, click or focus lost) must follow the frame"},
        {"12 swipe", "unknown event 'swipe' (expected tap, drag, key, pad, click or focus lost)"},
        {"12 tap 100", "a tap takes no position or both X and Y"},
        {"12 tap 100 abc", "a tap's X and Y must be pixel numbers 0 or more, got '100 abc'"},
        {"12 tap -1 5", "a tap's X and Y must be pixel numbers 0 or more, got '-1 5'"},
        {"12 tap nan 5", "a tap's X and Y must be pixel numbers 0 or more, got 'nan 5'"},
        {"12 tap 1 2 3", "unexpected '3' after the event"},
        {"12 key", "a key event needs the key's name"},
        {"12 key shift", "unknown key 'shift'"},
        {"12 key SPACE", "unknown key 'SPACE'"},
        {"12 key a b", "unexpected 'b' after the event"},
        // The pad's buttons are no keys, and the keys no pad buttons.
        {"12 key south", "unknown key 'south'"},
        {"12 pad", "a pad event needs the button's name (south, east or start)"},
        {"12 pad space", "unknown pad button 'space' (expected south, east or start)"},
        {"12 pad north", "unknown pad button 'north' (expected south, east or start)"},
        {"12 pad start now", "unexpected 'now' after the event"},
        {"12 focus", "'focus' must be followed by 'lost', got ''"},
        {"12 focus gained", "'focus' must be followed by 'lost', got 'gained'"},
        {"12 focus lost twice", "unexpected 'twice' after the event"},
        {"12 click", "a click needs the button's name"},
        {"12 click   ", "a click needs the button's name"},
        {"12 drag", "a drag takes X1 Y1 X2 Y2 and its length N in frames"},
        {"12 drag 1 2 3", "a drag takes X1 Y1 X2 Y2 and its length N in frames"},
        {"12 drag 1 2 3 4", "a drag takes X1 Y1 X2 Y2 and its length N in frames"},
        {"12 drag 1 2 x 4 5", "a drag's X1 Y1 X2 Y2 must be pixel numbers 0 or more, got '1 2 x 4'"},
        {"12 drag 1 -2 3 4 5", "a drag's X1 Y1 X2 Y2 must be pixel numbers 0 or more, got '1 -2 3 4'"},
        {"12 drag 1 2 3 4 0", "a drag's length N must be a whole number of frames from 1, got '0'"},
        {"12 drag 1 2 3 4 2.5", "a drag's length N must be a whole number of frames from 1, got '2.5'"},
        {"12 drag 1 2 3 4 99999999999", "a drag's length N must be a whole number of frames from 1, got '99999999999'"},
        {"12 drag 1 2 3 4 2147483640",
         "a drag of 2147483640 frames from frame 12 ends after the last frame a script can name"},
        {"12 drag 1 2 3 4 5 6", "unexpected '6' after the event"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // A good line first, so the fault is on line 3.
        const auto script = parse(std::string("1 tap\n\n") + c.line + "\n", "in.txt", errors);
        // Stops the test here if there is no fault, since the next line reads errors[0]. More than
        // one would mean that a single bad line is reported twice.
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0], std::string("in.txt: 3: ") + c.error) << c.line;
        EXPECT_EQ(script.events().size(), 1u) << c.line;
    }
}

TEST(ReplayScript, FramesNeverGoBackAndAKeyNeedsAFrameToComeUp) {
    std::vector<std::string> errors;
    // A refused line leaves no trace in the checks that follow. Frame 4 is dropped, so the next
    // line is still measured against frame 5. Key a goes down at 5 and is refused at 5 and 6, yet
    // accepted at 7, because the two frames count from the accepted press and not from the refused
    // one at 6. The same rule holds for pad buttons, so south at 10 is too soon after 9.
    const auto script = parse("5 tap\n"
                                                    "4 tap\n"
                                                    "5 key a\n"
                                                    "5 key a\n"
                                                    "6 key a\n"
                                                    "7 key a\n"
                                                    "7 tap\n"
                                                    "8 tap\n"
                                                    "9 pad south\n"
                                                    "10 pad south\n",
                                                    "f", errors);
    const std::vector<std::string> expected = {
        "f: 2: frame 4 comes after frame 5: frames must not go back",
        "f: 4: key a is pressed again before it came up (press it at least two frames apart)",
        "f: 5: key a is pressed again before it came up (press it at least two frames apart)",
        "f: 10: pad south is pressed again before it came up (press it at least two frames apart)",
    };
    EXPECT_EQ(errors, expected);
    // Taps in neighbouring frames are fine: the second is another finger.
    EXPECT_EQ(script.events().size(), 6u);
}

TEST(ReplayScript, EveryFaultOfAFileIsListed) {
    std::vector<std::string> errors;
    // The good line between the two bad ones shows that reading goes on after a fault, and the
    // messages come in line order.
    parse("1 jump\n2 tap\n3 key ?\n", "f", errors);
    EXPECT_EQ(errors, (std::vector<std::string>{"f: 1: unknown event 'jump' (expected tap, drag, key, pad, click or focus lost)",
                                                "f: 3: unknown key '?'"}));
}

// Editors that save "UTF-8 with BOM" put three invisible bytes before the first frame.
TEST(ReplayScript, ALeadingByteOrderMarkIsSkipped) {
    std::vector<std::string> errors;
    const auto script = parse("\xEF\xBB\xBF" "3 tap\n4 nope\n", "f", errors);
    ASSERT_EQ(script.events().size(), 1u);
    EXPECT_EQ(script.events()[0], tap(3));
    EXPECT_EQ(errors, std::vector<std::string>{"f: 2: unknown event 'nope' (expected tap, drag, key, pad, click or focus lost)"});

    // Only at the very start: anywhere else the bytes are a fault like any other.
    errors.clear();
    parse("3 tap\n\xEF\xBB\xBF" "4 tap\n", "f", errors);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves open how the odd bytes are quoted.
    EXPECT_EQ(errors[0].rfind("f: 2: the frame must be", 0), 0u) << errors[0];
}

TEST(ReplayScript, AClickNamesItsButtonWithTheRestOfTheLine) {
    std::vector<std::string> errors;
    // Names contain spaces, so the name runs to the end of the line or to a comment. Blanks around
    // it are dropped and those inside stay, as the second line shows.
    const auto script =
        parse("4 click Play Button\n9\tclick  Cat Select Button   # the title's\n", "f", errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(script.events().size(), 2u);
    EXPECT_EQ(script.events()[0].type, ScriptEvent::Type::Click);
    EXPECT_EQ(script.events()[0].buttonName, "Play Button");
    EXPECT_EQ(script.events()[1].frame, 9);
    EXPECT_EQ(script.events()[1].buttonName, "Cat Select Button");
}

// What a fault quotes is cut short and shows control bytes as escapes, so a damaged
// or hostile script cannot flood or drive the terminal.
TEST(ReplayScript, FaultsQuoteWordsCutShortAndEscaped) {
    // The first line has 2 + 8388608 = 8388610 characters, without its newline. The second has
    // 202, within the limit of 256, so it gets as far as the event's name, which is quoted as 40
    // characters and three dots. The last has 300 + 37 = 337: length is judged before comments and
    // blanks are dropped.
    const struct {
        std::string line;
        std::string error;
    } cases[] = {
        {"1 " + std::string(8 << 20, 'h'), "in.txt: 1: the line is 8388610 characters long; a line holds at most 256"},
        {"1 " + std::string(200, 'h'),
         "in.txt: 1: unknown event '" + std::string(40, 'h') + "...' (expected tap, drag, key, pad, click or focus lost)"},
        {"1 h\x1b[2Jop", "in.txt: 1: unknown event 'h\\x1b[2Jop' (expected tap, drag, key, pad, click or focus lost)"},
        {"1 key \x07", "in.txt: 1: unknown key '\\x07'"},
        {std::string(300, ' ') + "# a long comment is still a long line",
         "in.txt: 1: the line is 337 characters long; a line holds at most 256"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        parse(c.line + "\n", "in.txt", errors);
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
    }
}

TEST(ReplayScript, AFileListsAScreenfulOfFaultsAndCountsTheRest) {
    std::string text = "1 tap\n";
    for (int i = 0; i < 1000; ++i) text += "2 hop\n";
    std::vector<std::string> errors;
    const auto script = parse(text, "f", errors);
    // One entry more than the limit, for the closing line that counts the rest. The indexing below
    // needs this size, so the test stops if it differs.
    ASSERT_EQ(errors.size(), FaultText::faultsPerFile + 1);
    EXPECT_EQ(errors[FaultText::faultsPerFile - 1],
              "f: " + std::to_string(FaultText::faultsPerFile + 1) + ": unknown event 'hop' (expected tap, drag, key, pad, click or focus lost)");
    EXPECT_EQ(errors.back(), "f: " + std::to_string(FaultText::faultsPerFile + 2) + ": " +
                                 std::to_string(1000 - FaultText::faultsPerFile) +
                                 " more faults in this file, not listed");
    EXPECT_EQ(script.events().size(), 1u);
}

TEST(ReplayScript, WrittenLinesReadBackAsTheSameEvents) {
    ScriptEvent click;
    click.frame = 8;
    click.type = ScriptEvent::Type::Click;
    click.buttonName = "Next Button";
    // The values 0.1f and 1919.987f have no exact binary form, so they show whether the written
    // digits are enough to read the same float back.
    const std::vector<ScriptEvent> events = {
        tap(1), tapAt(2, 270.0f, 480.0f), tapAt(3, 0.1f, 1919.987f), key(3, Key::Space), key(7, Key::Z),
        key(8, Key::PadSouth), key(8, Key::PadEast), click, key(9, Key::PadStart), focusLost(9),
        drag(10, {700.0f, 1000.0f}, {0.25f, 1000.0f}, 12),
    };
    std::string text;
    for (const ScriptEvent& e : events) {
        // appendLine adds to the text without ending the line, so the caller writes the newline.
        ReplayScript::appendLine(e, text);
        text += '\n';
    }
    // Numbers are written in short form: 270 without decimals, and 0.1 without the trailing digits
    // of its float value.
    EXPECT_EQ(text.substr(0, text.find("3 key")), "1 tap\n2 tap 270 480\n3 tap 0.1 1919.987\n");
    EXPECT_EQ(text.substr(text.find("8 pad")), "8 pad south\n8 pad east\n8 click Next Button\n9 pad start\n9 focus lost\n"
                                             "10 drag 700 1000 0.25 1000 12\n");
    std::vector<std::string> errors;
    // The full round trip covers the key lines too, which the two text checks above skip.
    EXPECT_EQ(parse(text, "f", errors).events(), events);
    EXPECT_TRUE(errors.empty());
}

TEST(ReplayScript, LoadReadsAFileAndNamesItInFaults) {
    test::TempFolder folder;
    const auto path = folder.path() / "s.txt";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // load opens the file.
    std::ofstream(path) << "1 tap\n2 nope\n";
    std::vector<std::string> errors;
    const auto script = load(path, errors);
    EXPECT_EQ(script.events().size(), 1u);
    EXPECT_EQ(errors, std::vector<std::string>{path.string() + ": 2: unknown event 'nope' (expected tap, drag, key, pad, click or focus lost)"});

    errors.clear();
    load(folder.path() / "missing.txt", errors);
    EXPECT_EQ(errors, std::vector<std::string>{(folder.path() / "missing.txt").string() + ": 0: cannot be read"});

    errors.clear();
    load(folder.path(), errors);
    EXPECT_EQ(errors, std::vector<std::string>{folder.path().string() + ": 0: is a folder, where a file is expected"});

    const auto big = folder.path() / "big.txt";
    // Blank lines are no fault in themselves, so one byte over the limit gives the size message
    // and nothing else.
    std::ofstream(big) << std::string(ReplayScript::maxFileBytes + 1, '\n');
    errors.clear();
    load(big, errors);
    EXPECT_EQ(errors, std::vector<std::string>{big.string() + ": 0: the file is " +
                                               std::to_string(ReplayScript::maxFileBytes + 1) +
                                               " bytes; a replay script holds at most " +
                                               std::to_string(ReplayScript::maxFileBytes)});
}

// A session of days must not take the memory of its file: the script checks the whole
// stream, goes back to its start, and then reads no further than the event it gives.
TEST(ReplayScript, ACheckedScriptPlaysFromItsStartReadingALineAtATime) {
    std::string text = "# a session\n";
    std::vector<std::streamoff> lineEnds;
    for (int f = 1; f <= 2000; ++f) {
        text += std::to_string(f) + (f % 3 == 0 ? " key space\n" : " tap 12 34\n");
        // Notes the offset just after each event's line. The first is 24: 12 bytes for the comment
        // line and 12 for frame 1, newlines included.
        lineEnds.push_back(static_cast<std::streamoff>(text.size()));
    }
    std::istringstream in(text);
    ReplayScript script(in, "f");
    std::vector<std::string> errors;
    script.check(errors);
    EXPECT_TRUE(errors.empty());
    // tellg gives -1 on a failed stream, so 0 also shows that reading to the end during check left
    // no error state behind.
    EXPECT_EQ(static_cast<std::streamoff>(in.tellg()), 0);
    ScriptEvent event;
    std::string fault;
    for (size_t i = 0; i < lineEnds.size(); ++i) {
        ASSERT_EQ(script.next(event, fault), ReplayScript::Read::Event) << i;
        EXPECT_EQ(event.frame, static_cast<int>(i) + 1);
        // Proves there is no reading ahead: after event i the stream stands right behind that
        // event's line. The comment line at the top is passed over on the way to event 0.
        ASSERT_EQ(static_cast<std::streamoff>(in.tellg()), lineEnds[i]) << "read past event " << i;
    }
    EXPECT_EQ(script.next(event, fault), ReplayScript::Read::End);
}

// Blank lines without end, as a device gives them, a block at a time; it counts what
// it gave, and stops at four times a script's size only so that a test cannot hang.
class EndlessLines : public std::streambuf {
public:
    static constexpr size_t blockBytes = 4096;
    // Counts a block when it is handed out, even if the reader uses just part of it.
    size_t given = 0;

protected:
    // The stream calls this when its current block is used up. The same block is offered again
    // from its start, and the first character is returned without being consumed, as a streambuf
    // requires.
    int_type underflow() override {
        if (given >= 4 * ReplayScript::maxFileBytes) return traits_type::eof();
        block_.fill('\n');
        given += block_.size();
        setg(block_.data(), block_.data(), block_.data() + block_.size());
        return traits_type::to_int_type('\n');
    }

private:
    // The stream reads straight from this array through the pointers given to setg, so it has to
    // live as long as the buffer does.
    std::array<char, blockBytes> block_{};
};

// The size is checked while reading too, for a file that has none (a pipe, a device)
// or grew after it was measured: reading stops at the limit, with one fault.
TEST(ReplayScript, AStreamLongerThanAScriptMayBeIsReadToTheLimitAndIsOneFault) {
    EndlessLines lines;
    // The istream keeps a pointer to the buffer and does not own it, so lines is declared first
    // and destroyed last.
    std::istream in(&lines);
    ReplayScript script(in, "f");
    std::vector<std::string> errors;
    script.check(errors);
    EXPECT_EQ(errors, std::vector<std::string>{"f: 0: the file holds more bytes; a replay script holds at most " +
                                               std::to_string(ReplayScript::maxFileBytes)});
    // Allows one block beyond the limit, since the reader must fetch past the limit to learn that
    // there is more, and given grows by whole blocks.
    EXPECT_LE(lines.given, ReplayScript::maxFileBytes + EndlessLines::blockBytes);
}

// A pipe cannot be read twice, yet is checked whole before it plays, as a file is.
TEST(ReplayScript, AReplayFromAPipeIsCheckedAndPlayed) {
    test::TempFolder folder;
    const auto pipe = folder.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const auto feed = [&pipe](const std::string& text) {
        // Opening a pipe for writing waits until a reader opens it, so writing on the test's own
        // thread would hang before load is reached. The text is captured by value because feed's
        // parameter is gone once feed returns, while pipe outlives the thread.
        return std::thread([&pipe, text] { std::ofstream(pipe) << text; });
    };
    std::thread writer = feed("1 tap\n3 key space\n");
    std::vector<std::string> errors;
    const auto script = load(pipe, errors);
    // The thread must be joined before writer is assigned again below, since assigning to a
    // running std::thread ends the program.
    writer.join();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(script.events(), (std::vector<ScriptEvent>{tap(1), key(3, Key::Space)}));

    writer = feed("1 tap\n3 hop\n");
    ReplayFile file;
    // A fault in the text makes open itself fail, before an event is played. The vector is not
    // cleared after the first half, so the comparison below also relies on that half having added
    // nothing.
    EXPECT_FALSE(file.open(pipe, errors));
    writer.join();
    EXPECT_EQ(errors, std::vector<std::string>{pipe.string() + ": 2: unknown event 'hop' (expected tap, drag, key, pad, click or focus lost)"});
}

} // namespace
} // namespace jp
