#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "easing/Ease.h"
#include "easing/Easing.h"
#include "platform/engine/Engine.h"

// Every allocation in this executable goes through these, so a benchmark can count the
// allocations its measured loop makes.
namespace {
std::atomic<uint64_t> allocationCount{0};

void* countedAllocation(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return countedAllocation(size); }
void* operator new[](std::size_t size) { return countedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace jp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One curve evaluation through the dispatch's function pointer.
void BM_CurveEvaluation(benchmark::State& state) {
    Easing::EasingFunction curve = Easing::GetEasingFunction(static_cast<Ease>(state.range(0)));
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve); // keeps the call indirect
        float p = curve(t, 1.0f);
        benchmark::DoNotOptimize(p);
        t = t < 1.0f ? t + 0.001f : 0.0f;
    }
}
BENCHMARK(BM_CurveEvaluation)
    ->ArgName("ease")
    ->Arg(static_cast<int>(Ease::Linear))
    ->Arg(static_cast<int>(Ease::QuadInOut))
    ->Arg(static_cast<int>(Ease::Spring))
    ->Arg(static_cast<int>(Ease::BounceOut))
    ->Arg(static_cast<int>(Ease::ElasticInOut));

// One simulation frame with 1,000 EaseValue routines running (none ends meanwhile).
void BM_FrameWithRunningEaseValues(benchmark::State& state) {
    const int routines = static_cast<int>(state.range(0));
    Engine engine;
    engine.step(kFrame);
    float sink = 0.0f;
    for (int i = 0; i < routines; ++i) {
        Easing::EaseValue(0.0f, 1.0f, 1.0e9f, Ease::QuadInOut, [&sink](float v) { sink += v; });
    }
    engine.step(kFrame); // settle: the first frame after the starts may grow buffers

    const uint64_t before = allocationCount.load(std::memory_order_relaxed);
    for (auto _ : state) engine.step(kFrame);
    const uint64_t allocations = allocationCount.load(std::memory_order_relaxed) - before;

    benchmark::DoNotOptimize(sink);
    const double steps = static_cast<double>(state.iterations()) * routines;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
    state.counters["routine_steps"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameWithRunningEaseValues)->ArgName("routines")->Arg(1000);

// Starting (and stopping) one routine: its state is allocated once, here.
void BM_StartAndStopEaseValue(benchmark::State& state) {
    Engine engine;
    engine.step(kFrame);
    float sink = 0.0f;
    Easing::Stop(Easing::EaseValue(0.0f, 1.0f, 1.0f, Ease::Linear, [&sink](float v) { sink += v; }));
    engine.step(kFrame);

    uint64_t allocations = 0;
    uint64_t sinceFrame = 0;
    for (auto _ : state) {
        const uint64_t before = allocationCount.load(std::memory_order_relaxed);
        Easing::Stop(Easing::EaseValue(0.0f, 1.0f, 1.0f, Ease::Linear, [&sink](float v) { sink += v; }));
        allocations += allocationCount.load(std::memory_order_relaxed) - before;
        // Stopped routines are retired by the next frame; a frame now and then keeps
        // the scheduler's list short without timing a frame per start.
        if (++sinceFrame == 1024) {
            state.PauseTiming();
            engine.step(kFrame);
            state.ResumeTiming();
            sinceFrame = 0;
        }
    }
    benchmark::DoNotOptimize(sink);
    state.counters["allocs_per_start"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartAndStopEaseValue);

} // namespace
} // namespace jp
