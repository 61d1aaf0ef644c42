#pragma once

#include <string>
#include <vector>

namespace jp {

class Scene;

namespace test {

// What a player sees of every text a scene shows now, in a 540 x 960 window (half the
// canvas's reference size, the smallest window the game is tried in), laid out as the
// UI renderer lays it out and drawn by the installed font rasteriser:
// - its letters (a capital's ink) are at least minLetterHeight window pixels high;
// - its ink stays inside its own rect;
// - no other widget of its canvas is drawn over its ink (a widget of its own button that
//   frames all of it, its focus ring, excepted), and it reaches onto no picture drawn
//   before it unless that picture holds all of it (a panel, a card);
// - a button's label keeps labelMargin of the button's height clear of the button's
//   left and right edges.
// Each fault is one line: "SCREEN: Parent/Object "text": what, in window pixels".
class TextLegibility {
public:
    static constexpr int windowWidth = 540;
    static constexpr int windowHeight = 960;
    static constexpr float minLetterHeight = 14.0f;
    static constexpr float labelMargin = 0.25f;

    static std::vector<std::string> faults(Scene& scene, const std::string& screen);
    // The faults one per line, for a test's message.
    static std::string joined(const std::vector<std::string>& faults);
};

} // namespace test
} // namespace jp
