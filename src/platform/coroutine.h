#pragma once
// One place that names the coroutine library: the browser build's libc++ keeps it in
// <experimental/coroutine>.
#if __has_include(<coroutine>) && !defined(QUORVANE_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
