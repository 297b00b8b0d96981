/*
 * Replaces the program's global operator new and delete so that each call to new raises one shared
 * counter before taking memory from the C heap, and AllocationCount reads that counter.
 */
#include "support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replacements pair malloc with free on purpose; GCC cannot see that they replace new/delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Constant-initialized, so allocations made by static constructors are counted too; atomic because
// threads may allocate at once.
std::atomic<std::uint64_t> g_allocations{0};

void* CountedAlloc(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing forms would take for a failure, so an empty
    // request asks for one byte.
    return std::malloc(size ? size : 1);
}
void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc requires: 100 bytes at
    // 64 become 163 / 64 * 64 = 128.
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}
} // namespace

void* operator new(std::size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = CountedAlignedAlloc(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = CountedAlignedAlloc(size, align)) return p;
    throw std::bad_alloc();
}
// free takes back both malloc and aligned_alloc blocks, so every form ignores size and alignment;
// the count never goes down.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

std::uint64_t Quillfen::Bench::AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
