/*
 * Pins down which differences between a drawn frame and its reference FrameComparison accepts. One
 * test runs a table of edits on a synthetic picture: faint, lone or one-pixel edge changes pass,
 * while dense patches, lost features and widespread speckle fail. The others check the diff
 * picture, the counts and the summary text, and the answer for frames of unequal size.
 */
#include "support/FrameComparison.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/pictures/Bitmap.h"
#include "platform/base/Colour.h"
#include "render/RenderTestSupport.h"

namespace jp {
namespace {

constexpr int side = 100; // 10,000 pixels: 1 % is 100 of them

// Adding 0.5 before the cast rounds to the nearest byte instead of cutting off: 0.5 gives 127.5 +
// 0.5 = 128.
void paint(Bitmap& b, int x, int y, Colour c) {
    uint8_t* p = b.pixel(x, y);
    p[0] = static_cast<uint8_t>(c.r * 255.0f + 0.5f);
    p[1] = static_cast<uint8_t>(c.g * 255.0f + 0.5f);
    p[2] = static_cast<uint8_t>(c.b * 255.0f + 0.5f);
    p[3] = static_cast<uint8_t>(c.a * 255.0f + 0.5f);
}

// Paints the pixels of columns x0..x1-1 and rows y0..y1-1.
void fill(Bitmap& b, int x0, int y0, int x1, int y1, Colour c) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) paint(b, x, y, c);
    }
}

const Colour grey{0.5f, 0.5f, 0.5f, 1.0f};
const Colour black{0.0f, 0.0f, 0.0f, 1.0f};
const Colour magenta{1.0f, 0.0f, 1.0f, 1.0f};

// A grey picture with a black bar across rows 40..59 and a white line three pixels wide
// down columns 79..81: edges, and a thin feature to lose.
Bitmap picture() {
    Bitmap b = test::solidBitmap(side, side, grey);
    fill(b, 10, 40, 70, 60, black);
    fill(b, 79, 0, 82, side, Colour::white());
    return b;
}

struct Case {
    const char* what;
    // Edits a fresh copy of picture() in place, so that edits do not pile up from case to case.
    std::function<void(Bitmap&)> change;
    bool passes;
};

TEST(FrameComparison, PassesSmallAndScatteredChangesAndFailsDenseOrWidespreadOnes) {
    const std::vector<Case> cases{
        {"unchanged", [](Bitmap&) {}, true},
        {"every colour channel off by the tolerance",
         [](Bitmap& b) {
             for (size_t i = 0; i < b.rgba.size(); ++i) {
                 uint8_t& v = b.rgba[i];
                 // Shifts by exactly 48, downwards where there is room and upwards otherwise, so
                 // no byte wraps: 128 becomes 80, 255 becomes 207 and 0 becomes 48. Alpha, every
                 // fourth byte, is left alone.
                 if (i % 4 != 3) v = static_cast<uint8_t>(v >= 48 ? v - 48 : v + 48);
             }
         },
         true},
        {"the bar a pixel wider (an edge moved by one)", [](Bitmap& b) { fill(b, 70, 40, 71, 60, black); }, true},
        {"100 lone pixels in a grid 10 apart, 1 % of the picture",
         [](Bitmap& b) {
             for (int i = 0; i < 100; ++i) paint(b, 5 + 10 * (i % 10), 5 + 10 * (i / 10), magenta);
         },
         true},
        // Only its middle column has no match in the reference; all three of the
        // reference's have none in the frame.
        {"the thin line gone", [](Bitmap& b) { fill(b, 79, 0, 82, side, grey); }, false},
        {"a 6x6 patch of another colour (36 pixels)", [](Bitmap& b) { fill(b, 10, 10, 16, 16, magenta); }, false},
        {"the bar moved 4 pixels down",
         [](Bitmap& b) {
             // Greying rows 40 to 43 and blackening 60 to 63 leaves the same bar on rows 44 to 63;
             // both strips are too thick to pass as an edge moved by one.
             fill(b, 10, 40, 70, 44, grey);
             fill(b, 10, 60, 70, 64, black);
         },
         false},
        {"every 7th pixel speckled (1,429 of them, all alone)",
         [](Bitmap& b) {
             for (int i = 0; i < side * side; i += 7) paint(b, i % side, i / side, magenta);
         },
         false},
        {"the bar drawn dark red", [](Bitmap& b) { fill(b, 10, 40, 70, 60, {0.4f, 0.0f, 0.0f, 1.0f}); }, false},
    };
    const Bitmap reference = picture();
    for (const Case& c : cases) {
        Bitmap actual = picture();
        c.change(actual);
        const test::FrameComparison comparison(actual, reference);
        EXPECT_EQ(comparison.passes(), c.passes) << c.what << ": " << comparison.summary();
    }
}

TEST(FrameComparison, TheDiffShowsExactlyTheDifferingPixelsInRed) {
    const Bitmap reference = picture();
    Bitmap actual = picture();
    fill(actual, 30, 20, 34, 24, {0.0f, 1.0f, 0.0f, 1.0f});
    const test::FrameComparison comparison(actual, reference);
    EXPECT_EQ(comparison.differingPixels(), 16u);
    EXPECT_EQ(comparison.densestBlock(), 16);
    // The loop below reads by these sizes, so a wrong one has to end the test first.
    ASSERT_EQ(comparison.diff().width, side);
    ASSERT_EQ(comparison.diff().height, side);
    size_t red = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const test::Rgba c = test::pixelAt(comparison.diff(), x, y);
            const bool marked = c == test::Rgba{255, 0, 0, 255};
            red += marked ? 1 : 0;
            // Compared both ways: a patch pixel that is not red fails, and so does a red one
            // outside the patch.
            EXPECT_EQ(marked, x >= 30 && x < 34 && y >= 20 && y < 24) << x << ", " << y;
            if (!marked) {
                EXPECT_TRUE(c.r == c.g && c.g == c.b) << "the rest is grey: " << c;
            }
        }
    }
    EXPECT_EQ(red, 16u);
    EXPECT_NE(comparison.summary().find("16 of 10000 pixels differ"), std::string::npos) << comparison.summary();
    // Counting eight pixels from (26, 16) ends at (33, 23), the patch's last pixel, so this is the
    // furthest up and left that such a square still holds all 16.
    EXPECT_NE(comparison.summary().find("square at (26, 16)"), std::string::npos) << comparison.summary();
}

TEST(FrameComparison, AFrameOfAnotherSizeFailsAndSaysBothSizes) {
    const Bitmap reference = picture();
    const Bitmap actual = test::solidBitmap(side, side + 1, Colour::white());
    const test::FrameComparison comparison(actual, reference);
    EXPECT_FALSE(comparison.passes());
    EXPECT_FALSE(comparison.sameSize());
    EXPECT_EQ(comparison.summary(), "the frame is 100x101 against the reference's 100x100");
    // With unequal sizes the pixels cannot be paired one to one, so the diff stays empty.
    EXPECT_EQ(comparison.diff().width, 0);
}

} // namespace
} // namespace jp
