#pragma once

#include <cstdint>

#include "app/AutoplayerView.h"

namespace jp {

// Chooses when the bot taps next. A tap sends the jaw ahead to the cat's edge, so the
// corridor only ever narrows (until an open-jaw coin): a tap at the jaw costs nothing, an
// earlier one costs room for the rest of the game. The planner weighs that cost against
// the pickups a path takes, over the next few taps: each tap is tried at the jaw and
// where it would steer the cat through one of the best pickups coming, and the path goes
// on bouncing from jaw to jaw up to the horizon. Works on a fixed pool; allocates nothing.
class AutoplayerPlanner {
public:
    struct Settings {
        int planTaps = 4;        // taps thought through before bouncing from jaw to jaw
        int targetsPerTap = 4;   // pickups tried as the place of each tap
        float marginFrames = 0;  // frames kept clear of a jaw on purpose
        int tapGapFrames = 1;    // the fewest frames between two taps
        float roomValue = 1.0f;  // worth of one world unit of corridor
        float tapValue = 0.5f;   // worth of a tap: it scores
        float tightRoom = 2.5f;  // corridor below which each unit lost weighs far more
        float tightness = 12.0f;
    };

    // The next two taps of the best path, in frames from the coming one: 0 taps in the
    // coming frame. The second is -1 when the first already lies past the horizon.
    struct Plan {
        int firstTap = 0;
        int secondTap = -1;
    };
    Plan plan(const AutoplayerView& view, const Settings& settings);
    // Stretches of flight weighed by the last plan (a measure of its cost).
    uint32_t legsWeighed() const { return legs_; }

private:
    struct Leg {
        int start = 0;      // frame of the turn that begins it (0: the coming frame)
        float y = 0.0f;     // height at `start`
        int direction = 1;
        float upper = 0.0f; // limits while flying it
        float lower = 0.0f;
    };

    // Best worth of the paths from `leg` on. `turn` (when given) gets the frame of the
    // best path's turn that ends this leg, `nextTurn` that of the leg after it.
    float search(const Leg& leg, int depth, int* turn, int* nextTurn);
    // Frames the leg can last before its jaw.
    int framesToJaw(const Leg& leg, int depth) const;
    // Takes the pickups along the leg up to its turn at `end`: their worth, marking each
    // taken (undone by release()). Sets `opened` when one of them opens the jaws.
    float take(const Leg& leg, int end, bool& opened);
    void release(int mark);
    float roomWorth(float upper, float lower) const;

    const AutoplayerView* view_ = nullptr;
    Settings settings_{};
    bool taken_[AutoplayerView::maxPickups] = {};
    int takenStack_[AutoplayerView::maxPickups] = {};
    int takenCount_ = 0;
    uint32_t legs_ = 0;
};

} // namespace jp
