#pragma once

#include <cstddef>

// Counts heap allocations and releases made by any thread while a scope is
// alive; the test binary replaces the global allocation functions for this.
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

// Allocations not yet released, counted over the whole run.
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
