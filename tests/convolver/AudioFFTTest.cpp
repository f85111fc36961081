/*
 * Checks the FFT front end and its back ends through one interface, with the same parameterized
 * tests for each pair of back end and size. The fixture makes a fresh transform and initializes it
 * before the test body runs; the bodies then compare spectra and outputs with a direct DFT, with
 * known signals or with the original input. Further tests cover allocation during transforms,
 * sizes that are not a power of two, and the Stockham transform run in slices.
 */
#include "TestSignals.h"

#include "platform/audiofft/AudioFFT.h"
#include "platform/audiofft/StockhamRealFft.h"
#if TANGLO_TEST_FFTW
#include "platform/audiofft/FftwRealFft.h"
#endif
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using QVA::testsupport::AllocationScope;

namespace
{
// The front end seen through the back-end interface, so that one set of
// tests covers it and every back end.
class FrontEnd final : public audiofft::RealFftBackend
{
public:
    void init(std::size_t size) override { fft.init(size); }
    void forward(const float* input, float* re, float* im) override { fft.fft(input, re, im); }
    void inverse(float* output, const float* re, const float* im) override { fft.ifft(output, re, im); }

private:
    audiofft::AudioFFT fft;
};

// One row of the back-end table. The factory is a plain function pointer, so each test case gets
// an instance of its own and shares no state with the others. The name becomes part of the test
// name and so may hold only letters, digits and underscores.
struct Backend
{
    const char* name;
    std::unique_ptr<audiofft::RealFftBackend> (*make)();
};

const Backend backends[] = {
    { "AudioFFT", [] { return std::unique_ptr<audiofft::RealFftBackend>(new FrontEnd); } },
    { "Stockham", [] { return std::unique_ptr<audiofft::RealFftBackend>(new audiofft::StockhamRealFft); } },
#if TANGLO_TEST_FFTW
    { "FFTW", [] { return std::unique_ptr<audiofft::RealFftBackend>(new audiofft::FftwRealFft); } },
#endif
};

// Real input of n samples needs n / 2 + 1 bins, the rest being their mirror image: 5 bins for size
// 8, and 1 bin for size 1, where the integer division gives 0.
struct Spectrum
{
    std::vector<float> re, im;
    explicit Spectrum(std::size_t size) : re(size / 2 + 1), im(size / 2 + 1) {}
};

class RealFftTest : public ::testing::TestWithParam<std::tuple<Backend, std::size_t>>
{
protected:
    void SetUp() override
    {
        // The size must be set by init before a test calls forward or inverse.
        fft = std::get<0>(GetParam()).make();
        size = std::get<1>(GetParam());
        fft->init(size);
    }

    std::unique_ptr<audiofft::RealFftBackend> fft;
    std::size_t size = 0;
};

// Builds names such as Stockham_64, which are unique because no back end is listed twice with one
// size.
std::string caseName(const ::testing::TestParamInfo<std::tuple<Backend, std::size_t>>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param));
}

// Lists the powers of two from 1 on, so 1024 gives 11 sizes and 1 << 21 gives 22.
std::vector<std::size_t> sizesUpTo(std::size_t largest)
{
    std::vector<std::size_t> sizes;
    for (std::size_t n = 1; n <= largest; n *= 2)
        sizes.push_back(n);
    return sizes;
}

// Round trip at every size the convolver and the resampler can ask for.
class RoundTrip : public RealFftTest
{
};

TEST_P(RoundTrip, InverseOfForwardReturnsTheInput)
{
    const auto input = whiteNoise(size, static_cast<std::uint32_t>(size));
    Spectrum spectrum(size);
    // The filling makes a sample that the inverse leaves unwritten stand out as an error.
    std::vector<float> output(size, 99.0f);
    fft->forward(input.data(), spectrum.re.data(), spectrum.im.data());
    fft->inverse(output.data(), spectrum.re.data(), spectrum.im.data());

    // Rounding error builds up with the number of FFT stages, so the limit follows log2 of the
    // size: 4e-7 at size 1 and 4.6e-6 at size 2097152.
    const double tolerance = 2e-7 * (std::log2(static_cast<double>(size)) + 2.0);
    double worst = 0.0;
    for (std::size_t i = 0; i < size; ++i)
        worst = std::max(worst, std::abs(static_cast<double>(output[i]) - input[i]));
    EXPECT_LE(worst, tolerance);
}

