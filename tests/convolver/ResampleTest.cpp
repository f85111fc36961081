#include "TestSignals.h"

#include "engine/convolver/TwoStageFFTConvolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// Ratio 2 on an impulse of 262,144 samples: a flat spectrum of 262,145 bins
// becomes bins 0 .. 131,071 at one, 262,145 zero bins, then ones up to the
// top bin of an inverse of 1,048,576 points. The result must be that
// inverse over all 1,048,576 samples, with no gain beyond 1/size.
TEST(ResampleImpulseResponse, RatioTwoInsertsZeroBinsInTheMiddleOfTheBand)
{
    constexpr std::size_t length = 262144;
    constexpr std::size_t size = 4 * length;
    std::vector<float> impulse(length, 0.0f);
    impulse[0] = 1.0f;

    fftconvolver::TwoStageFFTConvolver owner;
    const float* result = owner.resampleImpulseResponse(impulse.data(), length, 2.0);

    auto expected = [&](std::size_t n)
    {
        // Real inverse of the one-sided spectrum, the top bin counted once.
        double sum = 1.0 + ((n % 2 == 0) ? 1.0 : -1.0);
        for (std::size_t k = 1; k < length / 2; ++k)
            sum += 2.0 * std::cos(2.0 * std::numbers::pi * static_cast<double>((k * n) % size) / size);
        for (std::size_t k = 3 * length / 2 + 1; k < 2 * length; ++k)
            sum += 2.0 * std::cos(2.0 * std::numbers::pi * static_cast<double>((k * n) % size) / size);
        return sum / static_cast<double>(size);
    };
    for (std::size_t n :
         { std::size_t { 0 }, std::size_t { 1 }, std::size_t { 2 }, std::size_t { 777 }, size / 2 + 3, size - 1 })
        EXPECT_NEAR(result[n], expected(n), 2e-6) << "sample " << n;
}

// Ratio 1 inserts nothing: the inverse of the forward transform gives the
// zero-padded input back, for a power-of-two length and for one that is not
// (of which only `length` samples are read).
TEST(ResampleImpulseResponse, RatioOneReproducesTheZeroPaddedInput)
{
    for (std::size_t length : { std::size_t { 1024 }, std::size_t { 1000 }, std::size_t { 1 } })
    {
        const auto source = whiteNoise(length, 51);
        fftconvolver::TwoStageFFTConvolver owner;
        const float* result = owner.resampleImpulseResponse(source.data(), length, 1.0);
        std::size_t n = 1;
        while (n < length)
            n *= 2;
        for (std::size_t i = 0; i < 2 * n; ++i)
            ASSERT_NEAR(result[i], i < length ? source[i] : 0.0f, 1e-5f) << "length " << length << " sample " << i;
    }
}
} // namespace
