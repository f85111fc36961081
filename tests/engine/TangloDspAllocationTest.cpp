#include "TangloDspTestRig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

// Counts the heap allocations made on the thread that switched counting on.
// The replacement serves the whole test program; it only counts while asked.
namespace
{
thread_local bool countingAllocations = false;
thread_local long allocationCount = 0;

void* allocate(std::size_t size, std::size_t alignment)
{
    if (countingAllocations)
        ++allocationCount;
    if (size == 0)
        size = 1;
    void* p = alignment <= alignof(std::max_align_t)
                  ? std::malloc(size)
                  : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}
} // namespace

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
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

namespace QVA
{
namespace
{
using I = TangloDspInspector;

TEST(TangloDspAllocation, processingAndRebuildsAllocateNothing)
{
    // The counter itself sees allocations.
    countingAllocations = true;
    allocationCount = 0;
    delete new std::vector<float>(16);
    countingAllocations = false;
    ASSERT_EQ(allocationCount, 2);

    for (const double fs : { 44100.0, 96000.0 })
    {
        SCOPED_TRACE(fs);
        TangloDsp engine(nullptr);
        engine.prepare(fs, 512, 2, 2);
        std::vector<float> a(512), b(512);
        std::vector<double> da(512), db(512);
        float* channels[2] { a.data(), b.data() };
        double* doubles[2] { da.data(), db.data() };
        const auto fill = [&](std::int64_t block)
        {
            for (std::size_t i = 0; i < 512; ++i)
            {
                a[i] = noise(0, block * 512 + static_cast<std::int64_t>(i));
                b[i] = noise(1, block * 512 + static_cast<std::int64_t>(i));
                da[i] = a[i];
                db[i] = b[i];
            }
        };

        countingAllocations = true;
        allocationCount = 0;
        for (std::int32_t index = 0; index < ParameterIndex::numProductParameters; ++index)
            engine.setParameter(index, index == 6 ? 3.0f : 0.7f);
        // The longest response, whose rebuild is spread over many blocks.
        engine.setParameter(ParameterIndex::springSize, 6.0f);
        engine.setParameter(ParameterIndex::decay, 1.0f);
        bool spread = false;
        for (std::int64_t block = 0; block < 400; ++block)
        {
            spread = spread || I::rebuildUnderWay(engine);
            fill(block);
            if (block == 120)
                engine.setParameter(ParameterIndex::spring, 4.0f); // a second rebuild, during the crossfade
            if (block % 2 == 0)
                engine.process(300 + static_cast<std::int32_t>(block % 212), channels, channels);
            else
                engine.process(512, doubles, doubles);
        }
        countingAllocations = false;

        EXPECT_EQ(allocationCount, 0);
        EXPECT_TRUE(spread);
        EXPECT_EQ(I::currentSlot(engine), 2);
        EXPECT_GT(I::crossfadeActive(engine), 0);
    }
}
} // namespace
} // namespace QVA
