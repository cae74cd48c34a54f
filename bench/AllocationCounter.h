#pragma once
// Counts heap allocations for a benchmark program, so a warm path can report how many it made.
// Include it in the one source file of the program: it replaces the global allocation functions.
// The replaced pair is malloc and free on both sides, which the compiler cannot see through at
// inlined call sites.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_alloc {
inline std::atomic<long> g_allocations{0};
inline long Count() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace bench_alloc

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    bench_alloc::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The no-throw forms too: left to the library, what they allocate would reach the free above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    bench_alloc::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
