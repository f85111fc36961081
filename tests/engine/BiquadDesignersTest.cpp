#include "engine/BiquadDesigners.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace QVA
{
namespace
{
using std::numbers::pi;
using enum FilterType;

// Evaluates the transfer function on the unit circle, with the leading denominator term fixed at
// 1. At 0 Hz z1 is 1, so the gain is (b0 + b1 + b2) / (1 + a1 + a2); at Nyquist z1 is -1 and the
// signs of b1 and a1 flip.
double magnitudeAt(const BiquadCoefficients& k, double frequency, double fs)
{
    const std::complex<double> z1 = std::polar(1.0, -2.0 * pi * frequency / fs);
    const std::complex<double> z2 = z1 * z1;
    return std::abs((k.b0 + k.b1 * z1 + k.b2 * z2) / (1.0 + k.a1 * z1 + k.a2 * z2));
}

BiquadCoefficients design(FilterType type, double fs, double f, double Q, double gain, bool matched)
{
    BiquadCoefficients k;
    if (matched)
        designMatchedBiquad(k, type, fs, f, Q, gain);
    else
        designBiquad(k, type, fs, f, Q, gain);
    return k;
}

void expectSameSet(const BiquadCoefficients& actual, const BiquadCoefficients& expected, double relative)
{
    const double a[] { actual.b0, actual.b1, actual.a1, actual.b2, actual.a2 };
    const double e[] { expected.b0, expected.b1, expected.a1, expected.b2, expected.a2 };
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(a[i], e[i], relative * std::max(1.0, std::abs(e[i]))) << "coefficient " << i;
}

BiquadCoefficients inverseOf(const BiquadCoefficients& k)
{
    return { 1.0 / k.b0, k.a1 / k.b0, k.b1 / k.b0, k.a2 / k.b0, k.b2 / k.b0 };
}

// About 5.62 as a factor.
const double boost15dB = std::pow(10.0, 15.0 / 20.0);

// The magnitude at a characteristic frequency of every bilinear design tells
// a wrong sign or a swapped term at once.
TEST(BiquadDesigners, bilinearDesignsHaveTheirCharacteristicGains)
{
    constexpr double fs = 48000.0;
    constexpr double f = 1000.0;
    constexpr double G = 4.0;
    constexpr double nyquist = fs / 2.0;
    struct Case
    {
        FilterType type;
        double at;
        double expected;
    };
    const Case cases[] {
        { firstOrderLowShelf, 0.0, G },
        { firstOrderLowShelf, nyquist, 1.0 },
        { firstOrderHighShelf, 0.0, 1.0 },
        { firstOrderHighShelf, nyquist, G },
        { firstOrderAllPass, 0.0, G },
        { firstOrderAllPass, 3000.0, G },
        { lowPass, 0.0, G },
        { lowPass, nyquist, 0.0 },
        { highPass, 0.0, 0.0 },
        { highPass, nyquist, G },
        { bandPass, f, G },
        { bandPass, 0.0, 0.0 },
        { notch, f, 0.0 },
        { notch, 0.0, G },
        { allPass, 0.0, G },
        { allPass, 5000.0, G },
        { lowShelf, 0.0, G },
        { lowShelf, nyquist, 1.0 },
        { highShelf, 0.0, 1.0 },
        { highShelf, nyquist, G },
        { peak, f, G },
        { peak, 0.0, 1.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(magnitudeAt(design(c.type, fs, f, 0.7, G, false), c.at, fs), c.expected, 1e-9)
            << "type " << static_cast<int>(c.type) << " at " << c.at << " Hz";
}

TEST(BiquadDesigners, unknownTypesGiveAPureGain)
{
    for (const auto type : { 0, 1, 2, 14, -1, 100 })
        for (const bool matched : { false, true })
            expectSameSet(design(static_cast<FilterType>(type), 48000.0, 1000.0, 0.7, 0.5, matched),
                          { 0.5, 0.0, 0.0, 0.0, 0.0 }, 0.0);
}

TEST(BiquadDesigners, bilinearFrequencyIsLimitedBelowNyquist)
{
    for (const auto type : { lowPass, peak, highShelf, firstOrderLowShelf })
        expectSameSet(design(type, 48000.0, 30000.0, 0.7, 2.0, false),
                      design(type, 48000.0, 0.995 * 24000.0, 0.7, 2.0, false), 0.0);
}

TEST(BiquadDesigners, matchedDesignDefersToBilinearForOtherTypes)
{
    for (const auto type :
         { firstOrderLowShelf, firstOrderHighShelf, firstOrderAllPass, bandPass, notch, allPass, lowShelf })
        expectSameSet(design(type, 44100.0, 700.0, 0.5, 3.0, true), design(type, 44100.0, 700.0, 0.5, 3.0, false), 0.0);
}

TEST(BiquadDesigners, matchedBoostsAtFortyEightKilohertzMatchKnownSets)
{
    expectSameSet(design(peak, 48000.0, 400.0, 0.3, boost15dB, true),
                  { 1.4128834802932815, -1.9219081786896486, -1.837198428837532, 0.5115420836258417,
                    0.8397158140670066 },
                  1e-12);
    expectSameSet(design(highShelf, 48000.0, 900.0, 0.14, boost15dB, true),
                  { 4.555632707696401, -7.713320919035, -1.4055126605011967, 3.167498583864712, 0.41532303302730994 },
                  1e-12);
}

// Flat to double rounding: numerator and denominator reach the same terms
// along two routes of rounding.
TEST(BiquadDesigners, matchedShelfAtUnityGainIsFlat)
{
    for (const double fs : { 22050.0, 44100.0, 48000.0, 96000.0 })
    {
        const auto k = design(highShelf, fs, 900.0, 0.14, 1.0, true);
        EXPECT_NEAR(k.b0, 1.0, 1e-15) << fs;
        EXPECT_NEAR(k.b1, k.a1, 1e-15) << fs;
        EXPECT_NEAR(k.b2, k.a2, 1e-15) << fs;
    }
}

TEST(BiquadDesigners, matchedPeakAtUnityGainIsTheSmallestBoost)
{
    const auto k = design(peak, 48000.0, 400.0, 0.3, 1.0, true);
    // Unlike the shelf, a matched peak at gain 1 is not quite flat: it keeps a boost of about one
    // millionth at its centre, while 0 Hz stays at 1.
    EXPECT_NEAR(k.b0, 1.00000008, 1e-8);
    EXPECT_NEAR(magnitudeAt(k, 400.0, 48000.0), 1.000001, 1e-7);
    EXPECT_NEAR(magnitudeAt(k, 0.0, 48000.0), 1.0, 1e-12);
}

TEST(BiquadDesigners, matchedPeakCutIsTheInverseOfTheSameBoost)
{
    for (const double fs : { 44100.0, 48000.0, 96000.0 })
        for (const double gain : { 1.5, boost15dB })
            expectSameSet(design(peak, fs, 400.0, 0.3, 1.0 / gain, true),
                          inverseOf(design(peak, fs, 400.0, 0.3, gain, true)), 1e-12);
}

// The matched designs follow the analog prototype up to Nyquist, where the
// bilinear forms are pinned.
TEST(BiquadDesigners, matchedDesignsFollowTheAnalogMagnitude)
{
    constexpr double fs = 48000.0;
    const auto analogLowPass = [](double f, double f0, double Q)
    {
        const double x = f / f0;
        return 1.0 / std::sqrt((x / Q) * (x / Q) + (1.0 - x * x) * (1.0 - x * x));
    };
    for (const double Q : { 0.5, 0.7071067811865476, 2.0 })
    {
        const auto k = design(lowPass, fs, 8000.0, Q, 1.0, true);
        EXPECT_NEAR(magnitudeAt(k, 0.0, fs), 1.0, 1e-9) << Q;
        EXPECT_NEAR(magnitudeAt(k, fs / 2.0, fs), analogLowPass(fs / 2.0, 8000.0, Q), 1e-6) << Q;
        EXPECT_NEAR(magnitudeAt(k, 1000.0, fs), analogLowPass(1000.0, 8000.0, Q), 0.01) << Q;
    }

    const auto hp = design(highPass, fs, 100.0, 0.7, 2.0, true);
    EXPECT_NEAR(magnitudeAt(hp, 0.0, fs), 0.0, 1e-9);
    EXPECT_NEAR(magnitudeAt(hp, 10000.0, fs), 2.0, 0.01);

    const auto shelf = design(highShelf, fs, 900.0, 0.14, boost15dB, true);
    EXPECT_NEAR(magnitudeAt(shelf, 0.0, fs), 1.0, 1e-9);
    EXPECT_NEAR(magnitudeAt(shelf, 20000.0, fs), boost15dB, 0.05 * boost15dB);

    const auto bump = design(peak, fs, 400.0, 0.3, boost15dB, true);
    EXPECT_NEAR(magnitudeAt(bump, 400.0, fs), boost15dB, 0.01 * boost15dB);
    EXPECT_NEAR(magnitudeAt(bump, 0.0, fs), 1.0, 1e-9);
}
} // namespace
} // namespace QVA
