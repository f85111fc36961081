/*
 * Converts short signals by a factor of up / down and checks length, sample values, delay and
 * level of the result. Converter fills both filter tables once for its factors and then runs
 * convertImpulseResponse on a copy of each response. The tests go from single pulses, which expose
 * the filter taps directly, to a full polyphase sum worked out by hand and a tone that passes
 * through both filters.
 */
#include "engine/RateConversion.h"
#include "engine/ResamplingFilters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace QVA
{
namespace
{
// Converts with fresh lines, as preparation does.
struct Converter
{
    std::int32_t up, down;
    std::vector<double> interpolation, decimation;
    // Kept from one call to the next, so a Converter used twice also shows whether an earlier
    // response leaks into a later one.
    std::unique_ptr<DelayBuffer> decimationLine = std::make_unique<DelayBuffer>();

    Converter(std::int32_t upFactor, std::int32_t downFactor) : up(upFactor), down(downFactor)
    {
        fillInterpolationTable(interpolation, up);
        fillDecimationTable(decimation, down);
    }
    // Taking the response by value lets the conversion work in place while the caller's vector
    // stays as it was for comparison.
    std::vector<float> operator()(std::vector<float> response)
    {
        convertImpulseResponse(response, interpolation, up, decimation, down, decimationLine);
        return response;
    }
};

std::vector<float> pulse(std::size_t length)
{
    std::vector<float> x(length, 0.0f);
    x[0] = 1.0f;
    return x;
}

TEST(RateConversion, lengthsFollowTheFactors)
{
    struct Case
    {
        std::int32_t up, down;
        std::size_t in, out;
    };
    // The expected length is in * up / down, rounded down: 262144 * 2 / 3 gives 174762 and 1001 *
    // 2 / 3 gives 667.
    const Case cases[] {
        { 2, 1, 131072, 262144 }, // 48 -> 96 kHz
        { 2, 3, 262144, 174762 }, // 48 -> 32 kHz
        { 1, 2, 131072, 65536 },  // 44.1 -> 22.05 kHz
        { 1, 1, 1000, 1000 },     { 2, 3, 1001, 667 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Converter(c.up, c.down)(std::vector<float>(c.in, 0.25f)).size(), c.out) << c.up << "/" << c.down;
}

TEST(RateConversion, interpolatedPulseIsTheCentredPrototype)
{
    const auto y = Converter(2, 1)(pulse(200));
    ASSERT_EQ(y.size(), 400u);
    // With a factor of 2 the prototype has 65 taps and its centre at 16 * 2 = 32. A pulse of 1
    // picks out one tap per output sample, so exact comparison works after the single rounding to
    // float.
    EXPECT_EQ(y[32], 0.95f);
    EXPECT_EQ(y[31], static_cast<float>(0.6323428793673148));
    EXPECT_EQ(y[33], static_cast<float>(0.6323428793673148));
    for (std::size_t i = 0; i < y.size(); ++i)
        if (i != 32)
        {
            EXPECT_LT(std::abs(y[i]), 0.95f) << i;
        }
    // The prototype ends after 65 samples.
    for (std::size_t i = 65; i < y.size(); ++i)
        EXPECT_EQ(y[i], 0.0f) << i;
}

// The interpolation is, sample for sample and bit for bit, the polyphase sum
// u[i * up + p] = sum over k = 0..32, ascending, of h[p][k] * x[i - k] in
// double precision, x before its start taken as 0.
TEST(RateConversion, interpolationIsThePolyphaseSumInAscendingTapOrder)
{
    for (const std::int32_t up : { 2, 3, 4, 147 })
    {
        SCOPED_TRACE(up);
        std::vector<float> x(1237);
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = std::sin(0.37f * static_cast<float>(i)) * std::exp(-0.002f * static_cast<float>(i));
        Converter convert(up, 1);
        const auto u = convert(x);
        ASSERT_EQ(u.size(), x.size() * static_cast<std::size_t>(up));
        for (std::size_t i = 0; i < x.size(); ++i)
            for (std::size_t p = 0; p < static_cast<std::size_t>(up); ++p)
            {
                double sum = 0.0;
                // Each phase owns 33 consecutive taps: for up = 3, output 122 is i = 40, p = 2 and
                // uses table entries 66 to 98. The bound k <= i leaves out the samples before the
                // start.
                for (std::size_t k = 0; k <= 32 && k <= i; ++k)
                    sum += convert.interpolation[p * 33 + k] * static_cast<double>(x[i - k]);
                // Double additions round differently in another order, so summing the taps in
                // reverse or in groups could break this exact match. The sum is rounded to float
                // only here.
                ASSERT_EQ(u[i * static_cast<std::size_t>(up) + p], static_cast<float>(sum)) << i << " " << p;
            }
    }
}

TEST(RateConversion, eachResponseStartsFromSilence)
{
    Converter convert(2, 3);
    std::vector<float> loud(300, 0.9f);
    convert(loud);
    const auto first = Converter(2, 3)(pulse(300));
    // The converter that has just handled the loud signal must match a new one exactly, with
    // nothing left in its delay line.
    EXPECT_EQ(convert(pulse(300)), first);
}

TEST(RateConversion, unitFactorsCopyTheResponse)
{
    std::vector<float> x(500);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.1f * i);
    EXPECT_EQ(Converter(1, 1)(x), x);
}

TEST(RateConversion, aToneKeepsItsFrequencyAndLevel)
{
    // 1 kHz at 48 kHz to 32 kHz: 32 samples per period afterwards.
    std::vector<float> x(9600);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * 1000.0 * i / 48000.0));
    const auto y = Converter(2, 3)(x);
    // Integer division makes this 10 + 16 = 26. The interpolator's centre is really 32 / 3 = 10.67
    // output samples, and the missing 2/3 is subtracted separately where t is computed.
    const std::size_t delay = 16 * 2 / 3 + 16; // both filters' centres, in output samples
    double error = 0.0;
    // The first and last 200 samples are left out, because near the start the filters still reach
    // into the silence before the tone.
    for (std::size_t n = 200; n < y.size() - 200; ++n)
    {
        const double t = (static_cast<double>(n) - delay - 2.0 / 3.0) / 32000.0;
        error = std::max(error, std::abs(y[n] - std::sin(2.0 * std::numbers::pi * 1000.0 * t)));
    }
    EXPECT_LT(error, 0.01);
}
} // namespace
} // namespace QVA
