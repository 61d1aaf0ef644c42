#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/pictures/TextBitmapPool.h"
#include "platform/pictures/TextCompositor.h"
#include "support/AllocationCounter.h"

namespace jp {
namespace {

// A face of solid blocks: each glyph 4 wide and 6 tall, 2 below the line's top, its
// coverage the code point's low byte (so that overlaps show how they combine); 'j'
// reaches 2 left of its pen and '^' 3 above the line; "AV" kerns by -2. Lines are 10
// tall, 12 apart. It remembers the code points asked for.
class BlockFace : public GlyphSource {
public:
    const Glyph& glyph(char32_t c) override {
        asked.push_back(c);
        auto found = glyphs_.find(c);
        if (found != glyphs_.end()) return found->second;
        Glyph g;
        g.left = c == U'j' ? -2 : 0;
        g.top = c == U'^' ? -3 : 2;
        g.width = 4;
        g.rows = 6;
        g.advance = 4;
        if (c == U' ') g.width = g.rows = 0;
        g.coverage.assign(static_cast<size_t>(g.width) * g.rows, static_cast<uint8_t>(c & 0xFF));
        return glyphs_.emplace(c, g).first->second;
    }
    int kerning(char32_t previous, char32_t next) override { return previous == U'A' && next == U'V' ? -2 : 0; }
    int lineHeight() const override { return 10; }
    int lineSkip() const override { return 12; }

