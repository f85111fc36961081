#include "engine/DelayBuffer.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <new>
#include <utility>

namespace
{
using namespace QVA;
using testsupport::FailingAllocation;
using testsupport::liveAllocations;

class DelayLine : public ::testing::Test
{
protected:
    DelayBuffer& make(std::int32_t channels, std::int32_t length)
    {
        line = createDelayBuffer(std::move(line), channels, length);
        return *line;
    }
    // Each value written into channel 0 and followed by an advance.
    static void writeInTurn(DelayBuffer& b, std::initializer_list<double> values)
    {
        for (double v : values)
        {
            writeDelayBuffer(b, 0, v);
            advanceDelayBuffer(b, 0);
        }
    }

    std::unique_ptr<DelayBuffer> line = std::make_unique<DelayBuffer>();
};

TEST_F(DelayLine, NewAndClearedBuffersReadZeroAtEveryTap)
{
    DelayBuffer& b = make(2, 5);
    for (std::int32_t c = 0; c < 2; ++c)
        for (std::int32_t k = 0; k <= 5; ++k)
            EXPECT_EQ(tapDelayBuffer(b, c, k), 0.0);

    for (int i = 0; i < 7; ++i)
    {
        writeDelayBuffer(b, 1, i + 1.0);
        advanceDelayBuffer(b, 1);
    }
    clearDelayBuffer(b);
    EXPECT_EQ(b.writePositions[1], 0);
    for (std::int32_t k = 0; k <= 5; ++k)
        EXPECT_EQ(tapDelayBuffer(b, 1, k), 0.0);
}

// Taps before and after the advance, on a line of 4 holding 1, 2, 3, 4.
TEST_F(DelayLine, TapsSeeTheValuesWrittenKWritesEarlier)
{
    DelayBuffer& b = make(1, 4);
    writeInTurn(b, { 1.0, 2.0, 3.0 });
    writeDelayBuffer(b, 0, 4.0);
    const double beforeAdvance[] = { 4.0, 3.0, 2.0, 1.0, 4.0 };
    for (std::int32_t k = 0; k <= 4; ++k)
        EXPECT_EQ(tapDelayBuffer(b, 0, k), beforeAdvance[k]) << "tap " << k;

    advanceDelayBuffer(b, 0);
    EXPECT_EQ(b.writePositions[0], 0); // four advances wrap to the start
    const double afterAdvance[] = { 1.0, 4.0, 3.0, 2.0, 1.0 };
    for (std::int32_t k = 0; k <= 4; ++k)
        EXPECT_EQ(tapDelayBuffer(b, 0, k), afterAdvance[k]) << "tap " << k;
}

TEST_F(DelayLine, ReadInterpolatesBetweenWholeDelays)
{
    DelayBuffer& b = make(1, 8);
    writeInTurn(b, { 10.0, 20.0, 40.0 });
    writeDelayBuffer(b, 0, 80.0);
    EXPECT_EQ(readDelayBuffer(b, 0, 0.0), 80.0);
    EXPECT_EQ(readDelayBuffer(b, 0, 1.5), 30.0);
    EXPECT_EQ(readDelayBuffer(b, 0, 2.25), 17.5);
}

TEST_F(DelayLine, LengthOneTapsReadTheValueJustWritten)
{
    DelayBuffer& b = make(1, 1);
    writeDelayBuffer(b, 0, 3.0);
    EXPECT_EQ(tapDelayBuffer(b, 0, 0), 3.0);
    EXPECT_EQ(tapDelayBuffer(b, 0, 1), 3.0);
}

// A keeps living as B's previous generation until C is created; C then
// holds B, whose own previous is none, and releasing C releases B.
TEST_F(DelayLine, ReplacedBufferLivesExactlyOneMoreGeneration)
{
    const long before = liveAllocations();
    const DelayBuffer* a = line.get();
    DelayBuffer& b = make(2, 16);
    writeDelayBuffer(b, 0, 7.0);
    EXPECT_EQ(b.previous.get(), a);
    DelayBuffer& c = make(1, 4);
    EXPECT_EQ(c.previous.get(), &b);
    EXPECT_EQ(b.previous, nullptr);
    EXPECT_EQ(tapDelayBuffer(b, 0, 0), 7.0); // B's contents survive

    destroyDelayBuffer(c);
    EXPECT_EQ(c.previous, nullptr);
    EXPECT_TRUE(c.channels.empty());
    line = std::make_unique<DelayBuffer>();
    // Only the fresh empty record remains of everything made in this test.
    EXPECT_EQ(liveAllocations(), before);
}

// Whichever of its allocations fails, a re-creation gives back all it took
// and the line keeps the buffer it had.
TEST_F(DelayLine, FailedCreationKeepsNothingAndLeavesTheLine)
{
    const DelayBuffer* kept = line.get();
    const long before = liveAllocations();
    long failures = 0;
    for (long n = 1;; ++n)
    {
        try
        {
            const FailingAllocation failing(n);
            make(3, 16);
            break;
        }
        catch (const std::bad_alloc&)
        {
            ++failures;
        }
        ASSERT_EQ(line.get(), kept) << "allocation " << n;
        ASSERT_EQ(liveAllocations(), before) << "allocation " << n;
    }
    EXPECT_GT(failures, 3) << "a failure after some channels were allocated";
    EXPECT_EQ(line->previous.get(), kept);
    EXPECT_EQ(line->numChannels, 3);
    EXPECT_EQ(tapDelayBuffer(*line, 2, 16), 0.0);
}
} // namespace
