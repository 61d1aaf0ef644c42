#pragma once


#include "easing/Ease.h"
#include "platform/scene/Behaviour.h"
#include "platform/base/Callback.h"
#include "platform/base/Colour.h"
#include "platform/base/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/base/Vector4.h"

namespace jp {

class SceneObject;

// Easing curves and the routines that ease a value along them.
//
// Curves: pure functions of (currentTime, duration) in any one time unit, returning a
// progress factor that runs from 0 to (about) 1. Nothing is clamped: Back, Elastic and
// Spring overshoot by shape, and every curve except QuadInOut and Spring extrapolates
// outside 0..duration. Single-precision throughout.
//
// Routines: every easing routine runs on one shared holder, an object named
// "EasingUtility" with this behaviour, made on first use in the current scene and gone
// with that scene (the next call after a scene change makes a new one). A routine's
// first step runs inside the starting call and already adds that frame's delta; later
// steps run once per frame after the frame's update() calls. The k-th delivery uses
// timer = min(d0 + ... + dk, duration). After the last delivery, OnComplete (optional)
// runs two frames later for EaseValue and EaseVector, one frame later for EaseColour,
// EasePosition and EaseScale. With duration <= 0 nothing is delivered and OnComplete
// runs one frame later (value, vector) or inside the starting call (colour, position,
// scale). A routine that ends inside the starting call returns an empty handle.
// A missing OnUpdate, a missing or destroyed target, or an Ease outside 0..44 logs an
// error at the first step that would deliver, and the routine ends without OnComplete.
// Stopping a routine, or the end of the holder's scene, ends it silently. Callbacks are
// copied into the routine (small ones inline, so a routine started in play allocates
// nothing once warmed up) and called on the main thread.
class Easing : public Behaviour {
public:
    using EasingFunction = float (*)(float currentTime, float duration);

    // The curve an Ease names (aliases give the very same function), or nullptr for a
    // value outside 0..44. A constant table: no allocation.
    static EasingFunction GetEasingFunction(Ease function);

    static float QuadIn(float currentTime, float duration);
    static float QuadOut(float currentTime, float duration);
    // The only curve that guards its input: 0 before 0, 1 after duration.
    static float QuadInOut(float currentTime, float duration);
    static float CubicIn(float currentTime, float duration);
    static float CubicOut(float currentTime, float duration);
    static float CubicInOut(float currentTime, float duration);
    static float QuartIn(float currentTime, float duration);
    static float QuartOut(float currentTime, float duration);
    static float QuartInOut(float currentTime, float duration);
    static float QuintIn(float currentTime, float duration);
    static float QuintOut(float currentTime, float duration);
    static float QuintInOut(float currentTime, float duration);
    static float SineIn(float currentTime, float duration);
    static float SineOut(float currentTime, float duration);
    static float SineInOut(float currentTime, float duration);
    // The Expo curves have no special case at the ends: ExpoIn starts at 2^-10,
    // ExpoOut and ExpoInOut end 2^-10 and 2^-11 short of 1.
    static float ExpoIn(float currentTime, float duration);
    static float ExpoOut(float currentTime, float duration);
    static float ExpoInOut(float currentTime, float duration);
    static float CircIn(float currentTime, float duration);
    static float CircOut(float currentTime, float duration);
    static float CircInOut(float currentTime, float duration);
    static float Linear(float currentTime, float duration);
    // Clamps progress into 0..1, then overshoots to about 1.084 near 0.58 and settles.
    static float Spring(float currentTime, float duration);
    // The mirror of BounceOut: bounces off 0 before rising to 1.
    static float BounceIn(float currentTime, float duration);
    static float BounceOut(float currentTime, float duration);
    // BounceIn over the first half, BounceOut over the second.
    static float BounceInOut(float currentTime, float duration);
    static float BackIn(float currentTime, float duration);
    static float BackOut(float currentTime, float duration);
    static float BackInOut(float currentTime, float duration);
    // The Elastic curves are exactly 0 at the start and exactly 1 at the end.
    static float ElasticIn(float currentTime, float duration);
    static float ElasticOut(float currentTime, float duration);
    static float ElasticInOut(float currentTime, float duration);

    // Eases a float from start to end over duration seconds; OnUpdate gets each value.
    static RoutineHandle EaseValue(float start, float end, float duration, Ease function,
                                   Callback<void(float)> OnUpdate,
                                   Callback<void()> OnComplete = {});
    // Eases a vector component by component; OnUpdate gets each value.
    static RoutineHandle EaseVector(Vector2 start, Vector2 end, float duration, Ease function,
                                    Callback<void(Vector2)> OnUpdate,
                                    Callback<void()> OnComplete = {});
    static RoutineHandle EaseVector(Vector3 start, Vector3 end, float duration, Ease function,
                                    Callback<void(Vector3)> OnUpdate,
                                    Callback<void()> OnComplete = {});
    static RoutineHandle EaseVector(Vector4 start, Vector4 end, float duration, Ease function,
                                    Callback<void(Vector4)> OnUpdate,
                                    Callback<void()> OnComplete = {});
    // Moves target from where it is at the starting call to endPosition: in world space,
    // or relative to its parent when isLocal. The target is held weakly.
    static RoutineHandle EasePosition(Ref<SceneObject> target, Vector3 endPosition, float duration,
                                      Ease function, bool isLocal = false,
                                      Callback<void()> OnComplete = {});
    // Scales target (its scale relative to its parent) from its scale at the starting
    // call to endScale. The target is held weakly.
    static RoutineHandle EaseScale(Ref<SceneObject> target, Vector3 endScale, float duration,
                                   Ease function, Callback<void()> OnComplete = {});
    // Eases a colour channel by channel (r, g, b, a); OnUpdate gets each value.
    static RoutineHandle EaseColour(Colour start, Colour end, float duration, Ease function,
                                    Callback<void(Colour)> OnUpdate,
                                    Callback<void()> OnComplete = {});
    // Makes room for `count` routines of every easing operation running at once: their
    // frames are made now and kept for reuse, so that a scene that reserves as it is
    // built starts up to that many eases in play without allocating. Nothing runs.
    static void ReserveRoutines(int count);
    // Ends that routine at once: no further delivery, no OnComplete; what it delivered
    // last stays. An empty handle does nothing (and makes no holder); an ended one too.
    static void Stop(RoutineHandle routine);

private:
    // Makes the holder when there is none or its object is destroyed.
    static void CheckInstance();

    // The behaviour on the "EasingUtility" object that owns every running routine: one
    // per engine, so that two engines in one process each run their own eases.
    static Ref<Easing>& instance();
};

} // namespace jp
