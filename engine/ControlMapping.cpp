/*
 * Turns raw parameter values into gains, filter coefficients, a delay time and spring choices. No
 * state is kept between calls, so a result depends on its arguments alone. Filter designs come
 * from the biquad designers, and equaliser cuts are derived here from the matching boost.
 */
#include "engine/ControlMapping.h"

#include "engine/PotTaper.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace QVA
{
namespace
{
// Make-up gain in dB per spring type.
constexpr std::array<double, 6> springMakeUpDb { 14.4, 14.6, 15.6, 11.7, 12.6, 12.0 };

// Swaps numerator and denominator, then divides by b0 to bring the new a0 to 1, so b0 must not be
// 0. The initialiser follows the member order b0, b1, a1, b2, a2.
BiquadCoefficients inverted(const BiquadCoefficients& k)
{
    return { 1.0 / k.b0, k.a1 / k.b0, k.b1 / k.b0, k.a2 / k.b0, k.b2 / k.b0 };
}
} // namespace

double inputGain(double value)
{
    return potTaper(value) * 2.618183008218985;
}

BiquadCoefficients designBassCut(float value, double sampleRate)
{
    const float corner = value * 990.0f + 10.0f;
    BiquadCoefficients k;
    designBiquad(k, FilterType::highPass, sampleRate, corner, 0.7071067811865475, 1.0);
    return k;
}

double preDelayMilliseconds(float value)
{
    const double v = value;
    // The two pieces meet at half travel: 40 * 0.5 = 20, and 0.8 * exp(3.2189) is about 20 too.
    const double ms = v <= 0.5 ? 40.0 * v : 0.8 * std::exp(6.4378 * v);
    if (ms > 499.0)
        return 500.0;
    // A negative or NaN value would reach before the start of the delay line.
    return ms >= 0.0 ? ms : 0.0;
}

BiquadCoefficients designEqBand(EqBand band, float value, double sampleRate)
{
    const double g = std::pow(10.0, (30.0 * value - 15.0) / 20.0);
    // Value 0.25 means -7.5 dB: g is 0.42, the design uses e = 2.37, and the result is inverted.
    const double e = g > 1.0 ? g : 1.0 / g;

    BiquadCoefficients boost;
    switch (band)
    {
    case EqBand::low: boost = designLowBandShelf(sampleRate, 200.0, e); break;
    case EqBand::mid: designMatchedBiquad(boost, FilterType::peak, sampleRate, 400.0, 0.3, e); break;
    case EqBand::high: designMatchedBiquad(boost, FilterType::highShelf, sampleRate, 900.0, 0.14, e); break;
    }
    return g < 1.0 ? inverted(boost) : boost;
}

double makeUpGainForSpring(std::int32_t springType)
{
    return std::pow(10.0, springMakeUpDb[static_cast<std::size_t>(std::clamp(springType, 0, 5))] / 20.0);
}

std::int32_t springTypeForValue(float value)
{
    const float type = (value / 5.0f) * 5.0f;
    // The negated test also catches NaN, and both limits come before the cast, which is undefined
    // for values an integer cannot hold.
    if (!(type >= 0.0f))
        return 0;
    return type >= 5.0f ? 5 : static_cast<std::int32_t>(type);
}

std::int32_t springSizeForValue(float value)
{
    if (!(value >= 0.0f))
        return 0;
    return value >= 6.0f ? 6 : static_cast<std::int32_t>(value);
}

double decayForValue(float value)
{
    const double v = value >= 0.0f ? std::min(static_cast<double>(value), 1.0) : 0.0;
    return v * 0.9 + 0.1;
}
} // namespace QVA
