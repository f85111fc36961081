/*
 * Runs the engine through parameter changes, float and double blocks and two spring rebuilds while
 * a scope counts the allocations of this thread. Buffers and preparation come before the scope, so
 * that only setParameter, process and the test's own loop are counted. The checks after the loop
 * make sure that the rebuilds really took place, since a count of 0 would otherwise prove little.
 */
#include "TangloDspTestRig.h"

#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

namespace QVA
{
namespace
{
using I = TangloDspInspector;

TEST(TangloDspAllocation, processingAndRebuildsAllocateNothing)
{
    {
        // The counter itself sees allocations.
        testsupport::ThreadAllocationScope scope;
        // One allocation for the vector object and one for its 16 floats.
        delete new std::vector<float>(16);
        ASSERT_EQ(scope.allocations(), 2u);
    }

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
                // The position advances by 512 per block even when process takes fewer samples, so
                // a short block skips the rest of its noise.
                a[i] = noise(0, block * 512 + static_cast<std::int64_t>(i));
                b[i] = noise(1, block * 512 + static_cast<std::int64_t>(i));
                da[i] = a[i];
                db[i] = b[i];
            }
        };

        std::size_t allocations = 0;
        bool spread = false;
        {
            testsupport::ThreadAllocationScope counting;
            for (std::int32_t index = 0; index < ParameterIndex::numProductParameters; ++index)
                engine.setParameter(index, index == ParameterIndex::spring ? 3.0f : 0.7f);
            // The longest response, whose rebuild is spread over many blocks.
            engine.setParameter(ParameterIndex::springSize, 6.0f);
            engine.setParameter(ParameterIndex::decay, 1.0f);
            for (std::int64_t block = 0; block < 400; ++block)
            {
                // Read between blocks, where an active rebuild means that it did not finish within
                // the call that started it.
                spread = spread || I::rebuildUnderWay(engine);
                fill(block);
                if (block == 120)
                    engine.setParameter(ParameterIndex::spring, 4.0f); // a second rebuild, during the crossfade
                // Even blocks vary from 300 to 510 samples and stay below the prepared 512; odd
                // ones take the double path at full size. Input and output share the same buffers.
                if (block % 2 == 0)
                    engine.process(300 + static_cast<std::int32_t>(block % 212), channels, channels);
                else
                    engine.process(512, doubles, doubles);
            }
            // Taken before the checks below, whose own allocations must not count.
            allocations = counting.allocations();
        }

        EXPECT_EQ(allocations, 0u);
        EXPECT_TRUE(spread);
        // The slot goes from -1 after preparation to 1 and then 2, so both rebuilds have finished.
        EXPECT_EQ(I::currentSlot(engine), 2);
        EXPECT_GT(I::crossfadeActive(engine), 0);
    }
}
} // namespace
} // namespace QVA
