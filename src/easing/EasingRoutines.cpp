/*
 * Drives every ease through one coroutine template that advances a timer, asks a curve for
 * progress and hands the interpolated value to a channel. A channel either calls the caller's
 * callback or writes to a scene object's transform, and it is asked for a fault before each
 * delivery. The public calls differ in the channel, the start value and the Finish they pass. Each
 * one makes sure the engine's shared holder exists before it starts the routine there. The
 * reserving call builds the same coroutine types without starting them, so that their frames are
 * ready for reuse.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "easing/Easing.h"
#include "platform/engine/Engine.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace jp {


namespace {

// When OnComplete runs once the timer has reached the duration. The value and vector
// routines have always waited one frame more than the others; callers time their
// chains to that, so the difference stays.
enum class Finish { NextFrame, AtOnce };

// Where an eased value goes. A channel says what stops it from delivering (nullptr:
// nothing), may take the start from its target, and delivers.
template <class T>
struct CallbackChannel {
    using Value = T;
    Callback<void(T)> onUpdate;
    // Names the public call in the error log. Only the pointer is kept, so it must outlive the
    // routine; the callers pass string literals.
    const char* operation;

    // The caller already gave the start, so there is nothing to take from a target.
    void captureStart(T&) const {}
    const char* fault() const { return onUpdate ? nullptr : "OnUpdate is missing"; }
    void deliver(const T& value) const { onUpdate(value); }
};

// A target that is being destroyed counts as gone: it takes no more hooks either.
SceneObject* liveTarget(const Ref<SceneObject>& target) {
    SceneObject* object = target.get();
    return object && !object->isDestroying() ? object : nullptr;
}

constexpr const char* kTargetGone = "the target object is missing or destroyed";

struct PositionChannel {
    using Value = Vector3;
    Ref<SceneObject> target;
    bool isLocal;
    const char* operation = "EasePosition";

    // Reads the same space that deliver() writes, or the first step would jump. With the target
    // gone, start keeps the caller's zero vector, which is never delivered because fault() ends
    // the routine first.
    void captureStart(Vector3& start) const {
        if (SceneObject* object = liveTarget(target)) {
            start = isLocal ? object->transform().localPosition() : object->transform().position();
        }
    }
    const char* fault() const { return liveTarget(target) ? nullptr : kTargetGone; }
    // Uses the target unchecked: easeRoutine calls fault() just before, in the same step, and does
    // not deliver if it names a fault.
    void deliver(Vector3 value) const {
        Transform& t = target.get()->transform();
        if (isLocal) {
            t.setLocalPosition(value);
        } else {
            t.setPosition(value);
        }
    }
};

struct ScaleChannel {
    using Value = Vector3;
    Ref<SceneObject> target;
    const char* operation = "EaseScale";

    void captureStart(Vector3& start) const {
        if (SceneObject* object = liveTarget(target)) start = object->transform().localScale();
    }
    const char* fault() const { return liveTarget(target) ? nullptr : kTargetGone; }
    void deliver(Vector3 value) const { target.get()->transform().setLocalScale(value); }
};

void reportFailure(const char* operation, const std::string& what) {
    Log::error(std::string("Easing.") + operation + ": " + what + "; the routine ended without OnComplete");
}

// The one routine body behind every easing operation. Its state lives in the coroutine
// frame, allocated once when the routine is made; a step allocates nothing.
template <class Channel>
Routine easeRoutine(typename Channel::Value start, typename Channel::Value end, float duration,
                    Ease function, Channel channel, Callback<void()> onComplete, Finish finish) {
    // Looked up once for the whole run. A null curve is reported only inside the loop, so an
    // unknown Ease with a duration of 0 still reaches OnComplete.
    const Easing::EasingFunction curve = Easing::GetEasingFunction(function);
    // Done in the routine's first step, before the loop, so the start is fixed once and later
    // moves of the target by other code do not shift the ease.
    channel.captureStart(start);
    float timer = 0.0f;
    while (timer < duration) {
        // The clamp lands the last step exactly on the duration, which both gives the curve its
        // end point and ends the loop. With a duration of 1 and deltas of 0.4 the timer goes 0.4,
        // 0.8, 1.0: three deliveries.
        timer = std::clamp(timer + Time::deltaTime(), 0.0f, duration);
        if (!curve) {
            reportFailure(channel.operation,
                          "Ease " + std::to_string(static_cast<int32_t>(function)) + " names no curve");
            co_return;
        }
        // Asked again at every step, because a target can be destroyed between two frames. Leaving
        // by co_return skips OnComplete.
        if (const char* fault = channel.fault()) {
            reportFailure(channel.operation, fault);
            co_return;
        }
        const float p = curve(timer, duration);
        // The progress is not limited to 0..1: easing from 10 to 20, a progress of 1.08 delivers
        // 20.8.
        channel.deliver(start + (end - start) * p);
        co_await nextFrame();
    }
    // The loop has already waited one frame after the last delivery, so this wait is the second
    // one.
    if (finish == Finish::NextFrame) co_await nextFrame();
    if (onComplete) onComplete();
}

// Not a coroutine itself: it wraps the callback in a channel and passes on easeRoutine's routine,
// so only one frame is made per ease.
template <class T>
Routine callbackRoutine(T start, T end, float duration, Ease function, Callback<void(T)> onUpdate,
                        Callback<void()> onComplete, const char* operation, Finish finish) {
    return easeRoutine(start, end, duration, function, CallbackChannel<T>{std::move(onUpdate), operation},
                       std::move(onComplete), finish);
}

} // namespace

Ref<Easing>& Easing::instance() {
    struct Holder {
        Ref<Easing> easing;
    };
    return Engine::current().owned<Holder>().easing;
}

// A non-null reference is not enough, since an object can still be reached while it is being
// destroyed. Call this before using instance(), which is empty until the first ease.
void Easing::CheckInstance() {
    const Easing* holder = instance().get();
    if (holder && !holder->sceneObject().isDestroying()) return;
    SceneObject& object = SceneObject::create("EasingUtility");
    instance().reset(&object.addComponent<Easing>());
}

RoutineHandle Easing::EaseValue(float start, float end, float duration, Ease function,
                                Callback<void(float)> OnUpdate, Callback<void()> OnComplete) {
    CheckInstance();
    return instance()->startRoutine(callbackRoutine(start, end, duration, function, std::move(OnUpdate),
                                                  std::move(OnComplete), "EaseValue", Finish::NextFrame));
}

RoutineHandle Easing::EaseVector(Vector2 start, Vector2 end, float duration, Ease function,
                                 Callback<void(Vector2)> OnUpdate, Callback<void()> OnComplete) {
    CheckInstance();
    return instance()->startRoutine(callbackRoutine(start, end, duration, function, std::move(OnUpdate),
                                                  std::move(OnComplete), "EaseVector", Finish::NextFrame));
}

RoutineHandle Easing::EaseVector(Vector3 start, Vector3 end, float duration, Ease function,
                                 Callback<void(Vector3)> OnUpdate, Callback<void()> OnComplete) {
    CheckInstance();
    return instance()->startRoutine(callbackRoutine(start, end, duration, function, std::move(OnUpdate),
                                                  std::move(OnComplete), "EaseVector", Finish::NextFrame));
}

RoutineHandle Easing::EaseVector(Vector4 start, Vector4 end, float duration, Ease function,
                                 Callback<void(Vector4)> OnUpdate, Callback<void()> OnComplete) {
    CheckInstance();
    return instance()->startRoutine(callbackRoutine(start, end, duration, function, std::move(OnUpdate),
                                                  std::move(OnComplete), "EaseVector", Finish::NextFrame));
}

// Takes the same path as the vectors but finishes with AtOnce, so a chain timed on its OnComplete
// continues a frame sooner than one on EaseVector.
RoutineHandle Easing::EaseColour(Colour start, Colour end, float duration, Ease function,
                                 Callback<void(Colour)> OnUpdate, Callback<void()> OnComplete) {
    CheckInstance();
    return instance()->startRoutine(callbackRoutine(start, end, duration, function, std::move(OnUpdate),
                                                  std::move(OnComplete), "EaseColour", Finish::AtOnce));
}

RoutineHandle Easing::EasePosition(Ref<SceneObject> target, Vector3 endPosition, float duration, Ease function,
                                   bool isLocal, Callback<void()> OnComplete) {
    CheckInstance();
    // The start is taken from the target at the first step, inside this call.
    return instance()->startRoutine(easeRoutine(Vector3{}, endPosition, duration, function,
                                              PositionChannel{target, isLocal}, std::move(OnComplete),
                                              Finish::AtOnce));
}

// The zero start is a placeholder that ScaleChannel::captureStart replaces with the target's scale
// in the first step.
RoutineHandle Easing::EaseScale(Ref<SceneObject> target, Vector3 endScale, float duration, Ease function,
                                Callback<void()> OnComplete) {
    CheckInstance();
    return instance()->startRoutine(easeRoutine(Vector3{}, endScale, duration, function, ScaleChannel{target},
                                              std::move(OnComplete), Finish::AtOnce));
}

void Easing::ReserveRoutines(int count) {
    if (count <= 0) return;
    // A routine made and dropped unstarted runs nothing, and its frame goes back to the
    // routine pool. Operations whose frames share a size share the blocks too.
    std::vector<Routine> made;
    made.reserve(static_cast<size_t>(count));
    // Keeps all the routines alive together before dropping them. Dropping each one as it is made
    // would let the next reuse its block, so a count of 3 would leave room for one ease, not
    // three.
    auto reserve = [&](auto make) {
        for (int i = 0; i < count; ++i) made.push_back(make());
        made.clear();
    };
    constexpr Ease any = Ease::Linear;
    // Each batch must go through the same template types as the public call it stands for, because
    // the frame's size depends on them. A new easing operation with a channel of its own needs a
    // batch here too.
    reserve([] {
        return callbackRoutine(0.0f, 0.0f, 0.0f, any, Callback<void(float)>{}, {}, "EaseValue", Finish::NextFrame);
    });
    reserve([] {
        return callbackRoutine(Vector2{}, Vector2{}, 0.0f, any, Callback<void(Vector2)>{}, {}, "EaseVector",
                               Finish::NextFrame);
    });
    reserve([] {
        return callbackRoutine(Vector3{}, Vector3{}, 0.0f, any, Callback<void(Vector3)>{}, {}, "EaseVector",
                               Finish::NextFrame);
    });
    reserve([] {
        return callbackRoutine(Vector4{}, Vector4{}, 0.0f, any, Callback<void(Vector4)>{}, {}, "EaseVector",
                               Finish::NextFrame);
    });
    reserve([] {
        return callbackRoutine(Colour{}, Colour{}, 0.0f, any, Callback<void(Colour)>{}, {}, "EaseColour",
                               Finish::AtOnce);
    });
    reserve([] {
        return easeRoutine(Vector3{}, Vector3{}, 0.0f, any, PositionChannel{{}, false}, {}, Finish::AtOnce);
    });
    reserve([] { return easeRoutine(Vector3{}, Vector3{}, 0.0f, any, ScaleChannel{{}}, {}, Finish::AtOnce); });
}

void Easing::Stop(RoutineHandle routine) {
    if (!routine) return;
    // A handle can outlive the holder that ran it. A new holder is then made just so that there is
    // an object to call stopRoutine on.
    CheckInstance();
    instance()->stopRoutine(routine);
}

} // namespace jp
