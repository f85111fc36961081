/*
 * Replaces the program's malloc, calloc, realloc and posix_memalign with versions that note the
 * call and pass it on to glibc. Flag and counter are per thread, so allocations on other threads
 * are not counted. A scope's constructor zeroes the counter and starts counting, and its
 * destructor stops it, so scopes on one thread must not be nested.
 */
#include "tests/host/ThreadAllocationCounter.h"

#include <cerrno>
#include <cstdlib>

namespace
{
thread_local bool counting = false;
thread_local std::size_t count = 0;

void note()
{
    if (counting)
        ++count;
}
} // namespace

// glibc's own entry points behind the replacements.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void* __libc_memalign(std::size_t, std::size_t);

extern "C" void* malloc(std::size_t size)
{
    note();
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t numElements, std::size_t size)
{
    note();
    return __libc_calloc(numElements, size);
}

extern "C" void* realloc(void* pointer, std::size_t size)
{
    note();
    return __libc_realloc(pointer, size);
}

extern "C" int posix_memalign(void** pointer, std::size_t alignment, std::size_t size)
{
    note();
    *pointer = __libc_memalign(alignment, size);
    // posix_memalign reports failure through its return value, not through errno.
    return *pointer == nullptr ? ENOMEM : 0;
}

namespace QVA::hosttest
{
ThreadAllocationScope::ThreadAllocationScope()
{
    count = 0;
    counting = true;
}

ThreadAllocationScope::~ThreadAllocationScope()
{
    counting = false;
}

std::size_t ThreadAllocationScope::allocations() const
{
    return count;
}
} // namespace QVA::hosttest
