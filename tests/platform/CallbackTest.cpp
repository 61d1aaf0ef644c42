/*
 * Checks how Callback stores, copies, moves and empties the callables it holds. Allocation counts
 * and shared_ptr use counts show where a callable lives and when it is released.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "platform/base/Callback.h"
#include "support/AllocationCounter.h"

namespace jp {
namespace {

TEST(Callback, SmallCallablesLiveInsideAndCopyAndMoveLikeValues) {
    int calls = 0;
    std::array<int, 8> payload{1, 2, 3, 4, 5, 6, 7, 8}; // 32 bytes: past std::function's buffer
    const test::AllocationCounter allocations;
    Callback<int(int)> f = [&calls, payload](int x) { return ++calls + x + payload[7]; };
    Callback<int(int)> copy = f;
    Callback<int(int)> moved = std::move(f);
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_FALSE(f);
    // The copies share calls by reference but own their payload: 1 + 1 + 8 = 10, then 2 + 1 + 8 =
    // 11.
    EXPECT_EQ(copy(1), 10);
    EXPECT_EQ(moved(1), 11);
}

TEST(Callback, LargeCallablesGoToTheHeapAndAreFreedWithIt) {
    auto shared = std::make_shared<int>(5);
    std::array<char, 200> big{};
    {
        Callback<int()> f = [shared, big] { return *shared + big[0]; };
        Callback<int()> copy = f;
        // One owner is the local pointer, the others are the captures in f and copy.
        EXPECT_EQ(shared.use_count(), 3);
        EXPECT_EQ(copy(), 5);
    }
    EXPECT_EQ(shared.use_count(), 1);
}

TEST(Callback, EmptySourcesStayEmpty) {
    std::function<void()> none;
    // An empty std::function must not be wrapped as if it were callable.
    Callback<void()> fromEmpty = none;
    Callback<void()> fromNull = nullptr;
    Callback<void()> defaulted;
    EXPECT_FALSE(fromEmpty);
    EXPECT_FALSE(fromNull);
    EXPECT_FALSE(defaulted);
    int hits = 0;
    Callback<void()> fromFunction = std::function<void()>([&] { ++hits; });
    fromFunction();
    EXPECT_EQ(hits, 1);
}

} // namespace
} // namespace jp
