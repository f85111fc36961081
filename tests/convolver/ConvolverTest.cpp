#include "ConvolverHarness.h"
#include "TestSignals.h"

#include "engine/convolver/FFTConvolver.h"
#include "engine/convolver/TwoStageFFTConvolver.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using fftconvolver::FFTConvolver;
using fftconvolver::TwoStageFFTConvolver;
using QVA::testsupport::AllocationScope;

namespace
{
double toleranceFor(const std::vector<float>& ir)
{
    double sum = 0.0;
    for (float v : ir)
        sum += std::abs(v);
    return 2e-6 * (sum + 1.0);
}

enum class Input
{
    Impulse,
    Noise
};

struct TwoStageCase
{
    std::size_t headArgument;
    std::size_t tailArgument;
    std::size_t irLength;
    std::vector<std::size_t> calls;
    Input input;
};

std::string describe(const TwoStageCase& c)
{
    std::ostringstream name;
    name << "H" << c.headArgument << "_T" << c.tailArgument << "_L" << c.irLength << "_calls";
    for (std::size_t n : c.calls)
        name << n << "_";
    name << (c.input == Input::Impulse ? "impulse" : "noise");
    return name.str();
}

class TwoStageAgainstDirect : public ::testing::TestWithParam<TwoStageCase>
{
};

// The full output, head, first tail and rest, equals the direct convolution
// whatever the part borders, the block sizes and the cutting into calls.
TEST_P(TwoStageAgainstDirect, MatchesDirectConvolution)
{
    const TwoStageCase& c = GetParam();
    const auto ir = whiteNoise(c.irLength, 5);
    std::vector<float> input(c.irLength + 700, 0.0f);
    if (c.input == Input::Impulse)
        input[0] = 1.0f;
    else
        input = whiteNoise(input.size(), 9);

    TwoStageFFTConvolver convolver;
    ASSERT_TRUE(convolver.init(c.headArgument, c.tailArgument, ir.data(), ir.size()));
    const auto output = runInCalls(convolver, input, c.calls);
    const auto expected = directConvolution(input, ir, input.size());
    EXPECT_LE(maxDifference(output, expected), toleranceFor(ir));
}

// Head 8 and tail 64 (H = 8, T = 64 also from 5 and 50): lengths below, at
// and above the borders T and 2T, none a multiple of the block.
const std::vector<std::size_t> mixedCalls { 1, 7, 992 };
INSTANTIATE_TEST_SUITE_P(
    PartBorders, TwoStageAgainstDirect,
    ::testing::Values(
        TwoStageCase { 8, 64, 1, { 1 }, Input::Impulse }, TwoStageCase { 8, 64, 37, { 7 }, Input::Noise },
        TwoStageCase { 8, 64, 64, { 7 }, Input::Impulse }, TwoStageCase { 8, 64, 65, { 7 }, Input::Impulse },
        TwoStageCase { 8, 64, 100, mixedCalls, Input::Noise }, TwoStageCase { 8, 64, 128, { 1 }, Input::Impulse },
        TwoStageCase { 8, 64, 129, { 7 }, Input::Impulse }, TwoStageCase { 8, 64, 1000, { 1 }, Input::Noise },
        TwoStageCase { 8, 64, 1000, { 7 }, Input::Noise }, TwoStageCase { 8, 64, 1000, { 992 }, Input::Noise },
        TwoStageCase { 8, 64, 1000, mixedCalls, Input::Noise }, TwoStageCase { 64, 8, 1000, mixedCalls, Input::Noise },
        TwoStageCase { 5, 50, 1001, { 8 }, Input::Impulse }, TwoStageCase { 32, 32, 333, mixedCalls, Input::Noise },
        TwoStageCase { 1, 16, 200, { 3 }, Input::Noise }, TwoStageCase { 64, 512, 5000, { 64 }, Input::Noise },
        TwoStageCase { 64, 512, 5000, { 100, 28 }, Input::Impulse },
        TwoStageCase { 64, 2048, 9000, { 64 }, Input::Noise }, TwoStageCase { 64, 8192, 20000, { 64 }, Input::Noise }),
    [](const auto& info) { return describe(info.param); });

TEST(TwoStageFFTConvolver, OutputDoesNotDependOnHowTheInputIsCut)
{
    const auto ir = whiteNoise(700, 1);
    const auto input = whiteNoise(1000, 2);
    TwoStageFFTConvolver whole, pieces;
    whole.init(16, 128, ir.data(), ir.size());
    pieces.init(16, 128, ir.data(), ir.size());
    const auto a = runInCalls(whole, input, { 1000 });
    const auto b = runInCalls(pieces, input, { 1, 7, 992 });
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_NEAR(a[i], b[i], 1e-4f) << "sample " << i;
}

TEST(TwoStageFFTConvolver, BlockSizeArgumentsInEitherOrderGiveTheSameConvolver)
{
    const auto ir = whiteNoise(900, 3);
    const auto input = whiteNoise(1500, 4);
    TwoStageFFTConvolver ascending, descending;
    ascending.init(16, 100, ir.data(), ir.size());
    descending.init(100, 16, ir.data(), ir.size());
    EXPECT_EQ(descending.getHeadBlockSize(), 16u);
    EXPECT_EQ(descending.getTailBlockSize(), 128u);
    EXPECT_EQ(runInCalls(ascending, input, { 13 }), runInCalls(descending, input, { 13 }));
}

// Bad and empty input: zero block sizes fail and leave a silent convolver;
// length 0 succeeds and stays silent; process of 0 samples changes nothing.
TEST(TwoStageFFTConvolver, ZeroBlockSizesAndZeroLengthsGiveSilence)
{
    const auto ir = whiteNoise(300, 6);
    const auto input = whiteNoise(200, 7);
    struct Case
    {
        std::size_t head, tail, length;
        bool result;
    };
    for (const Case& c : { Case { 0, 64, 300, false }, Case { 8, 0, 300, false }, Case { 8, 64, 0, true } })
    {
        TwoStageFFTConvolver convolver;
        EXPECT_EQ(convolver.init(c.head, c.tail, ir.data(), c.length), c.result);
        for (float v : runInCalls(convolver, input, { 7 }))
            ASSERT_EQ(v, 0.0f);
    }

    TwoStageFFTConvolver once, withEmptyCalls;
    once.init(8, 64, ir.data(), ir.size());
    withEmptyCalls.init(8, 64, ir.data(), ir.size());
    const auto a = runInCalls(once, input, { 5 });
    const auto b = runInCalls(withEmptyCalls, input, { 5, 0 });
    EXPECT_EQ(a, b);
}

TEST(FFTConvolver, ZeroBlockSizeFailsAndOutputsZeros)
{
    const auto ir = whiteNoise(50, 6);
    const auto input = whiteNoise(100, 7);
    FFTConvolver convolver;
    EXPECT_FALSE(convolver.init(0, ir.data(), ir.size()));
    for (float v : runInCalls(convolver, input, { 9 }))
        ASSERT_EQ(v, 0.0f);
    EXPECT_TRUE(convolver.init(16, ir.data(), 0));
    for (float v : runInCalls(convolver, input, { 9 }))
        ASSERT_EQ(v, 0.0f);
}

struct UniformCase
{
    std::size_t block;
    std::size_t irLength;
    std::vector<std::size_t> calls;
};

class UniformAgainstDirect : public ::testing::TestWithParam<UniformCase>
{
};

TEST_P(UniformAgainstDirect, MatchesDirectConvolution)
{
    const UniformCase& c = GetParam();
    const auto ir = whiteNoise(c.irLength, 12);
    const auto input = whiteNoise(c.irLength + 300, 13);
    FFTConvolver convolver;
    ASSERT_TRUE(convolver.init(c.block, ir.data(), ir.size()));
    EXPECT_EQ(convolver.getBlockLength() & (convolver.getBlockLength() - 1), 0u);
    const auto output = runInCalls(convolver, input, c.calls);
    EXPECT_LE(maxDifference(output, directConvolution(input, ir, input.size())), toleranceFor(ir));
}

INSTANTIATE_TEST_SUITE_P(Blocks, UniformAgainstDirect,
                         ::testing::Values(UniformCase { 1, 5, { 1 } }, UniformCase { 16, 16, { 16 } },
                                           UniformCase { 16, 17, { 5 } }, UniformCase { 12, 100, { 1, 7, 992 } },
                                           UniformCase { 64, 1000, { 64 } }, UniformCase { 64, 1000, { 100 } }));

// Replacement timing of one partition: segment 0 uses the new IR from the
// next call on, the older segments from the next block start; what was
// already carried over a block border (the overlap) stays old.
struct ReplacementTimingCase
{
    const char* name;
    std::size_t impulseAt; // input impulse position
    std::size_t replaceAt; // replacement before the call starting here
    std::size_t observeAt; // output sample looked at
    bool expectNew;
};

class ReplacementTiming : public ::testing::TestWithParam<ReplacementTimingCase>
{
};

TEST_P(ReplacementTiming, FollowsSegmentAndBlockStarts)
{
    const ReplacementTimingCase& c = GetParam();
    constexpr std::size_t block = 16;
    // Taps at 0, 4 (segment 0) and 20 (segment 1); the new IR has other weights.
    std::vector<float> oldIr(32, 0.0f), newIr(32, 0.0f);
    oldIr[0] = 1.0f;
    oldIr[4] = 2.0f;
    oldIr[20] = 3.0f;
    newIr[0] = -5.0f;
    newIr[4] = -6.0f;
    newIr[20] = -7.0f;
    const std::size_t observedTap = c.observeAt - c.impulseAt;

    FFTConvolver convolver;
    convolver.init(block, oldIr.data(), oldIr.size());
    std::vector<float> input(64, 0.0f);
    input[c.impulseAt] = 1.0f;
    std::vector<float> output(64);
    // One call per sample up to the replacement point, then the rest.
    for (std::size_t t = 0; t < c.replaceAt; ++t)
        convolver.process(input.data() + t, output.data() + t, 1);
    convolver.replaceImpulseResponse(newIr.data(), newIr.size());
    convolver.process(input.data() + c.replaceAt, output.data() + c.replaceAt, 64 - c.replaceAt);

    const float expected = c.expectNew ? newIr[observedTap] : oldIr[observedTap];
    EXPECT_NEAR(output[c.observeAt], expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacementTiming,
    ::testing::Values(ReplacementTimingCase { "SegmentZeroNewFromNextCall", 18, 18, 18, true },
                      ReplacementTimingCase { "SegmentZeroOldWithinTheCallBefore", 17, 18, 17, false },
                      ReplacementTimingCase { "OlderSegmentOldUntilNextBlockStart", 0, 18, 20, false },
                      ReplacementTimingCase { "OlderSegmentNewWhenReplacedInTheBlockBefore", 0, 10, 20, true },
                      ReplacementTimingCase { "OverlapCarriedOverABorderStaysOld", 30, 32, 34, false },
                      ReplacementTimingCase { "OverlapOfAReplacedBlockIsNew", 30, 29, 34, true }),
    [](const auto& info) { return std::string(info.param.name); });

class Replacement : public ::testing::Test
{
protected:
    static constexpr std::size_t head = 8;
    static constexpr std::size_t tail = 32;
    static constexpr std::size_t reserved = 300; // head, first tail and 236 samples of rest

    void SetUp() override
    {
        silent.assign(reserved, 0.0f);
        convolver.init(head, tail, silent.data(), silent.size());
    }

    // Feeds `input`, replacing the IR before sample `at` with `ir` (length `length`).
    std::vector<float> feed(const std::vector<float>& input, std::size_t at, const std::vector<float>& ir,
                            std::size_t length)
    {
        std::vector<float> output(input.size());
        convolver.process(input.data(), output.data(), at);
        convolver.replaceImpulseResponse(ir.data(), silent.data(), length);
        convolver.process(input.data() + at, output.data() + at, input.size() - at);
        return output;
    }

    std::vector<float> silent;
    TwoStageFFTConvolver convolver;
};

// On a running convolver, once the old tail output has played out (the
// tail block of the replacement and the two after it), the output is the
// convolution with the new IR: shorter lengths leave the rest silent, a
// longer one brings it back.
TEST_F(Replacement, RunningConvolverSettlesOnEachNewLength)
{
    const auto full = whiteNoise(reserved, 21);
    const std::vector<std::size_t> lengths { reserved, 40, 20, 250, 64, reserved };
    const auto input = whiteNoise(lengths.size() * 1000, 22);
    std::vector<float> output(input.size());
    std::size_t position = 0;
    for (std::size_t length : lengths)
    {
        std::vector<float> ir(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        const std::size_t segmentEnd = position + 1000;
        convolver.replaceImpulseResponse(full.data(), silent.data(), length);
        convolver.process(input.data() + position, output.data() + position, segmentEnd - position);
        const std::size_t settled = position + 3 * tail;
        const auto expected = directConvolution(input, ir, segmentEnd);
        EXPECT_LE(maxDifference(output, expected, settled, segmentEnd), toleranceFor(ir)) << "length " << length;
        position = segmentEnd;
    }
}

TEST_F(Replacement, LengthZeroChangesNothing)
{
    const auto ir = whiteNoise(reserved, 23);
    const auto input = whiteNoise(600, 24);
    TwoStageFFTConvolver reference;
    reference.init(head, tail, silent.data(), silent.size());
    reference.replaceImpulseResponse(ir.data(), silent.data(), ir.size());
    convolver.replaceImpulseResponse(ir.data(), silent.data(), ir.size());

    const auto expected = runInCalls(reference, input, { 11 });
    std::vector<float> output(input.size());
    for (std::size_t t = 0; t < input.size(); t += 11)
    {
        const std::size_t n = std::min<std::size_t>(11, input.size() - t);
        convolver.replaceImpulseResponse(ir.data(), silent.data(), 0);
        convolver.process(input.data() + t, output.data() + t, n);
    }
    EXPECT_EQ(output, expected);
}

// A replacement longer than the reserved length is cut at it: nothing
// beyond the reserved segments is touched and the output is that of the
// IR's first `reserved` samples.
TEST_F(Replacement, LongerThanReservedIsClampedToTheReservedLength)
{
    const auto longIr = whiteNoise(4 * reserved, 25);
    const std::vector<float> cut(longIr.begin(), longIr.begin() + reserved);
    const auto input = whiteNoise(900, 26);
    convolver.replaceImpulseResponse(longIr.data(), silent.data(), longIr.size());
    const auto output = runInCalls(convolver, input, { 8 });
    EXPECT_LE(maxDifference(output, directConvolution(input, cut, input.size())), toleranceFor(cut));

    FFTConvolver uniform;
    uniform.init(16, silent.data(), 40);
    uniform.replaceImpulseResponse(longIr.data(), longIr.size());
    EXPECT_EQ(uniform.getSegmentCount(), uniform.getReservedSegmentCount());
    const std::vector<float> cutUniform(longIr.begin(), longIr.begin() + 48);
    EXPECT_LE(maxDifference(runInCalls(uniform, input, { 16 }), directConvolution(input, cutUniform, input.size())),
              toleranceFor(cutUniform));
}

// A running convolver whose IR changes its segment count: the history of
// every reserved segment stays in place, so once the documented transition
// is over (the uniform partition's block of the replacement and, mid-block,
// the next; the two-stage one's tail block of the replacement and the two
// after it) the output is the direct convolution with the new IR.
struct SegmentCountChangeCase
{
    const char* name;
    std::size_t firstLength;  // IR the convolver has been running with
    std::size_t secondLength; // IR swapped in at replaceAt
    std::size_t replaceAt;
};

class SegmentCountChange : public ::testing::TestWithParam<SegmentCountChangeCase>
{
protected:
    static constexpr std::size_t reserved = 300;
    static constexpr std::size_t total = 2000;

    template <typename Run>
    void check(Run run, std::size_t settledFrom)
    {
        const SegmentCountChangeCase& c = GetParam();
        const auto first = whiteNoise(reserved, 41);
        const auto second = whiteNoise(reserved, 42);
        const auto input = whiteNoise(total, 43);
        std::vector<float> output(total);
        run(first, c.firstLength, input.data(), output.data(), c.replaceAt);
        run(second, c.secondLength, input.data() + c.replaceAt, output.data() + c.replaceAt, total - c.replaceAt);
        const std::vector<float> ir(second.begin(), second.begin() + static_cast<std::ptrdiff_t>(c.secondLength));
        EXPECT_LE(maxDifference(output, directConvolution(input, ir, total), settledFrom), toleranceFor(ir));
    }

    const std::vector<float> silent = std::vector<float>(reserved, 0.0f);
};

TEST_P(SegmentCountChange, UniformMatchesTheNewIrAfterTheTransition)
{
    constexpr std::size_t block = 16;
    FFTConvolver convolver;
    convolver.init(block, silent.data(), silent.size());
    const std::size_t at = GetParam().replaceAt;
    check(
        [&](const std::vector<float>& ir, std::size_t length, const float* in, float* out, std::size_t count)
        {
            convolver.replaceImpulseResponse(ir.data(), length);
            EXPECT_EQ(convolver.getSegmentCount(), (length + block - 1) / block);
            for (std::size_t done = 0; done < count; done += 7)
                convolver.process(in + done, out + done, std::min<std::size_t>(7, count - done));
        },
        (at + block - 1) / block * block + block);
}

TEST_P(SegmentCountChange, TwoStageMatchesTheNewIrAfterTheTransition)
{
    constexpr std::size_t tail = 32;
    TwoStageFFTConvolver convolver;
    convolver.init(8, tail, silent.data(), silent.size());
    const std::size_t at = GetParam().replaceAt;
    check(
        [&](const std::vector<float>& ir, std::size_t length, const float* in, float* out, std::size_t count)
        {
            convolver.replaceImpulseResponse(ir.data(), silent.data(), length);
            for (std::size_t done = 0; done < count; done += 5)
                convolver.process(in + done, out + done, std::min<std::size_t>(5, count - done));
        },
        at / tail * tail + 3 * tail);
}

// Lengths for head block 8, tail block 32 and the uniform block 16: every
// row changes the uniform segment count, and between them the head's, the
// first tail's and the rest's counts each go down and up.
INSTANTIATE_TEST_SUITE_P(BothDirections, SegmentCountChange,
                         ::testing::Values(SegmentCountChangeCase { "FewerAtABlockBorder", 128, 48, 640 },
                                           SegmentCountChangeCase { "MoreAtABlockBorder", 48, 128, 640 },
                                           SegmentCountChangeCase { "FewerMidBlock", 300, 100, 749 },
                                           SegmentCountChangeCase { "MoreMidBlock", 100, 300, 749 },
                                           SegmentCountChangeCase { "HeadFewer", 300, 20, 517 },
                                           SegmentCountChangeCase { "HeadMore", 20, 300, 517 },
                                           SegmentCountChangeCase { "FirstTailFewer", 64, 40, 803 },
                                           SegmentCountChangeCase { "FirstTailMore", 40, 64, 803 }),
                         [](const auto& info) { return std::string(info.param.name); });

// The engine's pattern: init with a silent IR of the longest length, then
// replacements of any length up to it and processing, none of which may
// allocate or release.
TEST(ConvolverAllocation, ProcessAndReplacementAllocateNothing)
{
    const std::size_t longest = 5000;
    const std::vector<float> silent(longest, 0.0f);
    const auto ir = whiteNoise(longest, 31);
    const auto input = whiteNoise(4096, 32);
    std::vector<float> output(input.size());

    TwoStageFFTConvolver convolver;
    convolver.init(64, 512, silent.data(), silent.size());
    FFTConvolver uniform;
    uniform.init(64, silent.data(), silent.size());

    AllocationScope scope;
    std::size_t position = 0;
    for (std::size_t length :
         { longest, std::size_t { 100 }, std::size_t { 700 }, std::size_t { 0 }, std::size_t { 3000 } })
    {
        convolver.replaceImpulseResponse(ir.data(), silent.data(), length);
        uniform.replaceImpulseResponse(ir.data(), length);
        for (std::size_t call : { std::size_t { 1 }, std::size_t { 64 }, std::size_t { 300 }, std::size_t { 455 } })
        {
            convolver.process(input.data() + position, output.data() + position, call);
            uniform.process(input.data() + position, output.data() + position, call);
            position = (position + call) % (input.size() - 512);
        }
    }
    EXPECT_EQ(scope.allocations(), 0u);
    EXPECT_EQ(scope.releases(), 0u);
}
} // namespace
