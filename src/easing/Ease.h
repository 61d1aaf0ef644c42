#pragma once

#include <cstdint>

namespace jp {

// Names an easing curve (see Easing::GetEasingFunction). The values are stored in
// content and scene data, so they never change. The Power members are aliases:
// Power0 is Linear, Power1 Quad, Power2 Cubic, Power3 Quart, Power4 Quint.
enum class Ease : int32_t {
    QuadIn = 0,
    Power1In = 1,
    QuadOut = 2,
    Power1Out = 3,
    QuadInOut = 4,
    Power1InOut = 5,
    CubicIn = 6,
    Power2In = 7,
    CubicOut = 8,
    Power2Out = 9,
    CubicInOut = 10,
    Power2InOut = 11,
    QuartIn = 12,
    Power3In = 13,
    QuartOut = 14,
    Power3Out = 15,
    QuartInOut = 16,
    Power3InOut = 17,
    QuintIn = 18,
    Power4In = 19,
    QuintOut = 20,
    Power4Out = 21,
    QuintInOut = 22,
    Power4InOut = 23,
    SineIn = 24,
    SineOut = 25,
    SineInOut = 26,
    ExpoIn = 27,
    ExpoOut = 28,
    ExpoInOut = 29,
    CircIn = 30,
    CircOut = 31,
    CircInOut = 32,
    Linear = 33,
    Power0 = 34,
    Spring = 35,
    BounceIn = 36,
    BounceOut = 37,
    BounceInOut = 38,
    BackIn = 39,
    BackOut = 40,
    BackInOut = 41,
    ElasticIn = 42,
    ElasticOut = 43,
    ElasticInOut = 44,
};

} // namespace jp
