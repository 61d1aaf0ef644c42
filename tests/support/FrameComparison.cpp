/*
 * Compares two frames pixel by pixel in the constructor and keeps only the results, so the
 * accessors and the summary are plain reads. Each pixel is searched for near its place in the
 * other picture, in both directions; those without a match are counted, painted red in the diff
 * and marked in a bit map. findDensestBlock then slides a square over that map to find the worst
 * patch. Frames of unequal size skip all of this.
 */
#include "support/FrameComparison.h"

#include <algorithm>
#include <cstdlib>

namespace jp::test {

namespace {

// Alpha counts like the colours, and a difference of exactly `channel` still matches.
bool close(const uint8_t* a, const uint8_t* b, int channel) {
    for (int c = 0; c < 4; ++c) {
        if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > channel) return false;
    }
    return true;
}

// Whether some pixel of `other` within `reach` of (x, y) comes within `channel` of `pixel`.
bool matchedNear(const uint8_t* pixel, const Bitmap& other, int x, int y, const FrameTolerance& tolerance) {
    // The search window is cut off at the picture's edges: with a reach of 1, a corner pixel has 4
    // candidates instead of 9.
    const int r = tolerance.reach;
    for (int oy = std::max(0, y - r); oy <= std::min(other.height - 1, y + r); ++oy) {
        for (int ox = std::max(0, x - r); ox <= std::min(other.width - 1, x + r); ++ox) {
            if (close(pixel, other.pixel(ox, oy), tolerance.channel)) return true;
        }
    }
    return false;
}

std::string sizeText(const Bitmap& b) { return std::to_string(b.width) + "x" + std::to_string(b.height); }

} // namespace

FrameComparison::FrameComparison(const Bitmap& actual, const Bitmap& reference, FrameTolerance tolerance)
    : sameSize_(actual.width == reference.width && actual.height == reference.height),
      sizes_(sizeText(actual) + " against the reference's " + sizeText(reference)) {
    // The counts stay 0 here, so it is sameSize_ that makes passes() fail.
    if (!sameSize_) return;
    const int width = actual.width;
    const int height = actual.height;
    total_ = static_cast<size_t>(width) * height;
    // Rounded down: a 270x480 frame has 129600 pixels, of which 0.01 allows 1296.
    allowed_ = static_cast<size_t>(tolerance.differingFraction * static_cast<double>(total_));
    // A frame smaller than the block shrinks the square, so at least one position always fits.
    blockSize_ = std::min({tolerance.block, width, height});
    // With the defaults 0.5 * 8 * 8 = 32, so the 33rd differing pixel in a square fails the frame.
    allowedInBlock_ = static_cast<int>(tolerance.blockFraction * blockSize_ * blockSize_);
    diff_.width = width;
    diff_.height = height;
    diff_.rgba.resize(total_ * 4);
    std::vector<bool> differs(total_, false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* a = actual.pixel(x, y);
            const uint8_t* r = reference.pixel(x, y);
            // Both ways: a thin line that went missing has no match in the actual frame,
            // one that appeared none in the reference.
            const bool different =
                !matchedNear(a, reference, x, y, tolerance) || !matchedNear(r, actual, x, y, tolerance);
            uint8_t* out = diff_.pixel(x, y);
            if (different) {
                ++differing_;
                differs[static_cast<size_t>(y) * width + x] = true;
                out[0] = 255;
                out[1] = 0;
                out[2] = 0;
            } else {
                // A quarter of the mean brightness on a base of 64 gives 64 to 127, so the picture
                // stays recognisable and the red stands out.
                const auto grey = static_cast<uint8_t>(64 + (r[0] + r[1] + r[2]) / 12);
                out[0] = out[1] = out[2] = grey;
            }
            out[3] = 255;
        }
    }
    findDensestBlock(differs, width, height, blockSize_);
}

void FrameComparison::findDensestBlock(const std::vector<bool>& differs, int width, int height, int block) {
    // An empty frame has a block size of 0 and nothing to count.
    if (block <= 0) return;
    // Sums over the rectangle above and left of each corner, so every square counts in
    // four look-ups.
    const auto stride = static_cast<size_t>(width) + 1;
    // The extra row and column of zeros spare the sums a special case at the top and left edges.
    std::vector<int> sums(stride * (static_cast<size_t>(height) + 1), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int here = differs[static_cast<size_t>(y) * width + x] ? 1 : 0;
            // The sum above and the sum to the left both contain the rectangle diagonally before
            // this pixel, so it is subtracted once.
            sums[(y + 1) * stride + x + 1] =
                here + sums[y * stride + x + 1] + sums[(y + 1) * stride + x] - sums[y * stride + x];
        }
    }
    for (int y = 0; y + block <= height; ++y) {
        for (int x = 0; x + block <= width; ++x) {
            const int count = sums[(y + block) * stride + x + block] - sums[y * stride + x + block] -
                              sums[(y + block) * stride + x] + sums[y * stride + x];
            // Only a higher count replaces the find, so ties keep the topmost, then leftmost
            // square; with no differing pixel it stays at (0, 0).
            if (count > densest_) {
                densest_ = count;
                densestX_ = x;
                densestY_ = y;
            }
        }
    }
}

std::string FrameComparison::summary() const {
    if (!sameSize_) return "the frame is " + sizes_;
    const std::string square = std::to_string(blockSize_) + "x" + std::to_string(blockSize_);
    return std::to_string(differing_) + " of " + std::to_string(total_) + " pixels differ (at most " +
           std::to_string(allowed_) + " may), " + std::to_string(densest_) + " of the " + square + " square at (" +
           std::to_string(densestX_) + ", " + std::to_string(densestY_) + ") from the top left (at most " +
           std::to_string(allowedInBlock_) + " may)";
}

} // namespace jp::test