    std::vector<char32_t> asked;

private:
    std::map<char32_t, Glyph> glyphs_;
};

int alpha(const Bitmap& b, int x, int y) { return b.pixel(x, y)[3]; }

class TextCompositorTest : public ::testing::Test {
protected:
    BlockFace face;
    TextCompositor compositor;
    Bitmap out;
};

TEST_F(TextCompositorTest, NothingToDrawLeavesTheBitmapEmpty) {
    for (const char* text : {"", "\n", "\n\n"}) {
        out.width = out.height = 5;
        out.rgba.assign(100, 1);
        EXPECT_FALSE(compositor.compose(text, face, HorizontalAlign::Left, out)) << '"' << text << '"';
        EXPECT_TRUE(out.empty());
        EXPECT_TRUE(out.rgba.empty());
    }
}

TEST_F(TextCompositorTest, GlyphsSitAtThePenInWhiteInk) {
    ASSERT_TRUE(compositor.compose("AB ", face, HorizontalAlign::Left, out));
    EXPECT_EQ(out.width, 12); // the space has no ink but moves the pen
    EXPECT_EQ(out.height, 12); // at least the line skip
    EXPECT_EQ(alpha(out, 0, 2), 'A');
    EXPECT_EQ(alpha(out, 3, 7), 'A');
    EXPECT_EQ(alpha(out, 4, 2), 'B');
    EXPECT_EQ(alpha(out, 8, 4), 0);
    EXPECT_EQ(alpha(out, 0, 1), 0);
    EXPECT_EQ(alpha(out, 0, 8), 0);
    for (size_t i = 0; i < out.rgba.size(); i += 4) {
        ASSERT_EQ(out.rgba[i] & out.rgba[i + 1] & out.rgba[i + 2], 255) << "pixel " << i / 4;
    }
}

// Kerned glyphs overlap, and their coverages combine bit by bit as SDL_ttf's do.
TEST_F(TextCompositorTest, KernedNeighboursOverlapAndCombine) {
    ASSERT_TRUE(compositor.compose("AV", face, HorizontalAlign::Left, out));
    EXPECT_EQ(out.width, 6);
    EXPECT_EQ(alpha(out, 1, 3), 'A');
    EXPECT_EQ(alpha(out, 2, 3), 'A' | 'V');
    EXPECT_EQ(alpha(out, 5, 3), 'V');
}

// Ink left of the pen or above the line widens or heightens the bitmap so none is cut.
TEST_F(TextCompositorTest, InkBeyondThePenOrTheLineIsKept) {
    ASSERT_TRUE(compositor.compose("jA", face, HorizontalAlign::Left, out));
    EXPECT_EQ(out.width, 10);
    EXPECT_EQ(alpha(out, 0, 2), 'j');
    EXPECT_EQ(alpha(out, 6, 2), 'A');
    ASSERT_TRUE(compositor.compose("^", face, HorizontalAlign::Left, out));
    EXPECT_EQ(out.height, 13); // 3 above the line's top, 10 of line
    EXPECT_EQ(alpha(out, 0, 0), '^');
}

struct LinesCase {
    HorizontalAlign align;
    int secondLineX;
    int fourthLineX;
};

class TextCompositorLines : public TextCompositorTest, public ::testing::WithParamInterface<LinesCase> {};

// "ABC\nD\n\nEF": lines a skip apart (an empty one too), each lined up across the
// widest; the centre rounds as SDL_ttf's does (half the width less half the line's).
TEST_P(TextCompositorLines, StackAtTheLineSkipAndLineUp) {
    ASSERT_TRUE(compositor.compose("ABC\nD\n\nEF", face, GetParam().align, out));
    EXPECT_EQ(out.width, 12);
    EXPECT_EQ(out.height, 12 * 4);
    const int x = GetParam().secondLineX;
    EXPECT_EQ(alpha(out, x, 12 + 2), 'D');
    EXPECT_EQ(alpha(out, x + 3, 12 + 7), 'D');
    if (x > 0) {
        EXPECT_EQ(alpha(out, x - 1, 12 + 2), 0);
    }
    for (int px = 0; px < out.width; ++px) EXPECT_EQ(alpha(out, px, 24 + 4), 0) << "the empty line at " << px;
    EXPECT_EQ(alpha(out, GetParam().fourthLineX, 36 + 2), 'E');
    EXPECT_EQ(alpha(out, GetParam().fourthLineX + 7, 36 + 2), 'F');

}

INSTANTIATE_TEST_SUITE_P(Alignments, TextCompositorLines,
                         ::testing::Values(LinesCase{HorizontalAlign::Left, 0, 0},
                                           LinesCase{HorizontalAlign::Centre, 4, 2},
                                           LinesCase{HorizontalAlign::Right, 8, 4}));

// UTF-8 of one to four bytes reads as its code points; malformed bytes each as
// U+FFFD; byte order marks are skipped. A code point the face lacks still draws (the
// face gives its box).
TEST_F(TextCompositorTest, Utf8ReadsAsCodePoints) {
    ASSERT_TRUE(compositor.compose("a\xC3\xA9\xE2\x98\xA5\xF0\x9F\x98\x80\xEF\xBB\xBF" "b", face, HorizontalAlign::Left,
                                   out));
    face.asked.clear();
    ASSERT_TRUE(compositor.compose("a\xC3\xA9\xE2\x98\xA5\xF0\x9F\x98\x80\xEF\xBB\xBF" "b", face, HorizontalAlign::Left,
                                   out));
    const std::vector<char32_t> each{U'a', 0xE9, 0x2625, 0x1F600, U'b'};
    std::vector<char32_t> expected = each;
    expected.insert(expected.end(), each.begin(), each.end()); // measured, then drawn
    EXPECT_EQ(face.asked, expected);
    EXPECT_EQ(out.width, 5 * 4);

    face.asked.clear();
    // A stray continuation byte, a lead cut short by the end, an overlong '/', a surrogate.
    ASSERT_TRUE(compositor.compose("\x80" "x\xE2\x98" "\xC0\xAF" "\xED\xA0\x80", face, HorizontalAlign::Left, out));
    const std::vector<char32_t> firstPass(face.asked.begin(), face.asked.begin() + face.asked.size() / 2);
    EXPECT_EQ(firstPass, (std::vector<char32_t>{0xFFFD, U'x', 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}));
}

// The bitmap keeps its storage: a longer text than any before grows it, shows none of
// the earlier pixels, and a shorter one after it allocates nothing.
TEST_F(TextCompositorTest, ALongerTextGrowsTheBitmapAndAShorterOneReusesIt) {
    ASSERT_TRUE(compositor.compose("AB", face, HorizontalAlign::Left, out));
    ASSERT_TRUE(compositor.compose("CDEFGHIJ\nKL", face, HorizontalAlign::Left, out));
    EXPECT_EQ(out.width, 32);
    EXPECT_EQ(out.height, 24);
    EXPECT_EQ(alpha(out, 0, 2), 'C');
    EXPECT_EQ(alpha(out, 28, 2), 'J');
    EXPECT_EQ(alpha(out, 4, 14), 'L');
    EXPECT_EQ(alpha(out, 8, 14), 0);
    const test::AllocationCounter allocations;
    ASSERT_TRUE(compositor.compose("DC\nE", face, HorizontalAlign::Right, out));
    ASSERT_TRUE(compositor.compose("F", face, HorizontalAlign::Left, out));
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_EQ(out.width, 4);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) EXPECT_EQ(alpha(out, x, y), y >= 2 && y < 8 ? 'F' : 0) << x << "," << y;
    }
}

// A text drawn for the first time (a screen built again) takes the storage a text that
// went left, when it is large enough, and draws all of its own pixels over it.
TEST_F(TextCompositorTest, ANewTextDrawsIntoTheStorageAGoneTextLeft) {
    face.asked.reserve(256);
    Bitmap warm;
    ASSERT_TRUE(compositor.compose("KLMNOPQR\nCD", face, HorizontalAlign::Left, warm));
    ASSERT_TRUE(compositor.compose("CDEFGHIJ\nKLMNOPQR", face, HorizontalAlign::Left, out));
    TextBitmapPool::give(std::move(out.rgba)); // as the text's end does

    Bitmap next;
    {
        const test::AllocationCounter allocations;
        ASSERT_TRUE(compositor.compose("KLMNOPQR\nCD", face, HorizontalAlign::Left, next));
        EXPECT_EQ(allocations.count(), 0u);
    }
    EXPECT_EQ(next.width, 32);
    EXPECT_EQ(next.height, 24);
    EXPECT_EQ(next.rgba, warm.rgba);
    EXPECT_EQ(alpha(next, 8, 14), 0); // the gone text's 'M'
}

} // namespace
} // namespace jp
