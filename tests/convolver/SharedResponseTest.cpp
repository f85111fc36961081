#include "TestSignals.h"

#include "engine/convolver/TwoStageFFTConvolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using fftconvolver::TwoStageFFTConvolver;

namespace
{
// Two convolvers that share one IR's spectra against two that each hold
// their own, on different inputs, through replacements at awkward points
// (mid head block, with rest work under way, shorter and longer), applied
// to the sharing pair in either order: the outputs are bit for bit the same.
TEST(SharedResponse, SharingConvolversSoundExactlyLikeOnesWithTheirOwnCopy)
{
    constexpr std::size_t H = 32, T = 128, length = 1500;
    const std::vector<float> first = whiteNoise(length, 3);
    const std::vector<float> second = whiteNoise(length, 4);
    const std::vector<float> third = whiteNoise(length, 5);
    const std::vector<float> silent(length, 0.0f);
    const std::vector<float> inputA = whiteNoise(6000, 1);
    const std::vector<float> inputB = whiteNoise(6000, 2);
    // (call index, response, length) of each replacement.
    struct Replacement
    {
        std::size_t call;
        const std::vector<float>* ir;
        std::size_t length;
    };
    const Replacement replacements[] {
        { 9, &second, 900 }, { 23, &third, 200 }, { 40, &first, 1500 }, { 61, &second, 1300 }
    };

    for (const bool ownerFirst : { true, false })
    {
        SCOPED_TRACE(ownerFirst ? "owner replaced first" : "sharer replaced first");
        TwoStageFFTConvolver owner, sharer, ownA, ownB;
        owner.init(H, T, silent.data(), length);
        ASSERT_TRUE(sharer.initSharingResponse(owner));
        ownA.init(H, T, silent.data(), length);
        ownB.init(H, T, silent.data(), length);
        for (auto* c : { &owner, &sharer, &ownA, &ownB })
            c->replaceImpulseResponse(first.data(), silent.data(), length);

        const std::size_t pattern[] { 7, 32, 50, 1, 100 };
        std::vector<float> outOwner(64), outSharer(64), outA(64), outB(64);
        std::size_t done = 0;
        for (std::size_t call = 0; done + 100 <= inputA.size(); ++call)
        {
            for (const auto& r : replacements)
                if (r.call == call)
                {
                    TwoStageFFTConvolver* pair[2] { &owner, &sharer };
                    if (!ownerFirst)
                        std::swap(pair[0], pair[1]);
                    for (auto* c : { pair[0], pair[1], &ownA, &ownB })
                        c->replaceImpulseResponse(r.ir->data(), silent.data(), r.length);
                }
            const std::size_t n = pattern[call % std::size(pattern)];
            for (auto* out : { &outOwner, &outSharer, &outA, &outB })
                out->assign(n, 0.0f);
            owner.process(inputA.data() + done, outOwner.data(), n);
            sharer.process(inputB.data() + done, outSharer.data(), n);
            ownA.process(inputA.data() + done, outA.data(), n);
            ownB.process(inputB.data() + done, outB.data(), n);
            ASSERT_TRUE(outOwner == outA) << "call " << call;
            ASSERT_TRUE(outSharer == outB) << "call " << call;
            done += n;
        }
    }
}

TEST(SharedResponse, ResettingTheOwnerSilencesTheSharer)
{
    const std::vector<float> ir = whiteNoise(600, 7);
    TwoStageFFTConvolver owner, sharer;
    owner.init(16, 64, ir.data(), ir.size());
    ASSERT_TRUE(sharer.initSharingResponse(owner));
    owner.reset();
    const std::vector<float> input = whiteNoise(200, 8);
    std::vector<float> output(200, 1.0f);
    sharer.process(input.data(), output.data(), output.size());
    EXPECT_EQ(*std::max_element(output.begin(), output.end()), 0.0f);

    TwoStageFFTConvolver empty;
    EXPECT_FALSE(sharer.initSharingResponse(empty));
}
} // namespace
