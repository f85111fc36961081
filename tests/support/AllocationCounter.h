#pragma once

#include <cstddef>

// A test program that links the allocation counter replaces its allocation
// functions (malloc and its relatives, operator new and delete) with counting
// ones; linked with -rdynamic they serve the libraries it loads too.
namespace QVA::testsupport
{
// Counts the heap allocations and releases any thread makes while a scope is
// alive.
class AllocationScope
{
public:
    AllocationScope();
    ~AllocationScope();
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;

    std::size_t allocations() const;
    std::size_t releases() const;
};

// Counts the heap allocations the calling thread makes while the scope is
// alive; what other threads do meanwhile does not count.
class ThreadAllocationScope
{
public:
    ThreadAllocationScope();
    ~ThreadAllocationScope();
    ThreadAllocationScope(const ThreadAllocationScope&) = delete;
    ThreadAllocationScope& operator=(const ThreadAllocationScope&) = delete;

    std::size_t allocations() const;
};

// Blocks from operator new not yet deleted, counted over the whole run.
long liveAllocations();

// While alive, the n-th operator new from its construction on (counting
// from 1) throws std::bad_alloc instead of allocating.
class FailingAllocation
{
public:
    explicit FailingAllocation(long n);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
};
} // namespace QVA::testsupport