INSTANTIATE_TEST_SUITE_P(AllSizes, RoundTrip,
                         ::testing::Combine(::testing::ValuesIn(backends), ::testing::ValuesIn(sizesUpTo(1 << 21))),
                         caseName);

// Transforms of known signals and of noise against a direct DFT in double precision.
class KnownTransforms : public RealFftTest
{
};

// The direct sum takes a number of steps that grows with the square of the size, which is why this
// suite stops at 1024 while the round trip goes much further.
TEST_P(KnownTransforms, ForwardMatchesTheDftUnscaledWithHalfPlusOneBins)
{
    const std::size_t bins = size / 2 + 1;
    const auto input = whiteNoise(size, 7);
    // Sentinels behind the last bin show that exactly size/2 + 1 bins are written.
    std::vector<float> re(bins + 4, 1234.5f), im(bins + 4, 1234.5f);
    fft->forward(input.data(), re.data(), im.data());

    double worst = 0.0;
    for (std::size_t k = 0; k < bins; ++k)
    {
        double expectedRe = 0.0, expectedIm = 0.0;
        for (std::size_t n = 0; n < size; ++n)
        {
            // The angle repeats every `size` steps, so the remainder keeps it within one turn and
            // the reference accurate. For size 8, k = 3 and n = 5 the product 15 becomes 7.
            const double angle = -2.0 * std::numbers::pi * static_cast<double>((k * n) % size)
                                 / static_cast<double>(size);
            expectedRe += input[n] * std::cos(angle);
            expectedIm += input[n] * std::sin(angle);
        }
        worst = std::max({ worst, std::abs(re[k] - expectedRe), std::abs(im[k] - expectedIm) });
    }
    // The bins are unscaled sums over all samples, so the limit grows with the size; the added
    // constant keeps it from getting too tight at the smallest sizes.
    EXPECT_LE(worst, 1e-6 * static_cast<double>(size) + 1e-6);
    for (std::size_t k = bins; k < bins + 4; ++k)
    {
        EXPECT_EQ(re[k], 1234.5f);
        EXPECT_EQ(im[k], 1234.5f);
    }
    EXPECT_EQ(audiofft::AudioFFT::ComplexSize(size), bins);
}

// A 1 at sample 0 has the same value in each bin, while a constant puts its whole sum into bin 0.
// At size 1 there is only that bin, and the loop over the others does not run.
TEST_P(KnownTransforms, ImpulseAndConstantGiveFlatAndDcSpectra)
{
    const std::size_t bins = size / 2 + 1;
    Spectrum spectrum(size);

    std::vector<float> impulse(size, 0.0f);
    impulse[0] = 1.0f;
    fft->forward(impulse.data(), spectrum.re.data(), spectrum.im.data());
    for (std::size_t k = 0; k < bins; ++k)
    {
        EXPECT_NEAR(spectrum.re[k], 1.0f, 1e-6f) << "bin " << k;
        EXPECT_NEAR(spectrum.im[k], 0.0f, 1e-6f) << "bin " << k;
    }

    std::vector<float> ones(size, 1.0f);
    fft->forward(ones.data(), spectrum.re.data(), spectrum.im.data());
    EXPECT_NEAR(spectrum.re[0], static_cast<float>(size), 1e-6f * static_cast<float>(size));
    for (std::size_t k = 1; k < bins; ++k)
        EXPECT_NEAR(std::hypot(spectrum.re[k], spectrum.im[k]), 0.0f, 1e-6f * static_cast<float>(size));
}

