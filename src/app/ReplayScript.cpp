/*
 * Reads a session's events from a stream one line at a time, and formats single events as such
 * lines. next() takes a line from readLine(), strips the byte-order mark and comment, lets
 * parseEvent() judge the line by itself, then applies the rules that span lines: frame order and
 * key presses. check() drives next() to the end to collect faults, then rewinds, so the same
 * object can be played with next() again. Both passes share the line number, byte count, last
 * frame and key frames, so these must be reset whenever the stream goes back to its start.
 */
#include "app/ReplayScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <streambuf>
#include <string>
#include <utility>

#include "platform/base/FaultText.h"
#include "platform/base/NumberText.h"

namespace jp {

namespace {

// '\r' is included so that files with Windows line ends read alike: readLine() splits at '\n' and
// leaves the '\r' on the line.
constexpr std::string_view whitespace = " \t\r";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The next whitespace-separated word of `rest`, which moves past it; empty at the end.
std::string_view nextWord(std::string_view& rest) {
    const size_t start = rest.find_first_not_of(whitespace);
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    // find_first_of() gives npos when the last word runs to the end of the line; the minimum turns
    // that into the remaining length.
    const size_t end = std::min(rest.find_first_of(whitespace), rest.size());
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// Reads both frame numbers and drag lengths: "12" passes, while "0", "+3", "12a" and a number too
// large for an int do not. `out` may have been changed even when the result is false.
bool parseFrame(std::string_view text, int& out) {
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && rest == end && out >= 1;
}

bool parsePixel(std::string_view text, float& out) {
    if (text.empty() || text.front() == '+') return false;
    // Infinities and NaN are refused here, so positions taken from a script are finite.
    return NumberText::read(text, out) && std::isfinite(out) && out >= 0.0f;
}

// A drag's pixels: X1 Y1 X2 Y2 from `rest`; false with `what` set when they are not four
// pixel numbers.
bool parseDragPoints(std::string_view& rest, ScriptEvent& event, std::string& what) {
    std::array<std::string_view, 4> words{};
    for (std::string_view& word : words) word = nextWord(rest);
    // nextWord() keeps giving empty words once the line has run out, so a missing word anywhere
    // leaves the last one empty too.
    if (words.back().empty()) {
        what = "a drag takes X1 Y1 X2 Y2 and its length N in frames";
        return false;
    }
    std::array<float, 4> values{};
    for (size_t i = 0; i < words.size(); ++i) {
        if (parsePixel(words[i], values[i])) continue;
        what = "a drag's X1 Y1 X2 Y2 must be pixel numbers 0 or more, got '" + FaultText::quote(words[0]) + " " +
               FaultText::quote(words[1]) + " " + FaultText::quote(words[2]) + " " + FaultText::quote(words[3]) +
               "'";
        return false;
    }
    event.position = {values[0], values[1]};
    event.end = {values[2], values[3]};
    return true;
}

// A drag's length N after its points; its finger must come up in a frame a script can
// name.
bool parseDragLength(std::string_view& rest, ScriptEvent& event, std::string& what) {
    const std::string_view word = nextWord(rest);
    if (word.empty()) {
        what = "a drag takes X1 Y1 X2 Y2 and its length N in frames";
        return false;
    }
    if (!parseFrame(word, event.frames)) {
        what = "a drag's length N must be a whole number of frames from 1, got '" + FaultText::quote(word) + "'";
        return false;
    }
    // Written as a subtraction because frame + frames could overflow an int. The frame is at least
    // 1 by now, so the right side cannot. From frame 2147483646 a length of 1 fits and a length of
    // 2 is refused.
    if (event.frames > std::numeric_limits<int>::max() - event.frame) {
        what = "a drag of " + std::to_string(event.frames) + " frames from frame " + std::to_string(event.frame) +
               " ends after the last frame a script can name";
        return false;
    }
    return true;
}

void appendNumber(float value, std::string& out) { NumberText::append(value, out); }

void appendNumber(int value, std::string& out) {
    // The longest int, "-2147483648", takes 11 characters, so the conversion always fits.
    std::array<char, 16> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error == std::errc()) out.append(buffer.data(), end);
}

// Reads one line that holds an event; false with `what` set when it is malformed.
bool parseEvent(std::string_view line, ScriptEvent& event, std::string& what) {
    std::string_view rest = line;
    const std::string_view frameWord = nextWord(rest);
    if (!parseFrame(frameWord, event.frame)) {
        what = "the frame must be a whole number from 1, got '" + FaultText::quote(frameWord) + "'";
        return false;
    }
    const std::string_view kind = nextWord(rest);
    if (kind == "tap") {
        event.type = ScriptEvent::Type::Tap;
        const std::string_view x = nextWord(rest);
        // atCentre is still true from the fresh event, and an empty word means nothing is left on
        // the line to check.
        if (x.empty()) return true;
        const std::string_view y = nextWord(rest);
        if (y.empty()) {
            what = "a tap takes no position or both X and Y";
            return false;
        }
        if (!parsePixel(x, event.position.x) || !parsePixel(y, event.position.y)) {
            what = "a tap's X and Y must be pixel numbers 0 or more, got '" + FaultText::quote(x) + " " +
                   FaultText::quote(y) + "'";
            return false;
        }
        event.atCentre = false;
    } else if (kind == "drag") {
        event.type = ScriptEvent::Type::Drag;
        event.atCentre = false;
        if (!parseDragPoints(rest, event, what) || !parseDragLength(rest, event, what)) return false;
    } else if (kind == "key" || kind == "pad") {
        // The pad's buttons share the keys' events but not their names.
        const bool pad = kind == "pad";
        event.type = ScriptEvent::Type::Key;
        const std::string_view name = nextWord(rest);
        if (name.empty()) {
            what = pad ? "a pad event needs the button's name (south, east or start)" : "a key event needs the key's name";
            return false;
        }
        event.key = keyFromName(name);
        // The second test keeps the two kinds apart: "key south" and "pad space" are both refused,
        // though each name belongs to a key.
        if (event.key == Key::Unknown || isPadKey(event.key) != pad) {
            what = (pad ? "unknown pad button '" : "unknown key '") + FaultText::quote(name) + "'";
            if (pad) what += " (expected south, east or start)";
            return false;
        }
    } else if (kind == "focus") {
        event.type = ScriptEvent::Type::FocusLost;
        const std::string_view lost = nextWord(rest);
        if (lost != "lost") {
            what = "'focus' must be followed by 'lost', got '" + FaultText::quote(lost) + "'";
            return false;
        }
    } else if (kind == "click") {
        // The name is the rest of the line: object names hold spaces ("Play Button").
        event.type = ScriptEvent::Type::Click;
        const size_t first = rest.find_first_not_of(whitespace);
        if (first == std::string_view::npos) {
            what = "a click needs the button's name";
            return false;
        }
        const size_t last = rest.find_last_not_of(whitespace);
        // Outer whitespace goes and inner spaces stay: "12 click Play Button" followed by a '\r'
        // gives "Play Button".
        event.buttonName.assign(rest.substr(first, last - first + 1));
        // Returns before the check for extra words, which would take the name itself for one, as
        // `rest` was not moved past it.
        return true;
    } else if (kind.empty()) {
        what = "an event (tap, drag, key, pad, click or focus lost) must follow the frame";
        return false;
    } else {
        what = "unknown event '" + FaultText::quote(kind) + "' (expected tap, drag, key, pad, click or focus lost)";
        return false;
    }
    // The other kinds have moved `rest` past their own words, so whatever is found here is
    // surplus.
    const std::string_view extra = nextWord(rest);
    if (!extra.empty()) {
        what = "unexpected '" + FaultText::quote(extra) + "' after the event";
        return false;
    }
    return true;
}

// A fresh event for the next line, keeping the room a click's name took before.
void reset(ScriptEvent& event) {
    std::string name = std::move(event.buttonName);
    // Restores the defaults that parseEvent() relies on: it never sets atCentre to true, so a
    // plain "tap" after a tap with a position would otherwise keep the old false.
    event = ScriptEvent{};
    name.clear();
    event.buttonName = std::move(name);
}

} // namespace

ReplayScript::ReplayScript(std::istream& in, std::string fileName)
    : in_(&in), fileName_(std::move(fileName)), start_(in.tellg()) {
    restart();
}

void ReplayScript::restart() {
    bytesRead_ = 0;
    lineNumber_ = 0;
    lastFrame_ = 1;
    // Not 0, which would make a key pressed in frame 1 look as if it were still down from frame 0.
    keyFrames_.fill(std::numeric_limits<int>::min());
}

// Takes characters straight from the stream's buffer. An empty line gives true with a length of 0,
// and a last line without a newline still counts, because `any` is set by its first character.
bool ReplayScript::readLine() {
    std::streambuf* buffer = in_->rdbuf();
    lineSize_ = 0;
    lineLength_ = 0;
    bool any = false;
    for (;;) {
        const auto c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) return any;
        // What lies past the limit is not read, so a line it cuts is no line.
        if (++bytesRead_ > maxFileBytes) return false;
        any = true;
        if (c == '\n') return true;
        // Characters past the array are counted but not stored, so a long line costs no memory and
        // its fault can still give the full length.
        if (lineSize_ < line_.size()) line_[lineSize_++] = static_cast<char>(c);
        ++lineLength_;
    }
}

