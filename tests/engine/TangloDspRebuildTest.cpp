#include "TangloDspTestRig.h"

#include <gtest/gtest.h>

namespace QVA
{
namespace
{
using I = TangloDspInspector;

// At 48 kHz with blocks of 512 the debounce waits 24576 / 512 = 48 blocks.
TEST(TangloDspRebuild, quickChangesGiveOneRebuildWithTheLastValues)
{
    TangloDspRig rig;
    rig.prepare(48000.0, 512, 2, 2);
    rig.engine.setParameter(ParameterIndex::spring, 1.0f); // before block 1
    rig.silence(512 * 9);
    rig.engine.setParameter(ParameterIndex::springSize, 5.0f); // before block 10
    rig.silence(512 * 10);
    rig.engine.setParameter(ParameterIndex::decay, 1.0f); // before block 20
    rig.silence(512 * 47);
    EXPECT_EQ(I::currentSlot(rig.engine), -1);
    EXPECT_EQ(I::rebuildPendingBlocks(rig.engine), 48);
    rig.silence(512); // block 67 = 20 + 48 - 1: the debounce ends, the rebuild starts
    EXPECT_EQ(I::rebuildPendingBlocks(rig.engine), 0);
    EXPECT_TRUE(I::rebuildUnderWay(rig.engine));
    EXPECT_EQ(I::currentSlot(rig.engine), -1);
    // Spread over a few blocks, it is installed within a tenth of a second.
    for (int block = 0; block < 10 && I::rebuildUnderWay(rig.engine); ++block)
        rig.silence(512);
    EXPECT_FALSE(I::rebuildUnderWay(rig.engine));
    EXPECT_EQ(I::currentSlot(rig.engine), 1);

    // Slot 1 plays Spring B at size 5/3, at full decay: the bank entry itself.
    EXPECT_EQ((I::currentConvolvers(rig.engine)), (std::array<std::int32_t, 2> { 2, 3 }));
    const auto& entry = I::bank(rig.engine)[1 * 7 + 5];
    EXPECT_EQ(I::lastImpulseLength(rig.engine), static_cast<std::int32_t>(entry.size()));
    for (const int convolver : { 2, 3 })
    {
        const auto response = probeConvolver(rig.engine, convolver, entry.size() + 4096);
        EXPECT_LT(largestDifference(response, entry, entry.size()), 1e-5) << convolver;
        EXPECT_LT(peakOf(response, entry.size()), 1e-6) << convolver;
    }

    // Nothing more is pending.
    rig.silence(512 * 100);
    EXPECT_EQ(I::currentSlot(rig.engine), 1);
}

TEST(TangloDspRebuild, decayShortensAndFadesTheResponse)
{
    TangloDspRig rig;
    rig.prepare(44100.0, 512, 2, 2);
    rig.engine.setParameter(ParameterIndex::decay, 0.0f);
    rig.engine.setParameter(ParameterIndex::spring, 0.0f); // Spring A, size 1 (262,144 samples)
    rig.silence(512 * 48);
    ASSERT_EQ(I::currentSlot(rig.engine), 1);
    EXPECT_EQ(I::lastImpulseLength(rig.engine), 26214);
    const auto& entry = I::bank(rig.engine)[3];
    const auto response = probeConvolver(rig.engine, 2, 40000);
    EXPECT_NEAR(response[0], entry[0], 1e-6);
    EXPECT_LT(peakOf(response, 26214), 1e-6);
    // Three quarters in, the weight is down to about 1.5 %.
    EXPECT_LT(peakOf(response, 20000, 26214), 0.02 * peakOf(entry, 20000, 26214));
}

// Blocks longer than the debounce rebuild at the end of the block that
// brought the change; that makes the ring easy to walk.
TEST(TangloDspRebuild, slotRingMovesOnAndWraps)
{
    TangloDspRig rig;
    rig.prepare(44100.0, 32768, 2, 2);
    const std::int32_t expected[] { 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1 };
    for (const std::int32_t slot : expected)
    {
        rig.engine.setParameter(ParameterIndex::springSize, static_cast<float>(slot % 7));
        rig.silence(32768);
        EXPECT_EQ(I::currentSlot(rig.engine), slot);
        EXPECT_EQ((I::currentConvolvers(rig.engine)), (std::array<std::int32_t, 2> { 2 * slot, 2 * slot + 1 }));
    }
}

TEST(TangloDspRebuild, crossfadeTimings)
{
    TangloDspRig rig;
    rig.prepare(44100.0, 512, 2, 2);
    rig.engine.setParameter(ParameterIndex::spring, 0.0f);
    rig.silence(512 * 48);
    ASSERT_EQ(I::currentSlot(rig.engine), 1);

    // d = 4410: the new output waits 0.1 s, the old input 0.12 s; slot 0
    // (the starting settings' response: Spring A at size 1 and decay 0.1,
    // 26,214 samples, as long as the new one) then runs its ring-out plus
    // one second. A response this short is built within the debounce's last
    // block.
    const std::int32_t run = static_cast<std::int32_t>(1.2 * 4410 + (26214 + 44100.0));
    EXPECT_EQ(I::slotRunSamples(rig.engine)[0], run);
    EXPECT_EQ(I::outputFadePositions(rig.engine)[0], -4410.0);
    EXPECT_EQ(I::outputFadePositions(rig.engine)[1], -4410.0);
    EXPECT_EQ(I::inputFadePositions(rig.engine)[0], -1.2 * 4410);
    EXPECT_EQ(I::inputFadePositions(rig.engine)[1], -1.2 * 4410);
    EXPECT_EQ(I::crossfadeActive(rig.engine), 1);

    rig.silence(512);
    EXPECT_EQ(I::slotRunSamples(rig.engine)[0], run - 512);
    EXPECT_EQ(I::crossfadeActive(rig.engine), run);
    EXPECT_EQ(I::outputFadePositions(rig.engine)[0], -4410.0 + 512);
    EXPECT_EQ(I::inputFadePositions(rig.engine)[0], -1.2 * 4410 + 512);

    // The old slot runs in whole blocks until its count is used up.
    const std::int32_t blocks = (run + 511) / 512;
    rig.silence(512 * (blocks - 1));
    EXPECT_LE(I::slotRunSamples(rig.engine)[0], 0);
    EXPECT_GT(I::crossfadeActive(rig.engine), 0);
    rig.silence(512);
    EXPECT_EQ(I::crossfadeActive(rig.engine), 0);
}

// For its first tenth of a second the new slot is silent and the old one
// plays on unchanged, so the output is exactly that of an engine without
// the rebuild; after that the new response fades in.
TEST(TangloDspRebuild, newSlotWaitsATenthOfASecond)
{
    TangloDspRig changed;
    TangloDspRig steady;
    for (auto* rig : { &changed, &steady })
    {
        rig->prepare(48000.0, 480, 2, 2);
        rig->engine.setParameter(ParameterIndex::mix, 1.0f);
        rig->run(480 * 100, noise);
    }
    changed.engine.setParameter(ParameterIndex::spring, 0.0f); // same make-up gain, new response
    // 24576 / 480 = 51 blocks of debounce.
    const auto before = changed.run(480 * 51, noise);
    const auto reference = steady.run(480 * 51, noise);
    EXPECT_EQ(before, reference);
    ASSERT_EQ(I::currentSlot(changed.engine), 1);

    const auto a = changed.run(9600, noise);
    const auto b = steady.run(9600, noise);
    EXPECT_EQ(std::vector<float>(a[0].begin(), a[0].begin() + 4800),
              std::vector<float>(b[0].begin(), b[0].begin() + 4800));
    EXPECT_GT(largestDifference(std::vector<float>(a[0].begin() + 4800, a[0].end()),
                                std::vector<float>(b[0].begin() + 4800, b[0].end()), 4800),
              1e-4);
}

TEST(TangloDspRebuild, recordingDoesNothingForOtherParameters)
{
    TangloDspRig rig;
    rig.prepare(48000.0, 512, 2, 2);
    using P = ParameterIndex;
    const std::int32_t indices[] {
        P::power, P::inputA, P::mode, P::bassCut, P::preDelay, P::low, P::mix, P::dryMute, P::numProductParameters, -1
    };
    for (const std::int32_t index : indices)
        rig.engine.setParameter(index, 0.3f);
    EXPECT_EQ(I::rebuildPendingBlocks(rig.engine), 0);
    rig.engine.setParameter(ParameterIndex::springSize, 6.0f);
    EXPECT_EQ(I::rebuildPendingBlocks(rig.engine), 1);
}

// Raw values outside the choices never reach past the tables or the bank.
TEST(TangloDspRebuild, outOfRangeChoicesStayInTheBank)
{
    TangloDspRig rig;
    rig.prepare(44100.0, 32768, 2, 2);
    struct Case
    {
        float spring, size;
        std::int32_t type, entrySize;
    };
    for (const auto& c : { Case { 9.0f, 12.0f, 5, 6 }, Case { -4.0f, -2.0f, 0, 0 }, Case { 5.5f, 6.9f, 5, 6 } })
    {
        rig.engine.setParameter(ParameterIndex::spring, c.spring);
        rig.engine.setParameter(ParameterIndex::springSize, c.size);
        rig.engine.setParameter(ParameterIndex::decay, 1.0f);
        rig.silence(32768);
        EXPECT_EQ(I::springType(rig.engine), c.type);
        EXPECT_EQ(I::springSize(rig.engine), c.entrySize);
        EXPECT_EQ(I::lastImpulseLength(rig.engine),
                  static_cast<std::int32_t>(
                      I::bank(rig.engine)[static_cast<std::size_t>(c.type * 7 + c.entrySize)].size()));
    }
}
} // namespace
} // namespace QVA
