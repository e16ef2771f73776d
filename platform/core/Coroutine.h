#pragma once
// The coroutine types, from <coroutine> where the standard library has it and from the older
// <experimental/coroutine> where it does not yet (libc++ 13, which the browser build compiles with).
#if __has_include(<coroutine>)
#include <coroutine>
namespace wr::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace wr::coro
#else
#include <experimental/coroutine>
namespace wr::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace wr::coro
#endif
