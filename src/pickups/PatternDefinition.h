#pragma once

#include <string>
#include <vector>

#include "pickups/PickupKind.h"
#include "platform/base/Vector2.h"

namespace jp {

// One authored coin pattern as read from content: either a layout of pickups with the
// placer that puts it between the jaws, or a random bank (a placeholder that becomes one
// of several named patterns). measure() fills in what the authoring tools would have
// written into the pattern: its height and width, and each pickup's height percentage.
class PatternDefinition {
public:
    enum class Placer { y, jawTop, jawBottom, centre };

    struct Pickup {
        PickupKind kind = PickupKind::coin;
        // Relative to the pattern root, world units; after measure() the lowest pickup
        // is at y 0 and the leftmost at x 0.
        Vector2 position{};
        // 0..100 after measure().
        float percentageOfHeightInPattern = 0.0f;
    };

    std::string name;
    Placer placer = Placer::y;
    // The jaw placers' distance; 0 leaves it unset (1.0 at start).
    float distanceFromJaws = 0.0f;
    bool stretchXAxis = false;
    // Adds setMinDistanceFromJaws (jaw placers only): distances rise to 2.5.
    bool setMinDistanceFromJaws = false;
    // In authored order (a grid's reading order: rows top to bottom, left to right).
    std::vector<Pickup> pickups;
    float patternHeight = 0.0f;
    float patternWidth = 0.0f;
    // A random bank's pattern names; empty for a layout.
    std::vector<std::string> bank;

    bool isRandomBank() const { return !bank.empty(); }

    // Lays out a grid of cell characters (rows top to bottom, cells `spacing` world
    // units apart) into `pickups`, then measure(). Characters that name no pickup
    // (see pickupKindForCell) are skipped: the loader reports them.
    void layOutGrid(const std::vector<std::string>& rows, float spacing);
    // Shifts the pickups so that the lowest sits at y 0 and the leftmost at x 0, then
    // sets patternHeight and patternWidth (highest minus lowest, rightmost minus
    // leftmost) and each percentage: (y - lowest) / patternHeight x 100, or 50 for a
    // flat pattern (a single row sits in the middle of the band).
    void measure();
};

} // namespace jp
