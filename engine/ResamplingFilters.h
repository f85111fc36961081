#pragma once

#include <cstdint>
#include <vector>

namespace QVA
{
// Taps per phase of the interpolation filter, and the room the two tables
// need at the largest conversion factor.
inline constexpr std::int32_t interpolationTapsPerPhase = 33;
inline constexpr std::int32_t interpolationTableCapacity = 640 * interpolationTapsPerPhase;
inline constexpr std::int32_t decimationTableCapacity = 32 * 640 + 1;

// The N values of a Dolph-Chebyshev window with 72 dB side-lobe
// attenuation (N odd, at least 3), 1 at the centre.
std::vector<double> chebyshevWindow(std::int32_t N);

// Windowed-sinc low-pass for a factor F >= 1: 32F + 1 taps centred on tap
// 16F, cut off at 0.95 of the narrower Nyquist (no cut at F = 1).
// Interpolation filters have a gain of F (the passband of the zero-stuffed
// sequence), decimation filters a gain of 1.
std::vector<double> resamplingPrototype(std::int32_t factor, bool forInterpolation);

// table[p * 33 + k] = prototype tap k * upFactor + p, or 0 past its end,
// for phase p below upFactor (at most 640).
void fillInterpolationTable(std::vector<double>& table, std::int32_t upFactor);

// table[n] = prototype tap n for n = 0 .. 32 * downFactor (at most 640).
void fillDecimationTable(std::vector<double>& table, std::int32_t downFactor);
} // namespace QVA
