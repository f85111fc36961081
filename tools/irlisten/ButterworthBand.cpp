/*
 * Designs a band-pass as a cascade of second-order sections and runs signals through it without
 * shifting them in time. The design works on analogue poles in rad/s, moves them to the z-plane
 * and then scales every section to unit gain at the band's centre. Filtering applies the same
 * cascade twice, once on the signal and once on its reversal, with no state kept between calls.
 */
#include "tools/irlisten/ButterworthBand.h"

#include "tools/irgen/Complex.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QVA::irlisten
{

using irgen::Complex;

namespace
{

// Principal square root by the half-angle formulas: the real part is never negative and the
// imaginary part takes the sign of z.im. For 3+4i, r is 5 and the root is 2+1i. The max() calls
// stop rounding from putting a tiny negative number under the root.
Complex complexSqrt(Complex z)
{
    const double r = irgen::abs(z);
    const double re = std::sqrt(std::max(0.0, 0.5 * (r + z.re)));
    const double im = std::copysign(std::sqrt(std::max(0.0, 0.5 * (r - z.re))), z.im);
    return { re, im };
}

void runForwards(const std::vector<BiquadSection>& sections, std::vector<double>& x)
{
    for (const auto& s : sections)
    {
        // Each section starts from rest and filters the whole signal in place before the next one
        // reads it.
        double z1 = 0.0, z2 = 0.0;
        for (double& v : x)
        {
            const double out = s.b0 * v + z1;
            z1 = s.b1 * v - s.a1 * out + z2;
            z2 = s.b2 * v - s.a2 * out;
            v = out;
        }
    }
}

} // namespace

std::vector<BiquadSection> butterworthBandPass(int order, double sampleRate, double lowHz, double highHz)
{
    const double twoFs = 2.0 * sampleRate;
    const double low = twoFs * std::tan(std::numbers::pi * lowHz / sampleRate);
    const double high = twoFs * std::tan(std::numbers::pi * highHz / sampleRate);
    const double width = high - low;
    const double centreSquared = low * high;

    std::vector<BiquadSection> sections;
    for (int k = 0; k < order; ++k)
    {
        // Prototype pole in the upper left quarter (its conjugate gives the
        // mirrored band-pass poles), mapped by s -> (s² + w0²) / (s·B).
        const double angle = std::numbers::pi * (2.0 * k + order + 1) / (2.0 * order);
        const Complex prototype = irgen::unitPhasor(angle);
        const Complex half = prototype * (0.5 * width);
        const Complex root = complexSqrt(half * half - Complex { centreSquared, 0.0 });
        for (const Complex pole : { half + root, half - root })
        {
            // The two roots multiply to centreSquared, a positive real number, so complex ones lie
            // on opposite sides of the real axis. Keeping the upper one stands for a conjugate
            // pair, which the section's real coefficients supply.
            if (pole.im <= 0.0)
                continue;
            const Complex z = irgen::divide(Complex { twoFs, 0.0 } + pole, Complex { twoFs, 0.0 } - pole);
            // One zero at DC and one at Nyquist per section.
            sections.push_back({ 1.0, 0.0, -1.0, -2.0 * z.re, irgen::norm(z) });
        }
    }
    // Unit gain at the (digital) centre of the band.
    const double centre = 2.0 * std::atan(std::sqrt(centreSquared) / twoFs);
    const Complex zInverse = irgen::unitPhasor(-centre);
    const Complex zInverse2 = zInverse * zInverse;
    for (auto& s : sections)
    {
        const Complex numerator = Complex { s.b0, 0.0 } + zInverse * s.b1 + zInverse2 * s.b2;
        const Complex denominator = Complex { 1.0, 0.0 } + zInverse * s.a1 + zInverse2 * s.a2;
        // Scaling each section by itself makes the gain of the whole cascade 1 at the centre as
        // well.
        const double gain = irgen::abs(denominator) / irgen::abs(numerator);
        s.b0 *= gain;
        s.b1 *= gain;
        s.b2 *= gain;
    }
    return sections;
}

std::vector<double> filterZeroPhase(const std::vector<BiquadSection>& sections, const std::vector<double>& signal)
{
    auto x = signal;
    runForwards(sections, x);
    // The backward pass cancels the phase shift of the forward one. It also spreads energy ahead
    // of an onset, so output can appear before the first loud sample.
    std::reverse(x.begin(), x.end());
    runForwards(sections, x);
    std::reverse(x.begin(), x.end());
    return x;
}

std::vector<double> butterworthBand(const std::vector<double>& signal, double sampleRate, double lowHz, double highHz)
{
    return filterZeroPhase(butterworthBandPass(4, sampleRate, lowHz, highHz), signal);
}

} // namespace QVA::irlisten