ReplayScript::Read ReplayScript::next(ScriptEvent& event, std::string& fault) {
    while (readLine()) {
        ++lineNumber_;
        std::string_view line(line_.data(), lineSize_);
        // Editors that save "UTF-8 with BOM" start the file with it; it is no character of
        // the script, and a fault quoting it would show an invisible one.
        if (lineNumber_ == 1 && line.starts_with(byteOrderMark)) {
            line.remove_prefix(byteOrderMark.size());
            // The length must shrink with the view, or a first line of 256 characters after the
            // mark would count as 259 and be refused.
            lineLength_ -= byteOrderMark.size();
        }
        const auto faultHere = [&](const std::string& what) {
            fault = fileName_ + ": " + std::to_string(lineNumber_) + ": " + what;
            return Read::Fault;
        };
        // Comes before the comment is cut, so a long comment is a fault as well. It also keeps a
        // line that was stored only in part from being parsed.
        if (lineLength_ > maxLineLength) {
            return faultHere("the line is " + std::to_string(lineLength_) + " characters long; a line holds at most " +
                             std::to_string(maxLineLength));
        }
        // Cuts at the first '#' wherever it stands, even within a click's name. Without one,
        // find() gives npos and the whole line stays.
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(whitespace) == std::string_view::npos) continue;

        reset(event);
        std::string what;
        if (!parseEvent(line, event, what)) return faultHere(what);
        // Equal frames pass, so several events can share a frame. A refused line returns before
        // lastFrame_ is set and so has no effect on the lines after it.
        if (event.frame < lastFrame_) {
            return faultHere("frame " + std::to_string(event.frame) + " comes after frame " +
                             std::to_string(lastFrame_) + ": frames must not go back");
        }
        if (event.type == ScriptEvent::Type::Key) {
            // A key goes down in its frame and up in the next, so pressing it again in the
            // same or the next frame would slide to a later frame than the file says.
            int& pressed = keyFrames_[static_cast<size_t>(event.key)];
            // With a press in frame 10, frame 11 is refused (10 >= 10) and frame 12 is accepted
            // (10 < 11).
            if (pressed >= event.frame - 1) {
                return faultHere(std::string(isPadKey(event.key) ? "pad " : "key ") + keyName(event.key) +
                                 " is pressed again before it came up (press it at least two frames apart)");
            }
            pressed = event.frame;
        }
        lastFrame_ = event.frame;
        return Read::Event;
    }
    return Read::End;
}

