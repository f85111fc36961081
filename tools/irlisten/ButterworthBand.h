#pragma once

// Butterworth band-pass filters for measuring responses band by band: the
// analogue prototype mapped to a band and then to discrete time by the
// bilinear transform with both edges pre-warped, run forwards and backwards
// so that the band's content keeps its timing (zero phase).

#include <vector>

namespace QVA::irlisten
{

// One second-order section, a0 = 1: (b0 + b1·z⁻¹ + b2·z⁻²) / (1 + a1·z⁻¹ + a2·z⁻²).
struct BiquadSection
{
    double b0, b1, b2, a1, a2;
};

// The band-pass of the given prototype order (2·order poles), unit gain at
// the band's centre, as `order` sections. -3 dB at lowHz and highHz.
std::vector<BiquadSection> butterworthBandPass(int order, double sampleRate, double lowHz, double highHz);

// `signal` through the sections forwards, then backwards, both from rest:
// magnitude squared, no phase shift (-6 dB at the band edges).
std::vector<double> filterZeroPhase(const std::vector<BiquadSection>& sections, const std::vector<double>& signal);

// The 4th-order band-pass used by every band measure, zero phase.
std::vector<double> butterworthBand(const std::vector<double>& signal, double sampleRate, double lowHz, double highHz);

} // namespace QVA::irlisten
