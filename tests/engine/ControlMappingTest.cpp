#include "engine/ControlMapping.h"
#include "engine/PotTaper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace QVA
{
namespace
{
using std::numbers::pi;
const float nan = std::numeric_limits<float>::quiet_NaN();

// Gain of a set at one frequency, with z1 the delay of one sample on the unit circle.
double magnitudeAt(const BiquadCoefficients& k, double frequency, double fs)
{
    const std::complex<double> z1 = std::polar(1.0, -2.0 * pi * frequency / fs);
    return std::abs((k.b0 + k.b1 * z1 + k.b2 * z1 * z1) / (1.0 + k.a1 * z1 + k.a2 * z1 * z1));
}

// The tolerance is absolute for all five coefficients, whatever their size.
void expectSameSet(const BiquadCoefficients& a, const BiquadCoefficients& e, double tolerance)
{
    EXPECT_NEAR(a.b0, e.b0, tolerance);
    EXPECT_NEAR(a.b1, e.b1, tolerance);
    EXPECT_NEAR(a.a1, e.a1, tolerance);
    EXPECT_NEAR(a.b2, e.b2, tolerance);
    EXPECT_NEAR(a.a2, e.a2, tolerance);
}

TEST(PotTaper, followsTheMeasuredTaper)
{
    struct Case
    {
        double value, gain;
    };
    const Case cases[] {
        { 0.0, 0.0 },  { 0.5, 0.6182352798230905 }, { 1.0, 8.270676691729323 },
        { -0.5, 0.0 }, { 1.5, 8.270676691729323 },  { std::numeric_limits<double>::quiet_NaN(), 0.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(potTaper(c.value), c.gain, 1e-15) << c.value;

    // Between the measured points the gain rises steadily.
    for (double v = 0.0; v < 1.0; v += 0.01)
        EXPECT_LT(potTaper(v), potTaper(v + 0.01)) << v;
}

TEST(ControlMapping, gainsAtHalfTravelPassTheLevelThrough)
{
    EXPECT_NEAR(inputGain(0.5), 1.618653104714325, 1e-15);
    EXPECT_NEAR(inputGain(1.0), 21.654145180758523, 1e-13);
    // The product is 1.61865 * 0.61824 = 1.0007, so both controls at half travel leave the level
    // practically unchanged.
    EXPECT_NEAR(inputGain(0.5) * potTaper(0.5), 1.0007, 1e-4);
    EXPECT_EQ(inputGain(0.0), 0.0);
}

TEST(ControlMapping, preDelayCurve)
{
    struct Case
    {
        float value;
        double ms;
    };
    const Case cases[] {
        { 0.0f, 0.0 },   { 0.25f, 10.0 }, { 0.5f, 20.0 }, { 0.75f, 100.0 }, { 0.9997f, 500.0 },
        { 1.0f, 500.0 }, { 1.5f, 500.0 }, { -0.5f, 0.0 }, { nan, 0.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(preDelayMilliseconds(c.value), c.ms, 0.01) << c.value;
    // Just below the jump the curve still reads 498.7 ms.
    EXPECT_LT(preDelayMilliseconds(0.9996f), 499.0);
}

TEST(ControlMapping, bassCutIsASecondOrderHighPassAtItsCorner)
{
    struct Case
    {
        float value;
        double fs, corner;
    };
    const Case cases[] {
        { 0.0f, 44100.0, 10.0 },  { 0.1f, 44100.0, 109.0 },        { 0.1f, 48000.0, 109.0 }, { 1.0f, 48000.0, 1000.0 },
        { 0.5f, 96000.0, 505.0 }, { 1.0f, 1500.0, 0.995 * 750.0 }, // the corner stops below Nyquist
    };
    for (const auto& c : cases)
    {
        BiquadCoefficients expected;
        designBiquad(expected, FilterType::highPass, c.fs, c.corner, 0.7071067811865475, 1.0);
        expectSameSet(designBassCut(c.value, c.fs), expected, 1e-15);
    }
}

TEST(ControlMapping, equaliserBandsAreFlatAtHalfTravel)
{
    for (const double fs : { 44100.0, 48000.0, 96000.0 })
    {
        const auto low = designEqBand(EqBand::low, 0.5f, fs);
        EXPECT_EQ(low.b0, 1.0);
        EXPECT_EQ(low.b1, low.a1);
        EXPECT_EQ(low.b2, 0.0);
        EXPECT_EQ(low.a2, 0.0);

        const auto high = designEqBand(EqBand::high, 0.5f, fs);
        EXPECT_NEAR(high.b0, 1.0, 1e-15);
        EXPECT_NEAR(high.b1, high.a1, 1e-15);

        EXPECT_NEAR(magnitudeAt(designEqBand(EqBand::mid, 0.5f, fs), 400.0, fs), 1.0, 2e-6);
    }
}

// The Low boost groups its terms as (e s - c - 1), not as the bilinear
// designer's (e s - (c + 1)): the same filter, but the output depends on the
// last bit of each coefficient.
TEST(ControlMapping, lowBoostKeepsItsOwnRounding)
{
    for (const double fs : { 8000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const float value : { 0.55f, 0.8f, 1.0f })
        {
            const double e = std::pow(10.0, (30.0 * value - 15.0) / 20.0);
            const double w = 2.0 * pi * 200.0 / fs;
            const double c = std::cos(w);
            const double s = std::sin(w);
            const double d = s + c + 1.0;
            const auto low = designEqBand(EqBand::low, value, fs);
            EXPECT_EQ(low.b0, (e * s + c + 1.0) / d) << fs << " " << value;
            EXPECT_EQ(low.b1, (e * s - c - 1.0) / d) << fs << " " << value;
            EXPECT_EQ(low.a1, (s - c - 1.0) / d) << fs << " " << value;
            EXPECT_EQ(low.b2, 0.0);
            EXPECT_EQ(low.a2, 0.0);
        }
}

TEST(ControlMapping, equaliserCutsInvertTheBoostsOfTheSameSize)
{
    const double boost = std::pow(10.0, 15.0 / 20.0);
    struct Case
    {
        EqBand band;
        double at;
    };
    for (const auto& c : { Case { EqBand::low, 0.0 }, Case { EqBand::mid, 400.0 }, Case { EqBand::high, 20000.0 } })
    {
        const double up = magnitudeAt(designEqBand(c.band, 1.0f, 48000.0), c.at, 48000.0);
        const double down = magnitudeAt(designEqBand(c.band, 0.0f, 48000.0), c.at, 48000.0);
        EXPECT_NEAR(up * down, 1.0, 1e-9);
        EXPECT_NEAR(up, boost, 0.06 * boost);
        for (const double f : { 30.0, 300.0, 3000.0, 15000.0 })
            EXPECT_NEAR(magnitudeAt(designEqBand(c.band, 0.8f, 48000.0), f, 48000.0)
                            * magnitudeAt(designEqBand(c.band, 0.2f, 48000.0), f, 48000.0),
                        1.0, 1e-6);
    }
    // The Mid and High boosts are the matched sets known at 48 kHz.
    expectSameSet(designEqBand(EqBand::mid, 1.0f, 48000.0),
                  { 1.4128834802932815, -1.9219081786896486, -1.837198428837532, 0.5115420836258417,
                    0.8397158140670066 },
                  1e-12);
    expectSameSet(designEqBand(EqBand::high, 1.0f, 48000.0),
                  { 4.555632707696401, -7.713320919035, -1.4055126605011967, 3.167498583864712, 0.41532303302730994 },
                  1e-11);
}

TEST(ControlMapping, springMakeUpGainPerType)
{
    const double gains[] { 5.248074602497725,  5.370317963702527, 6.025595860743578,
                           3.8459178204535354, 4.265795188015927, 3.9810717055349722 };
    for (int type = 0; type < 6; ++type)
        EXPECT_NEAR(makeUpGainForSpring(type), gains[type], 1e-14) << type;
    EXPECT_EQ(makeUpGainForSpring(-3), makeUpGainForSpring(0));
    EXPECT_EQ(makeUpGainForSpring(9), makeUpGainForSpring(5));
}

TEST(ControlMapping, springChoicesStayWithinTheBank)
{
    struct Case
    {
        float value;
        std::int32_t type, size;
    };
    const Case cases[] {
        { 0.0f, 0, 0 }, { 1.0f, 1, 1 }, { 3.0f, 3, 3 },  { 5.0f, 5, 5 }, { 6.0f, 5, 6 },
        { 5.7f, 5, 5 }, { 9.0f, 5, 6 }, { -1.0f, 0, 0 }, { nan, 0, 0 },  { 1e9f, 5, 6 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(springTypeForValue(c.value), c.type) << c.value;
        EXPECT_EQ(springSizeForValue(c.value), c.size) << c.value;
    }
}

TEST(ControlMapping, decayFactorRange)
{
    struct Case
    {
        float value;
        double decay;
    };
    for (const auto& c : { Case { 0.0f, 0.1 }, Case { 0.5f, 0.55 }, Case { 1.0f, 1.0 }, Case { 2.0f, 1.0 },
                           Case { -1.0f, 0.1 }, Case { nan, 0.1 } })
        EXPECT_NEAR(decayForValue(c.value), c.decay, 1e-15) << c.value;
}
} // namespace
} // namespace QVA
