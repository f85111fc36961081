#include "TestSignals.h"

#include "engine/convolver/TwoStageFFTConvolver.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct StagedCase
{
    const char* name;
    std::size_t head;
    std::size_t tail;
    std::size_t initLength;
    std::size_t firstLength; // the IR before the replacement
    std::size_t newLength;   // the IR staged and installed
    std::vector<std::size_t> calls;
    bool runRestEarly; // finish the old rest work ahead of the install
};

class StagedReplacement : public ::testing::TestWithParam<StagedCase>
{
};

// A response staged a segment at a time between calls, while the convolver
// plays on, and then installed gives the same output, bit for bit, as an
// in-place replacement at the install: before it the old response plays
// untouched, after it the new one with the same history and rest work. A
// convolver reading the staged one's spectra follows the install as well.
TEST_P(StagedReplacement, OutputEqualsAnInPlaceReplacementAtTheInstall)
{
    const StagedCase& c = GetParam();
    const std::vector<float> silent(c.initLength, 0.0f);
    const auto oldIr = whiteNoise(c.initLength, 7);
    const auto newIr = whiteNoise(c.initLength, 8);
    const auto input = whiteNoise(6 * c.initLength + 777, 9);

    fftconvolver::TwoStageFFTConvolver staged;
    fftconvolver::TwoStageFFTConvolver replaced;
    fftconvolver::TwoStageFFTConvolver sharer;
    for (auto* convolver : { &staged, &replaced })
        convolver->init(c.head, c.tail, silent.data(), silent.size());
    ASSERT_TRUE(sharer.initSharingResponse(staged));
    for (auto* convolver : { &staged, &replaced, &sharer })
        convolver->replaceImpulseResponse(oldIr.data(), silent.data(), c.firstLength);
    fftconvolver::TwoStageFFTConvolver::StagedImpulseResponse stage;
    staged.reserveStage(stage);
    const std::size_t segments = staged.stagedSegmentCount(c.newLength);
    ASSERT_GT(segments, 0u);

    std::vector<float> a(input.size()), b(input.size()), shared(input.size());
    std::size_t done = 0;
    std::size_t nextSegment = 0;
    bool installed = false;
    // Staging starts after a while and takes one segment per call.
    const std::size_t firstStagingCall = 11;
    for (std::size_t call = 0; done < input.size(); ++call)
    {
        if (!installed && call >= firstStagingCall)
        {
            if (nextSegment < segments)
                staged.stageSegment(stage, newIr.data(), silent.data(), c.newLength, nextSegment++);
            else if (c.runRestEarly && staged.pendingRestSteps() > 0)
                staged.runPendingRestStep();
            else
            {
                staged.installStage(stage, c.newLength);
                replaced.replaceImpulseResponse(newIr.data(), silent.data(), c.newLength);
                installed = true;
            }
        }
        const std::size_t n = std::min(c.calls[call % c.calls.size()], input.size() - done);
        staged.process(input.data() + done, a.data() + done, n);
        replaced.process(input.data() + done, b.data() + done, n);
        sharer.process(input.data() + done, shared.data() + done, n);
        done += n;
    }
    ASSERT_TRUE(installed);
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        ASSERT_EQ(a[i], b[i]) << "sample " << i;
        ASSERT_EQ(shared[i], b[i]) << "sharer, sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, StagedReplacement,
    ::testing::Values(StagedCase { "allParts", 16, 256, 5000, 5000, 4700, { 16 }, false },
                      StagedCase { "allPartsRestRunEarly", 16, 256, 5000, 5000, 4700, { 16 }, true },
                      StagedCase { "oddCalls", 16, 256, 5000, 3000, 5000, { 1, 7, 29 }, true },
                      StagedCase { "newOneReachesNoRest", 32, 512, 6000, 6000, 700, { 32 }, true },
                      StagedCase { "newOneHeadOnly", 32, 512, 6000, 2500, 300, { 20 }, false },
                      StagedCase { "nonPowerOfTwoCalls", 100, 512, 9000, 9000, 8000, { 100 }, true },
                      StagedCase { "equalBlocks", 256, 256, 3000, 1000, 3000, { 256 }, false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
