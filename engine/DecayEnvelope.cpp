#include "engine/DecayEnvelope.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace QVA
{
namespace
{
// B^t for 0 < B <= 1 and 0 <= t <= 4.5, to within a few units of the last
// place of a double, without a library call, so that the loop over half a
// million samples vectorises: the envelope runs inside one audio block.
inline double powerOfUnitBase(double B, double t)
{
    constexpr std::uint64_t exponentMask = 0x7ff0000000000000ull;
    constexpr std::uint64_t mantissaMask = 0x000fffffffffffffull;
    constexpr std::uint64_t exponentOfOne = 0x3ff0000000000000ull;
    constexpr double magic = 6755399441055744.0; // 1.5 * 2^52: rounds to an integer in its low bits

    // B = m 2^e with m in [1, 2); ln m = ln 2 / 2 + 2 atanh(s) with
    // s = (m - sqrt 2) / (m + sqrt 2), |s| <= 0.1716.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(B);
    const double m = std::bit_cast<double>((bits & mantissaMask) | exponentOfOne);
    const double e = std::bit_cast<double>(((bits & exponentMask) >> 52) | 0x4330000000000000ull)
                     - (4503599627370496.0 + 1023.0);
    constexpr double sqrt2 = 1.4142135623730951;
    const double s = (m - sqrt2) / (m + sqrt2);
    const double s2 = s * s;
    // atanh(s) / s = sum of s^(2k) / (2k + 1), k = 0..10, in Estrin's
    // scheme: short dependency chains let neighbouring samples overlap.
    const double s4 = s2 * s2;
    const double s8 = s4 * s4;
    const double series = ((1.0 + s2 * (1.0 / 3.0)) + s4 * ((1.0 / 5.0) + s2 * (1.0 / 7.0)))
                          + s8 * (((1.0 / 9.0) + s2 * (1.0 / 11.0)) + s4 * ((1.0 / 13.0) + s2 * (1.0 / 15.0)))
                          + s8 * s8 * (((1.0 / 17.0) + s2 * (1.0 / 19.0)) + s4 * (1.0 / 21.0));
    constexpr double ln2 = 0.69314718055994530942;
    const double lnB = 2.0 * s * series + (e + 0.5) * ln2;

    // e^x = 2^n e^r with n = round(x / ln 2) and |r| <= ln 2 / 2.
    const double x = t * lnB;
    const double shifted = x * 1.4426950408889634 + magic;
    const double n = shifted - magic;
    constexpr double ln2High = 0.693147180369123816490;
    constexpr double ln2Low = 1.90821492927058770002e-10;
    const double r = (x - n * ln2High) - n * ln2Low;
    // e^r to degree 13, also in Estrin's scheme.
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double r8 = r4 * r4;
    const double p = ((1.0 + r) + r2 * (0.5 + r * (1.0 / 6.0)))
                     + r4 * (((1.0 / 24.0) + r * (1.0 / 120.0)) + r2 * ((1.0 / 720.0) + r * (1.0 / 5040.0)))
                     + r8
                           * (((1.0 / 40320.0) + r * (1.0 / 362880.0))
                              + r2 * ((1.0 / 3628800.0) + r * (1.0 / 39916800.0))
                              + r4 * ((1.0 / 479001600.0) + r * (1.0 / 6227020800.0)));
    const std::uint64_t scale = (std::bit_cast<std::uint64_t>(shifted) + 1023ull) << 52;
    return p * std::bit_cast<double>(scale);
}
} // namespace

void applyDecayEnvelope(const float* source, float* destination, std::int32_t length, double decay)
{
    applyDecayEnvelope(source, destination, length, decay, 0, length);
}

void applyDecayEnvelope(const float* source, float* destination, std::int32_t length, double decay, std::int32_t from,
                        std::int32_t to)
{
    to = std::min(to, length);
    if (from >= to)
        return;
    if (from == 0)
    {
        destination[0] = source[0];
        from = 1;
    }

    const double t = 5.0 - 5.0 * decay;
    const double span = static_cast<double>(length - 1);
    for (std::int32_t j = from; j < to; ++j)
    {
        const double u = static_cast<double>(j - 1) / span;
        const double B = 1.0 - u;
        const auto weight = static_cast<float>(B / (t * t * u + 1.0) + u * powerOfUnitBase(B, t));
        destination[j] = weight * source[j];
    }
}
} // namespace QVA
