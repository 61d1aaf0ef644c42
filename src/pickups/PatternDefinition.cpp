/*
 * Converts rows of characters into positioned pickups and normalises them. layOutGrid() replaces
 * the pickups with raw grid positions, then measure() derives the size, moves the origin and fills
 * in the percentages.
 */
#include "pickups/PatternDefinition.h"

#include <algorithm>

namespace jp {

void PatternDefinition::layOutGrid(const std::vector<std::string>& rows, float spacing) {
    pickups.clear();
    const size_t rowCount = rows.size();
    for (size_t r = 0; r < rowCount; ++r) {
        const std::string& row = rows[r];
        for (size_t c = 0; c < row.size(); ++c) {
            const std::optional<PickupKind> kind = pickupKindForCell(row[c]);
            // A skipped cell still takes up its column, so gaps survive: with spacing 0.5, "c.c"
            // gives x 0 and x 1.
            if (!kind) continue;
            // Rows are written top to bottom; heights grow upwards.
            const Vector2 at{static_cast<float>(c) * spacing, static_cast<float>(rowCount - 1 - r) * spacing};
            pickups.push_back({*kind, at, 0.0f});
        }
    }
    measure();
}

void PatternDefinition::measure() {
    if (pickups.empty()) {
        patternHeight = 0.0f;
        patternWidth = 0.0f;
        return;
    }
    float lowest = pickups.front().position.y, highest = lowest;
    float left = pickups.front().position.x, right = left;
    // The extremes must be complete before the second loop starts moving positions.
    for (const Pickup& p : pickups) {
        lowest = std::min(lowest, p.position.y);
        highest = std::max(highest, p.position.y);
        left = std::min(left, p.position.x);
        right = std::max(right, p.position.x);
    }
    patternHeight = highest - lowest;
    patternWidth = right - left;
    for (Pickup& p : pickups) {
        // Uses the y already shifted by the line above. Heights 1, 2 and 3 become 0, 1 and 2 with
        // patternHeight 2, giving 0, 50 and 100.
        p.position -= Vector2{left, lowest};
        // A flat pattern has no height to divide: it sits in the middle of the band.
        p.percentageOfHeightInPattern = patternHeight > 0.0f ? p.position.y / patternHeight * 100.0f : 50.0f;
    }
}

} // namespace jp
