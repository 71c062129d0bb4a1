// Picks the coroutine header: the standard one or, on older libc++, the experimental one.
#pragma once

// The one place that picks the coroutine header: the standard one where the library has it, the
// experimental one on older libc++ (the web build).
#if __has_include(<coroutine>)
#include <coroutine>
namespace host::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace host::co
#else
#include <experimental/coroutine>
// clang 14 warns at every coroutine that the experimental traits will go away; they are all this
// library has.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace host::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace host::co
#endif
