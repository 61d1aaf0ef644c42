#include "app/AutoplayerPlanner.h"

#include <algorithm>
#include <cmath>

namespace jp {

namespace {

// Worth of a path that ends in a jaw.
constexpr float dead = -1.0e9f;
// Stretches of flight one plan may weigh; past it every leg just bounces at the jaw.
constexpr uint32_t legBudget = 5000;
constexpr int maxTargets = 8;

} // namespace

AutoplayerPlanner::Plan AutoplayerPlanner::plan(const AutoplayerView& view, const Settings& settings) {
    view_ = &view;
    settings_ = settings;
    settings_.targetsPerTap = std::clamp(settings.targetsPerTap, 0, maxTargets);
    legs_ = 0;
    takenCount_ = 0;
    std::fill(taken_, taken_ + view.pickupCount, false);
    Leg first;
    first.y = view.y;
    first.direction = view.direction;
    first.upper = view.upper;
    first.lower = view.lower;
    Plan best;
    search(first, 0, &best.firstTap, &best.secondTap);
    return best;
}

int AutoplayerPlanner::framesToJaw(const Leg& leg, int depth) const {
    const int margin = static_cast<int>(std::lround(settings_.marginFrames));
    if (depth == 0) return std::max(0, view_->framesToLimit - margin);
    const float room = leg.direction > 0 ? leg.upper - leg.y : leg.y - leg.lower;
    // A whisker off the exact quotient: a turn computed to lie on the limit is on it.
    return static_cast<int>(std::floor(room / view_->climb + 1.0e-3f)) - margin;
}

float AutoplayerPlanner::roomWorth(float upper, float lower) const {
    const float room = upper - lower;
    const float tight = std::max(0.0f, settings_.tightRoom - room);
    return settings_.roomValue * room - settings_.tightness * tight * tight;
}

void AutoplayerPlanner::release(int mark) {
    while (takenCount_ > mark) taken_[takenStack_[--takenCount_]] = false;
}

float AutoplayerPlanner::take(const Leg& leg, int end, bool& opened) {
    const AutoplayerView& v = *view_;
    // The leg from A to B in world units: scrolling is the x axis.
    const float ax = static_cast<float>(leg.start) * v.scroll;
    const float ay = leg.y;
    const float bx = static_cast<float>(end) * v.scroll;
    const float by = leg.y + static_cast<float>(leg.direction) * v.climb * static_cast<float>(end - leg.start);
    const float dx = bx - ax, dy = by - ay;
    const float lengthSquared = dx * dx + dy * dy;
    // The cat is where the frames put it, not anywhere on the line: the nearest frame
    // can be half a frame's flight from the nearest point.
    const float halfFrame = 0.25f * (v.scroll * v.scroll + v.climb * v.climb);
    float worth = 0.0f;
    for (int i = 0; i < v.pickupCount; ++i) {
        const AutoplayerView::Pickup& p = v.pickups[i];
        const float px = p.arrival * v.scroll;
        if (px + p.reach < ax) continue;
        if (px - p.reach > bx) break;
        if (taken_[i]) continue;
        float t = lengthSquared > 0.0f ? ((px - ax) * dx + (p.y - ay) * dy) / lengthSquared : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        const float ex = ax + t * dx - px, ey = ay + t * dy - p.y;
        if (ex * ex + ey * ey + halfFrame > p.reach * p.reach) continue;
        taken_[i] = true;
        takenStack_[takenCount_++] = i;
        worth += p.value;
        opened = opened || p.opensJaws;
    }
    return worth;
}

float AutoplayerPlanner::search(const Leg& leg, int depth, int* turn, int* nextTurn) {
    ++legs_;
    const AutoplayerView& v = *view_;
    const int longest = framesToJaw(leg, depth);
    const int shortest = depth == 0 ? v.framesToNextTap : std::max(1, settings_.tapGapFrames);
    if (longest < shortest) {
        // No tap in time: the sooner the hand can tap, the likelier the cat lives.
        if (turn) *turn = shortest;
        return dead;
    }
    const int horizon = std::max(1, static_cast<int>(std::ceil(v.horizon)));

    // Where to try the turn: at the jaw first (so that a tie keeps the room), then now,
    // then through the best pickups in reach of the next leg.
    int turns[maxTargets + 2];
    int count = 0;
    turns[count++] = leg.start + longest;
    if (depth < settings_.planTaps && legs_ < legBudget) {
        if (depth == 0 && longest > shortest) turns[count++] = leg.start + shortest;
        float bestWorth[maxTargets];
        int bestTurn[maxTargets];
        int found = 0;
        for (int i = 0; i < v.pickupCount && settings_.targetsPerTap > 0; ++i) {
            const AutoplayerView::Pickup& p = v.pickups[i];
            if (p.arrival > static_cast<float>(horizon)) break;
            if (taken_[i] || p.arrival <= static_cast<float>(leg.start + shortest)) continue;
            const float through = 0.5f * (static_cast<float>(leg.start) + p.arrival +
                                       (p.y - leg.y) * static_cast<float>(leg.direction) / v.climb);
            const int at = static_cast<int>(std::lround(through));
            if (at < leg.start + shortest || at > leg.start + longest || static_cast<float>(at) >= p.arrival) continue;
            // Keep the most valuable few, the nearest first among equals.
            int slot = found < settings_.targetsPerTap ? found++ : -1;
            if (slot < 0) {
                int weakest = 0;
                for (int k = 1; k < found; ++k) {
                    if (bestWorth[k] < bestWorth[weakest]) weakest = k;
                }
                if (bestWorth[weakest] >= p.value) continue;
                slot = weakest;
            }
            bestWorth[slot] = p.value;
            bestTurn[slot] = at;
        }
        for (int k = 0; k < found; ++k) {
            if (std::find(turns, turns + count, bestTurn[k]) == turns + count) turns[count++] = bestTurn[k];
        }
    }

    const int horizonTurn = -1;
    float best = dead;
    int bestAt = turns[0];
    int bestNext = horizonTurn;
    for (int c = 0; c < count; ++c) {
        const int at = turns[c];
        const int mark = takenCount_;
        bool opened = false;
        const int end = std::min(at, horizon);
        float worth = take(leg, end, opened);
        const float upper = opened ? v.openUpper : leg.upper;
        const float lower = opened ? v.openLower : leg.lower;
        int following = horizonTurn;
        if (at >= horizon) {
            worth += roomWorth(upper, lower);
        } else {
            Leg next;
            next.start = at;
            next.y = leg.y + static_cast<float>(leg.direction) * v.climb * static_cast<float>(at - leg.start);
            next.direction = -leg.direction;
            next.upper = upper;
            next.lower = lower;
            // The jaw ahead follows the cat to where it turned, unless frozen.
            if (!v.jawsFrozen) {
                if (leg.direction > 0) next.upper = std::min(upper, next.y);
                else next.lower = std::max(lower, next.y);
            }
            worth += settings_.tapValue + search(next, depth + 1, nextTurn ? &following : nullptr, nullptr);
        }
        release(mark);
        if (worth > best + 1.0e-4f) {
            best = worth;
            bestAt = at;
            bestNext = following;
        }
    }
    if (turn) *turn = bestAt - leg.start;
    if (nextTurn) *nextTurn = bestNext == horizonTurn ? horizonTurn : bestAt + bestNext;
    return best;
}

} // namespace jp
