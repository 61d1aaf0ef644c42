#pragma once

// The coroutine library's names, wherever the C++ library keeps them: the web build's
// libc++ has them only under <experimental/coroutine>, and its compiler takes the
// machinery from either namespace.
#if __has_include(<coroutine>)
#include <coroutine>

namespace jp::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace jp::coro
#else
#include <experimental/coroutine>

namespace jp::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace jp::coro
#endif
