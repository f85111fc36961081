#include "engine/DelayBuffer.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
using namespace QVA;
using testsupport::liveAllocations;

class DelayLine : public ::testing::Test
{
protected:
    DelayBuffer* make(std::int32_t channels, std::int32_t length)
    {
        line = createDelayBuffer(line, channels, length);
        return line;
    }
    void TearDown() override { delete line; }

    DelayBuffer* line = new DelayBuffer;
};

TEST_F(DelayLine, NewAndClearedBuffersReadZeroAtEveryTap)
{
    DelayBuffer* b = make(2, 5);
    for (std::int32_t c = 0; c < 2; ++c)
        for (std::int32_t k = 0; k <= 5; ++k)
            EXPECT_EQ(tapDelayBuffer(b, c, k), 0.0);

    for (int i = 0; i < 7; ++i)
    {
        writeDelayBuffer(b, 1, i + 1.0);
        advanceDelayBuffer(b, 1);
    }
    clearDelayBuffer(b);
    EXPECT_EQ(b->writePositions[1], 0);
    for (std::int32_t k = 0; k <= 5; ++k)
        EXPECT_EQ(tapDelayBuffer(b, 1, k), 0.0);
}

// Taps before and after the advance, on a line of 4 holding 1, 2, 3, 4.
TEST_F(DelayLine, TapsSeeTheValuesWrittenKWritesEarlier)
{
    DelayBuffer* b = make(1, 4);
    for (double v : {1.0, 2.0, 3.0})
    {
        writeDelayBuffer(b, 0, v);
        advanceDelayBuffer(b, 0);
    }
    writeDelayBuffer(b, 0, 4.0);
    const double beforeAdvance[] = {4.0, 3.0, 2.0, 1.0, 4.0};
    for (std::int32_t k = 0; k <= 4; ++k)
        EXPECT_EQ(tapDelayBuffer(b, 0, k), beforeAdvance[k]) << "tap " << k;

    advanceDelayBuffer(b, 0);
    EXPECT_EQ(b->writePositions[0], 0);  // four advances wrap to the start
    const double afterAdvance[] = {1.0, 4.0, 3.0, 2.0, 1.0};
    for (std::int32_t k = 0; k <= 4; ++k)
        EXPECT_EQ(tapDelayBuffer(b, 0, k), afterAdvance[k]) << "tap " << k;
}

TEST_F(DelayLine, ReadInterpolatesBetweenWholeDelays)
{
    DelayBuffer* b = make(1, 8);
    for (double v : {10.0, 20.0, 40.0})
    {
        writeDelayBuffer(b, 0, v);
        advanceDelayBuffer(b, 0);
    }
    writeDelayBuffer(b, 0, 80.0);
    EXPECT_EQ(readDelayBuffer(b, 0, 0.0), 80.0);
    EXPECT_EQ(readDelayBuffer(b, 0, 1.5), 30.0);
    EXPECT_EQ(readDelayBuffer(b, 0, 2.25), 17.5);
}

TEST_F(DelayLine, LengthOneTapsReadTheValueJustWritten)
{
    DelayBuffer* b = make(1, 1);
    writeDelayBuffer(b, 0, 3.0);
    EXPECT_EQ(tapDelayBuffer(b, 0, 0), 3.0);
    EXPECT_EQ(tapDelayBuffer(b, 0, 1), 3.0);
}

// A keeps living as B's previous generation until C is created; C then
// holds B, whose own previous is none, and releasing C releases B.
TEST_F(DelayLine, ReplacedBufferLivesExactlyOneMoreGeneration)
{
    const long before = liveAllocations();
    DelayBuffer* a = line;
    DelayBuffer* b = make(2, 16);
    writeDelayBuffer(b, 0, 7.0);
    EXPECT_EQ(b->previous, a);
    DelayBuffer* c = make(1, 4);
    EXPECT_EQ(c->previous, b);
    EXPECT_EQ(b->previous, nullptr);
    EXPECT_EQ(tapDelayBuffer(b, 0, 0), 7.0);  // B's contents survive

    destroyDelayBuffer(c);
    EXPECT_EQ(c->previous, nullptr);
    EXPECT_EQ(c->channels, nullptr);
    delete c;
    line = new DelayBuffer;
    // Only the fresh empty record remains of everything made in this test.
    EXPECT_EQ(liveAllocations(), before);
}
} // namespace
