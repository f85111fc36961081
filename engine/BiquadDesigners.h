#pragma once

#include <cstdint>

namespace QVA
{
// Coefficients of one second-order section, already divided by a0:
// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
// The member order is also the order in which a set is stored among the
// engine's smoothed values.
struct BiquadCoefficients
{
    double b0 = 1.0;
    double b1 = 0.0;
    double a1 = 0.0;
    double b2 = 0.0;
    double a2 = 0.0;
};

// Any value outside firstOrderLowShelf..peak designs a pure gain.
enum class FilterType : std::int32_t
{
    firstOrderLowShelf = 3,
    firstOrderHighShelf = 4,
    firstOrderAllPass = 5,
    lowPass = 6,
    highPass = 7,
    bandPass = 8,
    notch = 9,
    allPass = 10,
    lowShelf = 11,
    highShelf = 12,
    peak = 13
};

// Bilinear (cookbook) designs; the frequency is limited to 0.995 of Nyquist.
// frequency in Hz, gain linear.
void designBiquad(BiquadCoefficients& out, FilterType type, double sampleRate, double frequency, double Q, double gain);

// Designs whose digital magnitude matches the analog prototype at chosen
// frequencies, Nyquist among them, for lowPass, highPass, highShelf and
// peak; every other type is designed by designBiquad.
void designMatchedBiquad(BiquadCoefficients& out, FilterType type, double sampleRate, double frequency, double Q,
                         double gain);

// The firstOrderLowShelf form with its terms grouped as (G s - c - 1) rather
// than (G s - (c + 1)): the same filter, rounded differently in the last bit,
// as the Low band has always played it.
BiquadCoefficients designLowBandShelf(double sampleRate, double frequency, double gain);

// One channel of a transposed-direct-form-II section, in double precision.
struct BiquadState
{
    double s1 = 0.0;
    double s2 = 0.0;
};

inline double runBiquad(double b0, double b1, double a1, double b2, double a2, BiquadState& state, double x)
{
    const double y = b0 * x + state.s1;
    state.s1 = b1 * x - a1 * y + state.s2;
    state.s2 = b2 * x - a2 * y;
    return y;
}

inline double runBiquad(const BiquadCoefficients& k, BiquadState& state, double x)
{
    return runBiquad(k.b0, k.b1, k.a1, k.b2, k.a2, state, x);
}
} // namespace QVA
