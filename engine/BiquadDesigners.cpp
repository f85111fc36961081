/*
 * Computes second-order filter coefficients from a type, a frequency, a Q and a linear gain.
 * designBiquad uses the bilinear transform; designMatchedBiquad sends low-pass, high-pass,
 * high-shelf and peak to designs fitted to the analog response at a few chosen frequencies, and
 * the rest to designBiquad. Those designs build an unscaled Section that normalise divides by d0.
 * Nothing is kept between calls.
 */
#include "engine/BiquadDesigners.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QVA
{
namespace
{
using std::numbers::pi;

// A design as numerator and denominator before the division by D0.
struct Section
{
    double n0, n1, n2, d0, d1, d2;
};

// Cosine and sine of the bilinear designs' angle, the frequency limited to
// 0.995 of Nyquist.
struct BilinearAngle
{
    double c, s;
};

BilinearAngle bilinearAngle(double sampleRate, double frequency)
{
    // At Nyquist itself s is 0 and c is -1, which makes the first-order divisor s + c + 1 zero.
    // The limit stops short of that, at 23880 Hz for 48 kHz.
    const double limited = std::min(frequency, 0.995 * sampleRate / 2.0);
    const double w = 2.0 * pi * limited / sampleRate;
    return { std::cos(w), std::sin(w) };
}

// a1 and a2 keep the sign they have in the denominator, so the recursion has to subtract them. d0
// must not be 0.
void normalise(BiquadCoefficients& out, const Section& f)
{
    out.b0 = f.n0 / f.d0;
    out.b1 = f.n1 / f.d0;
    out.b2 = f.n2 / f.d0;
    out.a1 = f.d1 / f.d0;
    out.a2 = f.d2 / f.d0;
}

// Squared magnitude of the analog second-order section with the given
// resonance at w, evaluated at angular frequency x, inverted.
double analogLowPassMagnitude(double x, double w, double Q)
{
    // At x = w the term b is 0 and the result is Q; at x = 0 it is 1. The result is the plain
    // magnitude, which the low-pass design squares where it needs power.
    const double a = x / (Q * w);
    const double b = 1.0 - (x / w) * (x / w);
    return 1.0 / std::sqrt(a * a + b * b);
}

void designMatchedLowPass(BiquadCoefficients& out, double fs, double f, double Q, double G)
{
    const double w = 2.0 * pi * f;
    const double nyquist = pi * fs;

    const double t = fs / (f * Q);
    const double b = 0.7071067811865476 * fs / f;
    // l is the analog magnitude at Nyquist, the same formula as analogLowPassMagnitude with x = pi
    // * fs. It must not be 1, as r below is (l - 1) squared and divides.
    double l = 2.0 / std::sqrt(t * t + (2.0 - b * b) * (2.0 - b * b));
    if (std::abs(l - 1.0) < 1e-6)
        l = l < 1.0 ? 0.999999 : 1.000001;

    double g = 0.0;
    // Above 1 / sqrt(2) the response has a resonance peak at n * w; for Q = 1 that is 0.707 w with
    // magnitude 1.155. The threshold lies slightly higher than 1 / sqrt(2), so that m * m - 1
    // stays above zero.
    if (Q > 0.7071077811865476)
    {
        const double n = std::sqrt(1.0 - 1.0 / (2.0 * Q * Q));
        const double wp = std::min(n * w, 0.995 * nyquist);
        const double mp = analogLowPassMagnitude(wp, w, Q);
        const double m = std::max(mp, 1.000001 * l);
        const double tau = std::clamp(std::abs(std::tan(wp / (2.0 * fs))), 1e-6, 1e6);
        g = std::sqrt(std::sqrt((m * m - l * l) / (m * m - 1.0))) * tau;
    }
    else
    {
        // Without a peak, v * w is the frequency where the analog squared magnitude has fallen to
        // l.
        const double u = std::sqrt(4.0 / l + (1.0 - 4.0 * Q * Q) / (Q * Q * Q * Q));
        const double v = std::sqrt(((2.0 - 1.0 / (Q * Q)) + u) / 2.0);
        g = std::min(std::sqrt(std::sqrt(1.0 - l * l)) * w / (2.0 * fs), std::tan(v * w / (2.0 * fs)));
    }

    // atan undoes the frequency warping, so z1 and z2 are the analog magnitudes at the frequencies
    // that g and g / sqrt(l) stand for.
    const double w1 = 2.0 * fs * std::atan(g);
    const double w2 = 2.0 * fs * std::atan(g / std::sqrt(l));
    const double z1 = analogLowPassMagnitude(w1, w, Q);
    const double z2 = analogLowPassMagnitude(w2, w, Q);

    const double P = z1 * z1;
    const double S = z2 * z2;
    const double delta = P - S;
    const double r = (l - 1.0) * (l - 1.0);
    const double m = std::sqrt(l * delta / ((S + l) * r));
    const double o = std::sqrt(l * l * delta / (r * (l + P) * S));
    const double gamma = g * g;
    const double rootL = std::sqrt(l);

    // Summing the coefficients shows the fit: the gain is G at 0 Hz and l * G at Nyquist.
    normalise(out, { (o * l + gamma * o + rootL * g) * m * G, (o * gamma - l * o) * m * 2.0 * G,
                     (l * o + gamma * o - rootL * g) * m * G, (gamma * m + g + m) * o, (gamma * m - m) * 2.0 * o,
                     (gamma * m - g + m) * o });
}

void designMatchedHighPass(BiquadCoefficients& out, double fs, double f, double Q, double G)
{
    const double w = 2.0 * pi * f;
    const double nyquist = pi * fs;

    const double wc = std::min(w, 0.85 * nyquist);
    const double sigma = std::sqrt(wc);
    const double T1 = std::tan(wc / (2.0 * fs));
    const double T2 = std::tan(sigma / (2.0 * fs));

    const auto magnitude = [&](double corner)
    {
        // High-pass magnitude at the frequency corner for a filter tuned to w; with corner equal
        // to w it is Q.
        const double a = w / (Q * corner);
        const double b = 1.0 - (w / corner) * (w / corner);
        return 1.0 / std::sqrt(a * a + b * b);
    };
    const double m1 = magnitude(wc);
    const double m2 = magnitude(sigma);

    // k is the digital resonance that gives the analog ratio m1 / m2 between the two frequencies.
    // The floor of 1e-6 keeps the root real and k nonzero, since k divides next.
    const double x = std::max(((m1 / m2) * T2) * ((m1 / m2) * T2) - T1 * T1, 1e-6);
    const double k = std::sqrt(x) * T2 / (T1 * T1 - T2 * T2);
    const double u = G * m1 / k;

    normalise(out, { u, -2.0 * u, u, T1 * T1 + T1 / k + 1.0, 2.0 * (T1 * T1 - 1.0), T1 * T1 - T1 / k + 1.0 });
}

void designMatchedHighShelf(BiquadCoefficients& out, double fs, double f, double Q, double G)
{
    const double w = 2.0 * pi * f;
    const double nyquist = pi * fs;
    const double L = w * Q;

    // Squared magnitude of the analog shelf.
    const auto K = [&](double x)
    {
        const double xl = (x / L) * (x / L);
        const double xw = (x / w) * (x / w);
        return (xl * G + (1.0 - xw * G) * (1.0 - xw * G)) / ((1.0 - xw) * (1.0 - xw) + xl);
    };

    const double B = std::sqrt(K(nyquist));
    const double wc = std::min(w, 0.7 * nyquist);
    const double J = std::tan(wc / (2.0 * fs));
    const double z = J / std::sqrt(B);
    const double C = std::sqrt(K(2.0 * fs * std::atan(J)));
    const double D = 1.0 / std::sqrt(K(2.0 * fs * std::atan(z)));

    const double Bi = 1.0 / B;
    const double F = (B - 1.0) * (B - 1.0);
    const double E = (Bi - 1.0) * (Bi - 1.0);

    // p belongs to the denominator and q to the numerator, and each depends on the other. The q
    // step matches the analog gain at the frequency of z, the p step at that of J. The start takes
    // 1 / Q in place of q / D.
    double p = std::sqrt(B / (Q * Q) + F);
    double q = 0.0;
    for (int iteration = 0; iteration < 8; ++iteration)
    {
        q = std::sqrt(Bi * p * p / (C * C) + E);
        p = std::sqrt(B * q * q / (D * D) + F);
    }
    const double Cp = C / p;
    // The last pass changed p after q, so q is solved once more for the final p.
    q = std::sqrt(E + Bi / (Cp * Cp));

    const double Y = z * z;
    const double X = z * q / D;

    // The gain is 1 at 0 Hz and B, the analog gain, at Nyquist.
    normalise(out, { B * (X + Y + 1.0), 2.0 * B * (Y - 1.0), B * (Y - X + 1.0), J * J + J / Cp + 1.0,
                     2.0 * (J * J - 1.0), J * J - J / Cp + 1.0 });
}

void designMatchedPeak(BiquadCoefficients& out, double fs, double f, double Q, double G)
{
    const double w = 2.0 * pi * f;
    const double nyquist = pi * fs;

    // A cut is designed as the boost 1 / G and inverted at the end by swapping numerator and
    // denominator. Gm stays above 1 because M - 1 and U - 1 are divisors.
    const double boost = G < 1.0 ? 1.0 / G : G;
    const double Gm = std::max(boost, 1.000001);
    const double Gm2 = Gm * Gm;
    const double Q2 = Q * Q;

    const double wc = std::min(w, 0.999 * nyquist);
    const double X = w * w;
    const double Y = wc * wc;
    const double H0 = Y * Y * Q2 - 2.0 * Q2 * X * Y + X * X * Q2;

    // Analog gain at wc, which equals Gm unless w was limited.
    const double M = std::sqrt((X * Y * Gm2 + H0) / (X * Y + H0));
    const double W = std::tan(wc / (2.0 * fs));

    const double e1 = (-4.0 * Q2 + (4.0 * M * Q2 - M) + Gm2) * (Gm2 - M);
    const double e2 = 2.0 * M * Q2 + Gm2 - M - 2.0 * Q2;
    // w * beta / (2 * Q) is the frequency below w where the analog gain is sqrt(M), half of M in
    // decibels: for M = 4 it is gain 2.
    const double beta = std::sqrt(2.0 * (e2 - std::sqrt(e1)) / (M - 1.0));
    const double V = std::tan(w * beta / (2.0 * Q) / (2.0 * fs));

    constexpr double pi2 = 9.869604401089358;
    constexpr double pi4 = 97.40909103400242;
    const double phi = fs * fs;
    // Analog gain at Nyquist; mu holds it just under M so that U - mu * mu stays positive.
    const double Gn = std::sqrt((X * phi * pi2 * Gm2 + X * X * Q2 - 2.0 * Q2 * pi2 * phi * X + phi * phi * Q2 * pi4)
                                / (phi * pi2 * X + X * X * Q2 - 2.0 * Q2 * pi2 * phi * X + phi * phi * Q2 * pi4));

    const double U = M * M;
    const double mu = std::min(Gn, 1.0 + 0.999999 * (M - 1.0));
    const double Wb = W * W * std::sqrt((U - mu * mu) / (U - 1.0));
    const double delta = 2.0 * Wb * ((U - mu) - std::sqrt((U - 1.0) * (U - mu * mu)));
    const double V2 = V * V;
    const double O = std::sqrt((delta * V2 + (V2 - Wb) * (V2 - Wb) * M - (mu * V2 - Wb) * (mu * V2 - Wb))
                               / ((U - M) * V2));
    const double rho = std::sqrt(U * O * O - delta);

    // The gain is 1 at 0 Hz and mu at Nyquist.
    const Section section { mu + Wb + rho, -2.0 * (mu - Wb),  mu - rho + Wb,
                            Wb + 1.0 + O,  -2.0 * (1.0 - Wb), Wb + 1.0 - O };
    if (G < 1.0)
        normalise(out, { section.d0, section.d1, section.d2, section.n0, section.n1, section.n2 });
    else
        normalise(out, section);
}
} // namespace

void designBiquad(BiquadCoefficients& out, FilterType type, double sampleRate, double frequency, double Q, double gain)
{
    const double G = gain;
    // The second-order shelves and the peak reach a gain of A * A at full effect, hence the root:
    // gain 4 gives A = 2.
    const double A = std::sqrt(G);
    const auto [c, s] = bilinearAngle(sampleRate, frequency);
    const double alpha = s / (2.0 * Q);
    const double rootA = std::sqrt(A);

    using enum FilterType;
    switch (type)
    {
    case firstOrderLowShelf:
        normalise(out, { G * s + c + 1.0, G * s - (c + 1.0), 0.0, s + c + 1.0, s - (c + 1.0), 0.0 });
        return;
    case firstOrderHighShelf:
        normalise(out, { G * (c + 1.0) + s, s - G * (c + 1.0), 0.0, s + c + 1.0, s - (c + 1.0), 0.0 });
        return;
    case firstOrderAllPass:
        // An all-pass numerator is the denominator in reverse order, so the magnitude is G at
        // every frequency.
        normalise(out, { G * (s - (c + 1.0)), G * (s + c + 1.0), 0.0, s + c + 1.0, s - (c + 1.0), 0.0 });
        return;
    case lowPass:
        normalise(out, { G * (1.0 - c) / 2.0, G * (1.0 - c), G * (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha });
        return;
    case highPass:
        normalise(out,
                  { G * (1.0 + c) / 2.0, -G * (1.0 + c), G * (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha });
        return;
    case bandPass: normalise(out, { G * alpha, 0.0, -G * alpha, 1.0 + alpha, -2.0 * c, 1.0 - alpha }); return;
    case notch: normalise(out, { G, -2.0 * c * G, G, 1.0 + alpha, -2.0 * c, 1.0 - alpha }); return;
    case allPass:
        normalise(out, { G * (1.0 - alpha), -2.0 * c * G, G * (1.0 + alpha), 1.0 + alpha, -2.0 * c, 1.0 - alpha });
        return;
    case lowShelf:
        normalise(out, { A * ((A + 1.0) - (A - 1.0) * c + 2.0 * rootA * alpha), 2.0 * A * ((A - 1.0) - (A + 1.0) * c),
                         A * ((A + 1.0) - (A - 1.0) * c - 2.0 * rootA * alpha),
                         (A + 1.0) + (A - 1.0) * c + 2.0 * rootA * alpha, -2.0 * ((A - 1.0) + (A + 1.0) * c),
                         (A + 1.0) + (A - 1.0) * c - 2.0 * rootA * alpha });
        return;
    case highShelf:
        normalise(out, { A * ((A + 1.0) + (A - 1.0) * c + 2.0 * rootA * alpha), -2.0 * A * ((A - 1.0) + (A + 1.0) * c),
                         A * ((A + 1.0) + (A - 1.0) * c - 2.0 * rootA * alpha),
                         (A + 1.0) - (A - 1.0) * c + 2.0 * rootA * alpha, 2.0 * ((A - 1.0) - (A + 1.0) * c),
                         (A + 1.0) - (A - 1.0) * c - 2.0 * rootA * alpha });
        return;
    case peak:
        normalise(out, { 1.0 + alpha * A, -2.0 * c, 1.0 - alpha * A, 1.0 + alpha / A, -2.0 * c, 1.0 - alpha / A });
        return;
    }
    out = { G, 0.0, 0.0, 0.0, 0.0 };
}

void designMatchedBiquad(BiquadCoefficients& out, FilterType type, double sampleRate, double frequency, double Q,
                         double gain)
{
    using enum FilterType;
    switch (type)
    {
    case lowPass: designMatchedLowPass(out, sampleRate, frequency, Q, gain); return;
    case highPass: designMatchedHighPass(out, sampleRate, frequency, Q, gain); return;
    case highShelf: designMatchedHighShelf(out, sampleRate, frequency, Q, gain); return;
    case peak: designMatchedPeak(out, sampleRate, frequency, Q, gain); return;
    default: designBiquad(out, type, sampleRate, frequency, Q, gain); return;
    }
}

BiquadCoefficients designLowBandShelf(double sampleRate, double frequency, double gain)
{
    const auto [c, s] = bilinearAngle(sampleRate, frequency);
    // The same divisor as d0 in the first-order cases of designBiquad.
    const double d = s + c + 1.0;
    return { (gain * s + c + 1.0) / d, (gain * s - c - 1.0) / d, (s - c - 1.0) / d, 0.0, 0.0 };
}
} // namespace QVA
