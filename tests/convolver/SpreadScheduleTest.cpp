#include "ConvolverHarness.h"
#include "TestSignals.h"

#include "engine/convolver/TwoStageFFTConvolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The schedule without spreading: the rest's whole work runs in the call
// that completes a tail block, as soon as it is handed over.
class UnspreadConvolver : public fftconvolver::TwoStageFFTConvolver
{
protected:
    void startBackgroundProcessing() override
    {
        // The base call has to come first: the wait then covers the work just started, which is
        // finished before the caller goes on.
        TwoStageFFTConvolver::startBackgroundProcessing();
        waitForBackgroundProcessing();
    }
};

struct SpreadCase
{
    std::size_t head;
    std::size_t tail;
    std::size_t irLength;
    // Sizes of successive process() calls, used in rotation: {1, 7, 992} covers 1000 samples in
    // three calls.
    std::vector<std::size_t> calls;
};

class SpreadSchedule : public ::testing::TestWithParam<SpreadCase>
{
};

// Spreading the rest's work over the head blocks changes no sample, also
// when IRs of other lengths are swapped in at odd moments.
TEST_P(SpreadSchedule, OutputIsIdenticalToTheUnspreadSchedule)
{
    const SpreadCase& c = GetParam();
    const std::vector<float> silent(c.irLength, 0.0f);
    const auto ir = whiteNoise(c.irLength, 41);
    const auto input = whiteNoise(c.irLength * 3 + 1234, 42);

    fftconvolver::TwoStageFFTConvolver spread;
    UnspreadConvolver unspread;
    spread.init(c.head, c.tail, silent.data(), silent.size());
    unspread.init(c.head, c.tail, silent.data(), silent.size());

    std::vector<float> a(input.size()), b(input.size());
    const std::vector<std::size_t> lengths { c.irLength, c.irLength / 3, c.irLength - 1 };
    std::size_t done = 0;
    for (std::size_t call = 0; done < input.size(); ++call)
    {
        if (call % 37 == 0)
        {
            const std::size_t length = lengths[(call / 37) % lengths.size()];
            spread.replaceImpulseResponse(ir.data(), silent.data(), length);
            unspread.replaceImpulseResponse(ir.data(), silent.data(), length);
        }
        const std::size_t n = std::min(c.calls[call % c.calls.size()], input.size() - done);
        spread.process(input.data() + done, a.data() + done, n);
        unspread.process(input.data() + done, b.data() + done, n);
        done += n;
    }
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i], b[i]) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(Shapes, SpreadSchedule,
                         ::testing::Values(SpreadCase { 64, 8192, 40000, { 64 } }, SpreadCase { 16, 256, 5000, { 16 } },
                                           SpreadCase { 16, 256, 5000, { 1, 7, 992 } },
                                           SpreadCase { 100, 512, 9000, { 100 } },
                                           SpreadCase { 256, 256, 3000, { 256 } },
                                           SpreadCase { 128, 512, 1030, { 128 } }));
} // namespace
