/*
 * Condenses per-call CPU times into load and percentile figures, and generates repeatable test
 * signals: the same seed gives the same samples, so convolvers can be compared on identical input.
 */
#include "Measure.h"

#include <cmath>
#include <numeric>

CallStatistics summarise(std::vector<double> callSeconds, double audioSeconds)
{
    CallStatistics s;
    if (callSeconds.empty())
        return s;
    const double total = std::accumulate(callSeconds.begin(), callSeconds.end(), 0.0);
    s.cpuMsPerAudioSecond = 1000.0 * total / audioSeconds;
    std::sort(callSeconds.begin(), callSeconds.end());
    s.worstCallMs = 1000.0 * callSeconds.back();
    s.medianCallMs = 1000.0 * callSeconds[callSeconds.size() / 2];
    // The index rounds down: 15000 calls give 14985, leaving 14 slower ones, while up to 1000
    // calls it lands on the worst call.
    s.p999CallMs = 1000.0 * callSeconds[callSeconds.size() * 999 / 1000];
    return s;
}

std::vector<float> whiteNoise(std::size_t count, unsigned seed)
{
    std::vector<float> samples(count);
    unsigned state = seed * 2654435761u + 1u;
    for (float& s : samples)
    {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits span 0 to 16777215, hence samples from -1 to just below 1.
        s = static_cast<float>(static_cast<double>(state >> 8) / 8388608.0 - 1.0);
    }
    return samples;
}

std::vector<float> decayingNoise(std::size_t count, unsigned seed)
{
    auto samples = whiteNoise(count, seed);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] *= static_cast<float>(0.3 * std::exp(-6.0 * static_cast<double>(i) / static_cast<double>(count)));
    return samples;
}
