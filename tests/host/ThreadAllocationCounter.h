#pragma once

#include <cstddef>

namespace QVA::hosttest
{
// Counts the heap allocations the calling thread makes while the scope is
// alive, the plug-in's included: the test program replaces malloc and its
// relatives, which the plug-in's allocations end in.
class ThreadAllocationScope
{
public:
    ThreadAllocationScope();
    ~ThreadAllocationScope();
    ThreadAllocationScope(const ThreadAllocationScope&) = delete;
    ThreadAllocationScope& operator=(const ThreadAllocationScope&) = delete;

    std::size_t allocations() const;
};
} // namespace QVA::hosttest