void ReplayScript::check(std::vector<std::string>& faults) {
    const size_t before = faults.size();
    size_t found = 0;
    int firstLeftOut = 0;
    ScriptEvent event;
    std::string fault;
    for (Read read = next(event, fault); read != Read::End; read = next(event, fault)) {
        // next() has already moved past the bad line, so the loop goes on to find further faults.
        if (read != Read::Fault) continue;
        // `found` goes on counting past the limit, so its excess is the number of faults left out.
        // It equals the limit only at the first of these, whose line the summary names.
        if (found < FaultText::faultsPerFile) {
            faults.push_back(fault);
        } else if (found == FaultText::faultsPerFile) {
            firstLeftOut = lineNumber_;
        }
        ++found;
    }
    if (bytesRead_ > maxFileBytes) {
        // Its lines are beside the point: the file is not a script of a session.
        faults.resize(before);
        faults.push_back(fileName_ + ": 0: the file holds more bytes; a replay script holds at most " +
                         std::to_string(maxFileBytes));
    } else if (found > FaultText::faultsPerFile) {
        faults.push_back(FaultText::moreFaults(fileName_ + ": " + std::to_string(firstLeftOut) + ": ",
                                               found - FaultText::faultsPerFile));
    }
    // Has to come first, as seekg() does nothing on a stream in a failed state. When the seek
    // itself fails, it sets that state again, which the next test sees.
    in_->clear();
    in_->seekg(start_);
    // Only a script that could play needs to go back.
    if (!*in_ && faults.size() == before) faults.push_back(fileName_ + ": 0: cannot be read again from its start");
    // Without this the second pass would number its lines on from the first, and compare its
    // frames and key presses with those of the end of the script.
    restart();
}

// Adds to `out` without clearing it, so a caller that reuses one string must empty it first. Each
// kind but the tap returns from its own branch, which leaves the tap for the end.
void ReplayScript::appendLine(const ScriptEvent& event, std::string& out) {
    appendNumber(event.frame, out);
    if (event.type == ScriptEvent::Type::Key) {
        out += isPadKey(event.key) ? " pad " : " key ";
        out += keyName(event.key);
        return;
    }
    if (event.type == ScriptEvent::Type::FocusLost) {
        out += " focus lost";
        return;
    }
    if (event.type == ScriptEvent::Type::Click) {
        out += " click ";
        out += event.buttonName;
        return;
    }
    if (event.type == ScriptEvent::Type::Drag) {
        out += " drag ";
        appendNumber(event.position.x, out);
        out += ' ';
        appendNumber(event.position.y, out);
        out += ' ';
        appendNumber(event.end.x, out);
        out += ' ';
        appendNumber(event.end.y, out);
        out += ' ';
        appendNumber(event.frames, out);
        return;
    }
    out += " tap";
    // Leaving the position out makes the line read back as a centre tap, whatever event.position
    // holds.
    if (event.atCentre) return;
    out += ' ';
    appendNumber(event.position.x, out);
    out += ' ';
    appendNumber(event.position.y, out);
}

} // namespace jp
