/*
 * Keeps started coroutines in a vector sorted by serial, and steps them from start() and
 * resumeAll(). A record whose coroutine has ended stays in place with a null handle until
 * resumeAll() sweeps it, so the indexes that a pass or a step holds stay good while routines start
 * and end others. A routine stopped during its own step is only marked, and step() destroys it
 * once it has suspended.
 */
#include "platform/routines/RoutineScheduler.h"

#include <algorithm>

namespace jp {

namespace {
// Serials are process-wide so that a handle kept from an earlier engine never names a
// routine of a later one.
uint64_t nextGlobalSerial = 1;
} // namespace

RoutineScheduler::~RoutineScheduler() {
    for (Record& r : records_) {
        if (r.coroutine) r.coroutine.destroy();
    }
}

void RoutineScheduler::reserve(size_t routines) { records_.reserve(routines); }

RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine routine, uint64_t frame) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    const uint64_t serial = nextGlobalSerial++;
    records_.push_back(Record{h, &owner, serial, frame, 0.0f, false, false});
    const size_t index = records_.size() - 1;
    step(index, frame);
    // The step may have started further routines and moved the vector, so the record is reached by
    // index again.
    return records_[index].coroutine ? RoutineHandle{serial} : RoutineHandle{};
}

RoutineScheduler::Record* RoutineScheduler::find(uint64_t serial) {
    // Binary search works because new records get the highest serial and go at the end, and the
    // sweep keeps their order. An ended record not yet swept counts as not found.
    auto it = std::lower_bound(records_.begin(), records_.end(), serial,
                               [](const Record& r, uint64_t s) { return r.serial < s; });
    if (it == records_.end() || it->serial != serial || !it->coroutine) return nullptr;
    return &*it;
}

const RoutineScheduler::Record* RoutineScheduler::find(uint64_t serial) const {
    return const_cast<RoutineScheduler*>(this)->find(serial);
}

void RoutineScheduler::retire(Record& record) {
    if (!record.coroutine) return;
    if (record.running) {
        record.stopped = true; // destroyed by step() once the routine is off the stack
        return;
    }
    record.coroutine.destroy();
    record.coroutine = nullptr;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (!handle) return;
    if (Record* r = find(handle.serial)) retire(*r);
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
    for (Record& r : records_) {
        if (r.owner == &owner) retire(r);
    }
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    const Record* r = handle ? find(handle.serial) : nullptr;
    return r && !r->stopped;
}

void RoutineScheduler::step(size_t index, uint64_t frame) {
    Routine::Handle h = records_[index].coroutine;
    records_[index].running = true;
    h.resume();
    // The vector may have grown during the step: index again.
    Record& r = records_[index];
    r.running = false;
    r.lastStepFrame = frame;
    r.waited = 0.0f;
    // A routine that threw is also done here: unhandled_exception() swallows the exception and the
    // coroutine goes on to its final suspend, which leaves the frame for this code to destroy.
    if (h.done() || r.stopped) {
        h.destroy();
        r.coroutine = nullptr;
    }
}

void RoutineScheduler::resumeAll(uint64_t frame, float deltaTime) {
    const size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        Record& r = records_[i];
        // A routine started earlier in this same frame has already had its step, so it sits out
        // this pass.
        if (!r.coroutine || r.stopped || r.running || r.lastStepFrame >= frame) continue;
        const float wait = r.coroutine.promise().waitSeconds;
        if (wait >= 0.0f) {
            r.waited += deltaTime;
            // With a wait of 0.5 and frames of 0.2, waited goes 0.2, 0.4, 0.6 and the routine
            // resumes in the third frame. step() then resets waited, so the extra 0.1 does not
            // shorten the next wait.
            if (r.waited < wait) continue;
        }
        step(i, frame);
    }
    // Keeps capacity: a frame that starts and ends routines allocates nothing here.
    std::erase_if(records_, [](const Record& r) { return !r.coroutine; });
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(records_.begin(), records_.end(),
                                             [](const Record& r) { return r.coroutine && !r.stopped; }));
}

} // namespace jp
