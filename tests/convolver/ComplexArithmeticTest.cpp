/*
 * Checks the complex multiply kernels that this machine supports, each as a test parameter of its
 * own. The single multiply-accumulate is compared with the written-out formula; the multi-product
 * sum is then compared with repeated accumulates, and the shared sum with separate multi-product
 * sums, so each step rests on the one before. The bin counts and split points are chosen to reach
 * the leftover bins beside full vectors. A last test covers the plain element-wise sum.
 */
#include "TestSignals.h"

#include "engine/convolver/ComplexArithmetic.h"
#include "engine/convolver/ComplexKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{
using fftconvolver::ComplexKernels;
using fftconvolver::SpectrumRef;

// The imaginary part takes its seed 100 higher, so it differs from the real part. The seeds used
// here stay below 100, which keeps the two ranges apart.
struct Spectra
{
    std::vector<float> re, im;
    Spectra(std::size_t bins, std::uint32_t seed) : re(whiteNoise(bins, seed)), im(whiteNoise(bins, seed + 100)) {}
};

// Leaves out variants that cannot run here. The result points into the kernel table, which
// therefore has to outlive the tests.
std::vector<const ComplexKernels*> supportedKernels()
{
    std::vector<const ComplexKernels*> result;
    for (const ComplexKernels& k : fftconvolver::allComplexKernels())
        if (k.supported())
            result.push_back(&k);
    return result;
}

class Kernels : public ::testing::TestWithParam<const ComplexKernels*>
{
};

// Bin counts around every vector width and register block, odd ones
// included (spectra have B + 1 bins).
const std::size_t binCounts[] = { 0, 1, 3, 4, 5, 8, 9, 15, 16, 17, 31, 33, 63, 64, 65, 127, 129, 1025 };

// Each variant against the element-wise definition: bit for bit when it
// rounds like the definition, within float rounding when it fuses.
TEST_P(Kernels, MultiplyAccumulateMatchesTheElementWiseDefinition)
{
    const ComplexKernels& kernels = *GetParam();
    for (std::size_t bins : binCounts)
    {
        Spectra acc(bins, 1), a(bins, 2), b(bins, 3);
        // The kernel adds into its output, so it works on copies and acc keeps the starting values
        // for the formula.
        std::vector<float> re = acc.re, im = acc.im;
        kernels.multiplyAccumulate(re.data(), im.data(), a.re.data(), a.im.data(), b.re.data(), b.im.data(), bins);
        for (std::size_t j = 0; j < bins; ++j)
        {
            // The brackets matter for the exact comparison: the product is formed first and then
            // added to the accumulator, and another grouping could round differently.
            const float definitionRe = acc.re[j] + (a.re[j] * b.re[j] - a.im[j] * b.im[j]);
            const float definitionIm = acc.im[j] + (a.re[j] * b.im[j] + a.im[j] * b.re[j]);
            // A fused multiply-add rounds once where the formula rounds twice, so the last bits
            // may differ.
            if (kernels.fused)
            {
                ASSERT_NEAR(re[j], definitionRe, 1e-6f) << bins << " bins, bin " << j;
                ASSERT_NEAR(im[j], definitionIm, 1e-6f) << bins << " bins, bin " << j;
            }
            else
            {
                ASSERT_EQ(re[j], definitionRe) << bins << " bins, bin " << j;
                ASSERT_EQ(im[j], definitionIm) << bins << " bins, bin " << j;
            }
        }
    }
}

// The multi-product sum equals repeated multiply-accumulates of the same
// variant bit for bit, however its bin range is split.
TEST_P(Kernels, MultiplySumEqualsRepeatedAccumulationForAnySplit)
{
    const ComplexKernels& kernels = *GetParam();
    for (std::size_t bins : binCounts)
    {
        std::vector<Spectra> terms;
        // Ten spectra make five products, paired 0 with 1, 2 with 3 and so on. The references
        // below only point into them, so terms must stay alive and unchanged.
        for (std::uint32_t p = 0; p < 10; ++p)
            terms.emplace_back(bins, 10 + p);
        std::vector<SpectrumRef> a, b;
        for (std::size_t p = 0; p + 1 < terms.size(); p += 2)
        {
            a.push_back({ terms[p].re.data(), terms[p].im.data() });
            b.push_back({ terms[p + 1].re.data(), terms[p + 1].im.data() });
        }
        const Spectra start(bins, 99);

        // The reference begins with the start spectrum and adds the products in index order, as
        // exact equality depends on the order of the additions.
        std::vector<float> expectedRe = start.re, expectedIm = start.im;
        for (std::size_t p = 0; p < a.size(); ++p)
            kernels.multiplyAccumulate(expectedRe.data(), expectedIm.data(), a[p].re, a[p].im, b[p].re, b[p].im, bins);

        // Splits at 0 and at bins make one of the two ranges empty, and 7 puts the border off the
        // usual vector widths. With 17 bins it gives 0 to 7 and 7 to 17.
        for (std::size_t split : { std::size_t { 0 }, std::size_t { 1 }, std::size_t { 7 }, bins / 2, bins })
        {
            if (split > bins)
                continue;
            // The sum must overwrite its output and take its starting values from start, so the -1
            // must not show in the result.
            std::vector<float> re(bins, -1.0f), im(bins, -1.0f);
            kernels.multiplySum(re.data(), im.data(), start.re.data(), start.im.data(), a.data(), b.data(), a.size(), 0,
                                split);
            kernels.multiplySum(re.data(), im.data(), start.re.data(), start.im.data(), a.data(), b.data(), a.size(),
                                split, bins);
            ASSERT_EQ(re, expectedRe) << bins << " bins split at " << split;
            ASSERT_EQ(im, expectedIm) << bins << " bins split at " << split;
        }
    }
}

