#include "platform/ui/UiFill.h"

#include <algorithm>
#include <cmath>

namespace jp {

namespace {

constexpr float degreesPerRadian = 57.29578f;

float startAngle(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::Right: return 0.0f;
    case FillOrigin::Top: return 90.0f;
    case FillOrigin::Left: return 180.0f;
    case FillOrigin::Bottom: break;
    }
    return 270.0f;
}

float wrapDegrees(float degrees) {
    const float w = std::fmod(degrees, 360.0f);
    return w < 0.0f ? w + 360.0f : w;
}

// How far a direction (degrees, counter-clockwise from +x) lies past the start of the
// sweep, in the sweep's turning sense, in [0, 360).
float sweepOf(float direction, float start, bool clockwise) {
    return wrapDegrees(clockwise ? start - direction : direction - start);
}

bool lowEnd(FillOrigin origin) { return origin == FillOrigin::Left || origin == FillOrigin::Bottom; }

// Where the ray from the centre at `degrees` meets the line v = y, as u; false when it
// runs parallel to the line or away from it.
bool rayMeetsRow(float degrees, float y, float& u) {
    const float r = degrees / degreesPerRadian;
    const float dy = y - 0.5f;
    const float sn = std::sin(r);
    if (std::fabs(sn) < 1e-6f) return false;
    const float t = dy / sn;
    if (t <= 0.0f) return false;
    u = 0.5f + t * std::cos(r);
    return true;
}

void radialPieces(FillOrigin origin, bool clockwise, float amount, int bands, std::vector<UiRect>& out) {
    const float start = startAngle(origin);
    const float end = clockwise ? start - amount * 360.0f : start + amount * 360.0f;
    const float bandHeight = 1.0f / static_cast<float>(bands);
    for (int band = 0; band < bands; ++band) {
        const float v0 = band * bandHeight;
        const float mid = v0 + bandHeight * 0.5f;
        // Along one row the sweep can only change at the start and end rays and at
        // the centre column, so the row splits into at most four runs to test.
        float cuts[5] = {0.0f, 0.5f, 1.0f, 1.0f, 1.0f};
        int count = 3;
        float u = 0.0f;
        if (rayMeetsRow(start, mid, u) && u > 0.0f && u < 1.0f) cuts[count++] = u;
        if (rayMeetsRow(end, mid, u) && u > 0.0f && u < 1.0f) cuts[count++] = u;
        // At most five values: an insertion sort (std::sort here trips a false
        // out-of-bounds warning in g++ 12's release builds).
        for (int i = 1; i < count; ++i) {
            for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
        }
        float runStart = -1.0f;
        for (int i = 0; i + 1 < count; ++i) {
            const float a = cuts[i], b = cuts[i + 1];
            if (b - a <= 0.0f) continue;
            const bool inside = UiFill::radialContains(origin, clockwise, amount, (a + b) * 0.5f, mid);
            if (inside && runStart < 0.0f) runStart = a;
            if (!inside && runStart >= 0.0f) {
                out.push_back({runStart, v0, a - runStart, bandHeight});
                runStart = -1.0f;
            }
        }
        if (runStart >= 0.0f) out.push_back({runStart, v0, 1.0f - runStart, bandHeight});
    }
}

} // namespace

bool UiFill::radialContains(FillOrigin origin, bool clockwise, float amount, float u, float v) {
    if (amount >= 1.0f) return true;
    if (!(amount > 0.0f)) return false;
    const float du = u - 0.5f, dv = v - 0.5f;
    if (du == 0.0f && dv == 0.0f) return true;
    const float direction = std::atan2(dv, du) * degreesPerRadian;
    return sweepOf(direction, startAngle(origin), clockwise) < amount * 360.0f;
}

void UiFill::pieces(FillMethod method, FillOrigin origin, bool clockwise, float amount, int bands,
                    std::vector<UiRect>& out) {
    out.clear();
    const float a = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;
    if (a <= 0.0f) return;
    if (a >= 1.0f) {
        out.push_back({0, 0, 1, 1});
        return;
    }
    switch (method) {
    case FillMethod::Horizontal:
        out.push_back(lowEnd(origin) ? UiRect{0, 0, a, 1} : UiRect{1 - a, 0, a, 1});
        return;
    case FillMethod::Vertical:
        out.push_back(lowEnd(origin) ? UiRect{0, 0, 1, a} : UiRect{0, 1 - a, 1, a});
        return;
    case FillMethod::Radial360:
        radialPieces(origin, clockwise, a, std::max(bands, 2), out);
        return;
    }
}

} // namespace jp
