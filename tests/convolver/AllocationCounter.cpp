/*
 * Replaces the C++ allocation operators and malloc, calloc and realloc with versions that keep
 * counts in process-wide atomics. The operators go through allocate and release, which keep the
 * live balance at all times and the per-scope counts only while a scope is armed. The C functions
 * add to the allocation count alone and then hand over to glibc. A FailingAllocation sets a
 * countdown that allocate runs down before it asks for memory.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
// Number of scopes alive, not a flag, so counting goes on until the last one ends.
std::atomic<int> armed{0};
std::atomic<std::size_t> allocationCount{0};
std::atomic<std::size_t> releaseCount{0};
std::atomic<long> live{0};
// 0 means that no failure is pending.
std::atomic<long> allocationsUntilFailure{0};

void noteAllocation()
{
    live.fetch_add(1, std::memory_order_relaxed);
    if (armed.load(std::memory_order_relaxed) > 0)
        allocationCount.fetch_add(1, std::memory_order_relaxed);
}

void noteRelease()
{
    live.fetch_sub(1, std::memory_order_relaxed);
    if (armed.load(std::memory_order_relaxed) > 0)
        releaseCount.fetch_add(1, std::memory_order_relaxed);
}

void* allocate(std::size_t size, std::size_t alignment)
{
    // With 3 stored, fetch_sub returns 3, 2 and then 1, so the third call throws. The counter then
    // rests at 0 and later calls allocate normally.
    if (allocationsUntilFailure.load(std::memory_order_relaxed) > 0
        && allocationsUntilFailure.fetch_sub(1, std::memory_order_relaxed) == 1)
        throw std::bad_alloc();
    void* p = nullptr;
    // The operators without an alignment pass 0 and take this branch. Size 0 becomes 1 because
    // operator new may not return null.
    if (alignment <= alignof(std::max_align_t))
        p = std::malloc(size == 0 ? 1 : size);
    else if (posix_memalign(&p, alignment, size == 0 ? alignment : size) != 0)
        p = nullptr;
    if (p == nullptr)
        throw std::bad_alloc();
    noteAllocation();
    return p;
}

void release(void* p)
{
    if (p == nullptr)
        return;
    // Null returned above without a count, as no allocation stands behind it.
    noteRelease();
    std::free(p);
}
} // namespace

// glibc's own entry points, so that C allocations (FFTW's among them) count too.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void* __libc_memalign(std::size_t, std::size_t);

extern "C" void* malloc(std::size_t size)
{
    if (armed.load(std::memory_order_relaxed) > 0)
        allocationCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size)
{
    if (armed.load(std::memory_order_relaxed) > 0)
        allocationCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* p, std::size_t size)
{
    if (armed.load(std::memory_order_relaxed) > 0)
        allocationCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}

void* operator new(std::size_t size) { return allocate(size, 0); }
void* operator new[](std::size_t size) { return allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocate(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // The nothrow forms share the countdown too, and report its failure as null.
    try { return allocate(size, 0); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate(size, 0); } catch (...) { return nullptr; }
}
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }

AllocationScope::AllocationScope()
{
    // The counts are shared, so a scope opened inside another restarts the outer one's counts as
    // well.
    allocationCount = 0;
    releaseCount = 0;
    armed.fetch_add(1);
}

AllocationScope::~AllocationScope()
{
    armed.fetch_sub(1);
}

std::size_t AllocationScope::allocations() const
{
    return allocationCount.load();
}

std::size_t AllocationScope::releases() const
{
    return releaseCount.load();
}

long liveAllocations()
{
    return live.load();
}

FailingAllocation::FailingAllocation(long n)
{
    allocationsUntilFailure.store(n);
}

FailingAllocation::~FailingAllocation()
{
    // Clears a countdown that was not used up, so that no later allocation fails.
    allocationsUntilFailure.store(0);
}
