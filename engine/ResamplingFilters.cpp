/*
 * Designs the low-pass filters for sample rate conversion and lays them out as tables. A sinc is
 * shaped by a Chebyshev window into one prototype, which is then split by phase for interpolation
 * or copied in order for decimation. Both fill functions reset the whole table first, so no taps
 * of an earlier, longer design remain.
 */
#include "engine/ResamplingFilters.h"

#include <cmath>
#include <numbers>

namespace QVA
{
namespace
{
using std::numbers::pi;
constexpr double sideLobeRatio = 3981.0717055349733; // 72 dB

// Chebyshev polynomial of order `order`, also outside -1..1.
double chebyshevPolynomial(double order, double y)
{
    if (std::abs(y) <= 1.0)
        return std::cos(order * std::acos(y));
    // This is cosh(order * acosh(y)) for y above 1. chebyshevWindow passes only positive y,
    // because m * pi / N stays below pi / 2.
    return std::cosh(order * std::log(y + std::sqrt(y * y - 1.0)));
}

double sinc(double x)
{
    // The centre tap has x = 0, where the division would give NaN; the limit there is 1.
    return std::abs(x) <= 2.220446049250313e-16 ? 1.0 : std::sin(x) / x;
}
} // namespace

std::vector<double> chebyshevWindow(std::int32_t N)
{
    const double order = N - 1;
    const std::int32_t terms = (N - 1) / 2;
    // Chosen so that the polynomial of this order equals sideLobeRatio at x0, which makes the
    // zero-frequency term of the sums below exactly 1 after scaling.
    const double x0 = std::cosh(std::acosh(sideLobeRatio) / order);

    std::vector<double> t(static_cast<std::size_t>(terms) + 1, 0.0);
    double S0 = 0.0;
    for (std::int32_t m = 1; m <= terms; ++m)
    {
        t[m] = chebyshevPolynomial(order, x0 * std::cos(m * pi / N));
        S0 += t[m];
    }
    // At the centre every cosine is 1 and S equals S0, so this division makes the window peak 1.
    const double denominator = 1.0 + (2.0 / sideLobeRatio) * S0;

    // The cosine sum is symmetric about the centre: compute one half.
    std::vector<double> window(static_cast<std::size_t>(N), 0.0);
    for (std::int32_t n = 0; n <= terms; ++n)
    {
        double S = 0.0;
        for (std::int32_t m = 1; m <= terms; ++m)
            S += t[m] * std::cos(2.0 * pi * m * (n - order / 2.0) / N);
        window[n] = (1.0 + (2.0 / sideLobeRatio) * S) / denominator;
        // N is 32 * factor + 1 in resamplingPrototype, hence odd, and the middle sample at n =
        // terms is its own mirror.
        window[N - 1 - n] = window[n];
    }
    return window;
}

std::vector<double> resamplingPrototype(std::int32_t factor, bool forInterpolation)
{
    const std::int32_t N = 32 * factor + 1;
    const std::int32_t centre = 16 * factor;
    // The cutoff is 0.95 of the lower rate's Nyquist frequency, leaving room for the transition
    // band. At factor 1 the sinc is practically zero away from the centre, so the filter passes
    // the signal through.
    const double cutoff = factor == 1 ? pi : 2.9845130209103035 / factor;
    // Each interpolation phase uses only one tap in factor, so the extra gain of factor keeps the
    // level of every phase near 1.
    const double gain = forInterpolation ? factor * cutoff / pi : cutoff / pi;

    std::vector<double> taps = chebyshevWindow(N);
    for (std::int32_t n = 0; n < N; ++n)
        taps[n] = sinc((n - centre) * cutoff) * gain * taps[n];
    return taps;
}

void fillInterpolationTable(std::vector<double>& table, std::int32_t upFactor)
{
    table.assign(interpolationTableCapacity, 0.0);
    const std::vector<double> prototype = resamplingPrototype(upFactor, true);
    for (std::int32_t p = 0; p < upFactor; ++p)
        for (std::int32_t k = 0; k < interpolationTapsPerPhase; ++k)
        {
            // Row p takes every upFactor-th tap starting at p. At upFactor 2 the prototype has 65
            // taps, so n = 64 is the last one read and n = 65 gives 0.
            const std::size_t n = static_cast<std::size_t>(k) * upFactor + p;
            table[p * interpolationTapsPerPhase + k] = n < prototype.size() ? prototype[n] : 0.0;
        }
}

void fillDecimationTable(std::vector<double>& table, std::int32_t downFactor)
{
    table.assign(decimationTableCapacity, 0.0);
    const std::vector<double> prototype = resamplingPrototype(downFactor, false);
    // The copy has no limit of its own: 32 * downFactor + 1 must fit in decimationTableCapacity.
    for (std::size_t n = 0; n < prototype.size(); ++n)
        table[n] = prototype[n];
}
} // namespace QVA