TEST_P(KnownTransforms, InverseIsScaledAndIgnoresImaginaryPartsOfFirstAndLastBin)
{
    const std::size_t bins = size / 2 + 1;
    const auto input = whiteNoise(size, 11);
    Spectrum spectrum(size);
    fft->forward(input.data(), spectrum.re.data(), spectrum.im.data());
    // Both imaginary parts are zero in the spectrum of a real signal. Values put there must not
    // reach the output; at size 1 the two lines write the same bin.
    spectrum.im[0] = 5.0f;
    spectrum.im[bins - 1] = -3.0f;
    std::vector<float> output(size);
    fft->inverse(output.data(), spectrum.re.data(), spectrum.im.data());
    for (std::size_t i = 0; i < size; ++i)
        EXPECT_NEAR(output[i], input[i], 1e-5f) << "sample " << i;

    // A DC bin of `size` alone comes back as ones: the inverse divides by size.
    Spectrum dc(size);
    dc.re[0] = static_cast<float>(size);
    fft->inverse(output.data(), dc.re.data(), dc.im.data());
    for (std::size_t i = 0; i < size; ++i)
        EXPECT_NEAR(output[i], 1.0f, 1e-6f) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(SmallSizes, KnownTransforms,
                         ::testing::Combine(::testing::ValuesIn(backends), ::testing::ValuesIn(sizesUpTo(1024))),
                         caseName);

class Allocation : public RealFftTest
{
};

TEST_P(Allocation, TransformsAllocateNothing)
{
    const auto input = whiteNoise(size, 3);
    Spectrum spectrum(size);
    std::vector<float> output(size);
    // Starts after the noise and the vectors are made, so that only the two transforms are
    // counted.
    AllocationScope scope;
    fft->forward(input.data(), spectrum.re.data(), spectrum.im.data());
    fft->inverse(output.data(), spectrum.re.data(), spectrum.im.data());
    EXPECT_EQ(scope.allocations(), 0u);
    EXPECT_EQ(scope.releases(), 0u);
}

INSTANTIATE_TEST_SUITE_P(SomeSizes, Allocation,
                         ::testing::Combine(::testing::ValuesIn(backends),
                                            ::testing::Values(std::size_t { 1 }, std::size_t { 64 },
                                                              std::size_t { 16384 })),
                         caseName);

// After the refused size 100 the same object must still accept 128.
TEST(AudioFFTSize, NonPowerOfTwoLeavesTheTransformEmpty)
{
    audiofft::AudioFFT fft;
    fft.init(100);
    EXPECT_EQ(fft.size(), 0u);
    fft.init(128);
    EXPECT_EQ(fft.size(), 128u);
}
} // namespace

namespace
{
// The own FFT run in slices of any length gives exactly the whole transform.
TEST(StockhamSlices, SlicedTransformsEqualWholeTransformsBitForBit)
{
    for (std::size_t size :
         { std::size_t { 1 }, std::size_t { 4 }, std::size_t { 64 }, std::size_t { 2048 }, std::size_t { 16384 } })
    {
        // Two instances, so that the sliced transform cannot draw on working data left by the
        // whole one.
        audiofft::StockhamRealFft whole, sliced;
        whole.init(size);
        sliced.init(size);
        const auto input = whiteNoise(size, 61);
        Spectrum expected(size), spectrum(size);
        std::vector<float> expectedOutput(size), output(size);
        whole.forward(input.data(), expected.re.data(), expected.im.data());
        whole.inverse(expectedOutput.data(), expected.re.data(), expected.im.data());

        // Covers single units, an odd length that cuts at uneven places, a long slice, and all
        // units in one call.
        for (std::size_t slice : { std::size_t { 1 }, std::size_t { 7 }, std::size_t { 1000 }, sliced.workUnits() })
        {
            // The last slice may end past workUnits(): with 10 units and slices of 7 the calls are
            // 0 to 7 and 7 to 14. The range functions therefore have to accept an end beyond the
            // last unit.
            for (std::size_t from = 0; from < sliced.workUnits(); from += slice)
                sliced.forwardRange(input.data(), spectrum.re.data(), spectrum.im.data(), from, from + slice);
            ASSERT_EQ(spectrum.re, expected.re) << "size " << size << " slice " << slice;
            ASSERT_EQ(spectrum.im, expected.im) << "size " << size << " slice " << slice;
            // Starts from the spectrum just shown to equal the expected one, so a difference below
            // comes from the inverse alone.
            for (std::size_t from = 0; from < sliced.workUnits(); from += slice)
                sliced.inverseRange(output.data(), spectrum.re.data(), spectrum.im.data(), from, from + slice);
            ASSERT_EQ(output, expectedOutput) << "size " << size << " slice " << slice;
        }
    }
}
} // namespace
