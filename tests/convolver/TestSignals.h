/*
 * Makes repeatable noise, computes a direct convolution as reference and measures how far a float
 * result strays from a double one.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Deterministic white noise in -1 .. 1.
inline std::vector<float> whiteNoise(std::size_t count, std::uint32_t seed)
{
    std::vector<float> samples(count);
    std::uint32_t state = seed * 2654435761u + 1u;
    for (float& s : samples)
    {
        // Unsigned arithmetic wraps modulo 2^32, so a seed always gives the same sequence.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits, 0 .. 16777215, map to -1 up to just below 1, in steps a float holds
        // exactly.
        s = static_cast<float>(static_cast<double>(state >> 8) / 8388608.0 - 1.0);
    }
    return samples;
}

// Direct time-domain convolution in double precision, first `count` samples.
inline std::vector<double> directConvolution(const std::vector<float>& input, const std::vector<float>& ir,
                                             std::size_t count)
{
    std::vector<double> output(count, 0.0);
    for (std::size_t n = 0; n < count && n < input.size(); ++n)
    {
        const double x = input[n];
        // Skipping zeros makes an impulse cost a single pass over ir.
        if (x == 0.0)
            continue;
        for (std::size_t k = 0; k < ir.size() && n + k < count; ++k)
            output[n + k] += x * ir[k];
    }
    return output;
}

// Largest absolute difference over [first, end).
inline double maxDifference(const std::vector<float>& actual, const std::vector<double>& expected,
                            std::size_t first = 0, std::size_t end = SIZE_MAX)
{
    double worst = 0.0;
    // Stops at the shorter vector, and an empty range gives 0, so length mismatches go unreported.
    for (std::size_t i = first; i < end && i < actual.size() && i < expected.size(); ++i)
        worst = std::max(worst, std::abs(static_cast<double>(actual[i]) - expected[i]));
    return worst;
}
