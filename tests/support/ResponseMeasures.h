#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// Measures of a played response that the processor's and the plug-in's
// tests share.
namespace QVA::testsupport
{
// Energy of `response` from `from` to `to` seconds.
inline double energyOf(const std::vector<float>& response, double sampleRate, double from, double to)
{
    double sum = 0.0;
    for (auto i = static_cast<std::size_t>(from * sampleRate); i < static_cast<std::size_t>(to * sampleRate); ++i)
        sum += static_cast<double>(response[i]) * response[i];
    return sum;
}

// Energy 1.0 to 2.5 s after an impulse against its first half second, in dB:
// a full-length spring response keeps about -34 dB there, a short one nothing.
inline double tailDb(const std::vector<float>& response, double sampleRate)
{
    return 10.0
           * std::log10(std::max(energyOf(response, sampleRate, 1.0, 2.5), 1e-300)
                        / energyOf(response, sampleRate, 0.0, 0.5));
}

// The largest difference of `played` from `expected` against the peak of
// `expected`, over the samples both have.
inline double largestDifferenceOfPeak(const std::vector<float>& played, const std::vector<float>& expected)
{
    double peak = 0.0;
    double worst = 0.0;
    for (std::size_t i = 0; i < std::min(played.size(), expected.size()); ++i)
    {
        peak = std::max(peak, static_cast<double>(std::abs(expected[i])));
        worst = std::max(worst, static_cast<double>(std::abs(played[i] - expected[i])));
    }
    return worst / peak;
}
} // namespace QVA::testsupport
