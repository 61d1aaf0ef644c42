#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/routines/Routine.h"

namespace jp {

class Behaviour;

// Engine use: runs every frame routine of one engine, in the order they were started.
// Behaviours reach it through Behaviour::startRoutine and stopRoutine.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the first step now; the handle is empty when the routine ended in that step.
    RoutineHandle start(Behaviour& owner, Routine routine, uint64_t frame);
    void stop(RoutineHandle handle);
    void stopAll(const Behaviour& owner);
    bool isRunning(RoutineHandle handle) const;
    // Resumes every routine whose wait is over; routines started in this pass wait for
    // the next frame.
    void resumeAll(uint64_t frame, float deltaTime);
    size_t runningCount() const;
    // Room for this many routines at once, made now (as a scene is built) rather than by
    // the first frame that runs more than ever before.
    void reserve(size_t routines);

private:
    struct Record {
        Routine::Handle coroutine;
        Behaviour* owner = nullptr;
        uint64_t serial = 0;
        uint64_t lastStepFrame = 0;
        float waited = 0.0f;
        bool running = false; // on the call stack: its frame must not be destroyed now
        bool stopped = false;
    };

    Record* find(uint64_t serial);
    const Record* find(uint64_t serial) const;
    // Resumes records_[index] once and retires it if it finished or was stopped.
    void step(size_t index, uint64_t frame);
    void retire(Record& record);

    std::vector<Record> records_; // ascending serials: start order
};

} // namespace jp
