/*
 * Replaces the C allocation functions and the operators new and delete for the whole test program,
 * so that tests can count allocations or make one fail. Every form of new goes through allocate,
 * which ends in the counted malloc or posix_memalign, and every form of delete goes through
 * release. The scope classes at the end only reset and switch the shared counters that these
 * functions update.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

namespace
{
// While any AllocationScope is alive.
std::atomic<int> armed { 0 };
std::atomic<std::size_t> allocationCount { 0 };
// Counts operator delete only. A plain free is not seen here, although a plain malloc is counted
// as an allocation.
std::atomic<std::size_t> releaseCount { 0 };
// While a ThreadAllocationScope is alive on this thread.
thread_local bool countingThisThread = false;
thread_local std::size_t threadAllocationCount = 0;

// Blocks from operator new that have not been deleted yet, counted at all times and never reset by
// a scope. Compare the value before and after to find blocks left over.
std::atomic<long> live { 0 };
std::atomic<long> allocationsUntilFailure { 0 };

// Runs inside malloc, so it must not allocate anything itself, or it would call itself without
// end.
void noteAllocation()
{
    if (armed.load(std::memory_order_relaxed) > 0)
        allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (countingThisThread)
        ++threadAllocationCount;
}

// An alignment of 0 stands for the plain forms of new and leads to malloc. A size of 0 is raised
// because malloc may answer it with null, which would be taken for a failure below.
void* allocate(std::size_t size, std::size_t alignment)
{
    // fetch_sub returns the value before the step. Starting from 3, two calls pass and leave 1,
    // then the third sees 1 and throws. The counter is then 0, which means off, so only one
    // allocation fails.
    if (allocationsUntilFailure.load(std::memory_order_relaxed) > 0
        && allocationsUntilFailure.fetch_sub(1, std::memory_order_relaxed) == 1)
        throw std::bad_alloc();
    void* p = nullptr;
    if (alignment <= alignof(std::max_align_t))
        p = std::malloc(size == 0 ? 1 : size);
    else if (posix_memalign(&p, alignment, size == 0 ? alignment : size) != 0)
        p = nullptr;
    if (p == nullptr)
        throw std::bad_alloc();
    live.fetch_add(1, std::memory_order_relaxed);
    return p;
}

// Deleting null is allowed and must not lower the live count.
void release(void* p)
{
    if (p == nullptr)
        return;
    live.fetch_sub(1, std::memory_order_relaxed);
    if (armed.load(std::memory_order_relaxed) > 0)
        releaseCount.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}
} // namespace

// glibc's own entry points behind the replacements, so that C allocations
// (FFTW's and the loaded plug-in's among them) count too.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void* __libc_memalign(std::size_t, std::size_t);

// Has to go to glibc's own function, since calling malloc by its name here would end in this same
// function.
extern "C" void* malloc(std::size_t size)
{
    noteAllocation();
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t numElements, std::size_t size)
{
    noteAllocation();
    return __libc_calloc(numElements, size);
}

// Counts as one allocation even when the block can stay where it is.
extern "C" void* realloc(void* pointer, std::size_t size)
{
    noteAllocation();
    return __libc_realloc(pointer, size);
}

extern "C" int posix_memalign(void** pointer, std::size_t alignment, std::size_t size)
{
    noteAllocation();
    *pointer = __libc_memalign(alignment, size);
    // The error is the return value, as callers of posix_memalign expect, and errno is not part of
    // the result.
    return *pointer == nullptr ? ENOMEM : 0;
}

// Operator new ends in the counted malloc or posix_memalign above.
void* operator new(std::size_t size)
{
    return allocate(size, 0);
}
void* operator new[](std::size_t size)
{
    return allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a)
{
    return allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a)
{
    return allocate(size, static_cast<std::size_t>(a));
}
// Callers of the nothrow forms get null for a failure, also for one forced by FailingAllocation.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(size, 0);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(size, 0);
    }
    catch (...)
    {
        return nullptr;
    }
}
void operator delete(void* p) noexcept
{
    release(p);
}
void operator delete[](void* p) noexcept
{
    release(p);
}
// The size and alignment passed to these forms are not needed, because free works from the pointer
// alone.
void operator delete(void* p, std::size_t) noexcept
{
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    release(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    release(p);
}

namespace QVA::testsupport
{
// Clears the counts before arming, so nothing from earlier is included. The counts are shared by
// all scopes and threads: opening a second scope restarts them for the first one too.
AllocationScope::AllocationScope()
{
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

// Counts on the thread that creates it, so it must also end there. The flag does not nest: when an
// inner scope ends, counting stops for the outer one as well.
ThreadAllocationScope::ThreadAllocationScope()
{
    threadAllocationCount = 0;
    countingThisThread = true;
}

ThreadAllocationScope::~ThreadAllocationScope()
{
    countingThisThread = false;
}

std::size_t ThreadAllocationScope::allocations() const
{
    return threadAllocationCount;
}

long liveAllocations()
{
    return live.load();
}

// With n = 1 the next operator new fails, and with 0 none does. Direct calls of malloc are not
// affected.
FailingAllocation::FailingAllocation(long n)
{
    allocationsUntilFailure.store(n);
}

// Switches the countdown off in case fewer than n allocations were made.
FailingAllocation::~FailingAllocation()
{
    allocationsUntilFailure.store(0);
}
} // namespace QVA::testsupport