// Two sums over products that share their second spectra equal two
// multiplySum calls of the same variant bit for bit, whichever sum has more
// products and however the bin range is split.
TEST_P(Kernels, SharedSumEqualsTwoSeparateSums)
{
    const ComplexKernels& kernels = *GetParam();
    // Products in the first and the second sum: equal, first longer, second longer, first empty,
    // both empty. With 5 and 3, both sums use the shared spectra 0 to 2 and only the first uses 3
    // and 4.
    const std::size_t counts[][2] = { { 5, 5 }, { 5, 3 }, { 2, 6 }, { 0, 4 }, { 0, 0 } };
    for (std::size_t bins : binCounts)
        for (const auto& count : counts)
        {
            std::vector<Spectra> shared, firstOwn, secondOwn;
            // Six of each are enough for the largest count above.
            for (std::uint32_t p = 0; p < 6; ++p)
            {
                shared.emplace_back(bins, 10 + p);
                firstOwn.emplace_back(bins, 30 + p);
                secondOwn.emplace_back(bins, 50 + p);
            }
            std::vector<SpectrumRef> first, second, b;
            for (std::size_t p = 0; p < 6; ++p)
            {
                first.push_back({ firstOwn[p].re.data(), firstOwn[p].im.data() });
                second.push_back({ secondOwn[p].re.data(), secondOwn[p].im.data() });
                b.push_back({ shared[p].re.data(), shared[p].im.data() });
            }

            std::vector<float> expectedFirstRe(bins), expectedFirstIm(bins), expectedSecondRe(bins),
                expectedSecondIm(bins);
            // No start spectrum is passed, since the shared sum takes none either.
            kernels.multiplySum(expectedFirstRe.data(), expectedFirstIm.data(), nullptr, nullptr, first.data(),
                                b.data(), count[0], 0, bins);
            kernels.multiplySum(expectedSecondRe.data(), expectedSecondIm.data(), nullptr, nullptr, second.data(),
                                b.data(), count[1], 0, bins);

            for (std::size_t split : { std::size_t { 0 }, std::size_t { 7 }, bins / 2, bins })
            {
                if (split > bins)
                    continue;
                // Even a sum without products has to replace this filling with the result that
                // multiplySum gives.
                std::vector<float> firstRe(bins, -1.0f), firstIm(bins, -1.0f), secondRe(bins, -1.0f),
                    secondIm(bins, -1.0f);
                // Both calls write to the same four outputs, each only its own bin range, and
                // together they cover all bins.
                for (const auto& [begin, end] : { std::pair { std::size_t { 0 }, split }, std::pair { split, bins } })
                    fftconvolver::ComplexMultiplySumSharedWith(kernels, firstRe.data(), firstIm.data(), secondRe.data(),
                                                               secondIm.data(), first.data(), count[0], second.data(),
                                                               count[1], b.data(), begin, end);
                ASSERT_EQ(firstRe, expectedFirstRe) << bins << " bins split at " << split;
                ASSERT_EQ(firstIm, expectedFirstIm) << bins << " bins split at " << split;
                ASSERT_EQ(secondRe, expectedSecondRe) << bins << " bins split at " << split;
                ASSERT_EQ(secondIm, expectedSecondIm) << bins << " bins split at " << split;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Supported, Kernels, ::testing::ValuesIn(supportedKernels()),
                         [](const auto& info)
                         {
                             std::string name = info.param->name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// 13 is no multiple of a vector width, so some elements are left over after full vectors of 4 or
// 8. In the second call the output is also the first input, so each element must be read before it
// is overwritten.
TEST(Sum, AddsElementWiseAlsoInPlace)
{
    const auto a = whiteNoise(13, 1);
    const auto b = whiteNoise(13, 2);
    std::vector<float> result(13);
    fftconvolver::Sum(result.data(), a.data(), b.data(), 13);
    std::vector<float> inPlace = a;
    fftconvolver::Sum(inPlace.data(), inPlace.data(), b.data(), 13);
    for (std::size_t i = 0; i < 13; ++i)
    {
        EXPECT_EQ(result[i], a[i] + b[i]);
        EXPECT_EQ(inPlace[i], a[i] + b[i]);
    }
}
} // namespace
