/*
 * Feeds generated signals through a real engine in blocks, gathers the outputs, and measures or
 * compares the results. `prepare` comes before `run`, which takes its block size and channel
 * counts from the fields stored there. The sample position carries over between runs, so
 * successive calls continue one signal instead of restarting it. The free functions work on plain
 * sample vectors, except `probeConvolver`, which plays an impulse straight through one convolver
 * of an engine.
 */
#pragma once

#include "TangloDspInspector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace QVA
{
// Drives a real engine the way the processor does: one host buffer of
// max(inputs, outputs) channels, processed in place block by block.
struct TangloDspRig
{
    TangloDsp engine { nullptr };
    std::int32_t numIn = 2;
    std::int32_t numOut = 2;
    std::int32_t block = 512;
    double fs = 48000.0;
    // Index of the next input sample. `prepare` does not reset it, so a signal goes on where it
    // was even after a new sample rate or block size.
    std::int64_t position = 0;

    using Signal = std::function<float(std::int32_t channel, std::int64_t n)>;

    void prepare(double sampleRate, std::int32_t blockSize, std::int32_t inputs, std::int32_t outputs)
    {
        fs = sampleRate;
        block = blockSize;
        numIn = inputs;
        numOut = outputs;
        engine.prepare(sampleRate, blockSize, inputs, outputs);
    }

    // Runs `samples` samples (in blocks) and returns every output channel.
    std::vector<std::vector<float>> run(std::int64_t samples, const Signal& input)
    {
        const std::int32_t channels = std::max(numIn, numOut);
        std::vector<std::vector<float>> buffer(static_cast<std::size_t>(channels));
        std::vector<std::vector<float>> out(static_cast<std::size_t>(numOut));
        std::vector<float*> pointers(static_cast<std::size_t>(channels));
        for (std::int64_t done = 0; done < samples;)
        {
            // The last block may be short: 1000 samples at a block size of 512 run as 512 and then
            // 488.
            const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(block, samples - done));
            for (std::int32_t c = 0; c < channels; ++c)
            {
                auto& b = buffer[static_cast<std::size_t>(c)];
                // Processing in place left the previous output here, so clear it first; channels
                // beyond the inputs must enter as silence.
                b.assign(static_cast<std::size_t>(n), 0.0f);
                if (c < numIn)
                    for (std::int32_t i = 0; i < n; ++i)
                        b[static_cast<std::size_t>(i)] = input(c, position + i);
                pointers[static_cast<std::size_t>(c)] = b.data();
            }
            engine.process(n, pointers.data(), pointers.data());
            for (std::int32_t c = 0; c < numOut; ++c)
                out[static_cast<std::size_t>(c)].insert(out[static_cast<std::size_t>(c)].end(),
                                                        buffer[static_cast<std::size_t>(c)].begin(),
                                                        buffer[static_cast<std::size_t>(c)].end());
            position += n;
            done += n;
        }
        return out;
    }

    std::vector<std::vector<float>> silence(std::int64_t samples)
    {
        return run(samples, [](std::int32_t, std::int64_t) { return 0.0f; });
    }
};

// Deterministic white noise in -0.5..0.5, different per channel.
inline float noise(std::int32_t channel, std::int64_t n)
{
    // Unsigned arithmetic wraps by definition, so the same channel and index give the same value
    // everywhere. The +1 keeps channel 0 from losing its term.
    std::uint64_t x = static_cast<std::uint64_t>(n) * 6364136223846793005ull
                      + static_cast<std::uint64_t>(channel + 1) * 1442695040888963407ull;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    // The shift leaves 53 bits, which a double holds exactly; dividing by 2^53 gives 0 up to just
    // below 1 before centring.
    return static_cast<float>(static_cast<double>(x >> 11) / 9007199254740992.0 - 0.5);
}

inline double peakOf(const std::vector<float>& x, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    double peak = 0.0;
    for (std::size_t i = from; i < std::min(to, x.size()); ++i)
        peak = std::max(peak, static_cast<double>(std::abs(x[i])));
    return peak;
}

// Unlike `peakOf`, the range is not clamped: `to` must lie within the vector and above `from`.
inline double rmsOf(const std::vector<float>& x, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(x[i]) * x[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// The response a convolver of the ring plays: an impulse, then silence.
inline std::vector<float> probeConvolver(TangloDsp& engine, int convolver, std::size_t length)
{
    auto& c = TangloDspInspector::convolver(engine, convolver);
    std::vector<float> input(length, 0.0f);
    // Needs a length of at least one.
    input[0] = 1.0f;
    std::vector<float> output(length, 0.0f);
    constexpr std::size_t step = 4096;
    for (std::size_t done = 0; done < length; done += step)
        c.process(input.data() + done, output.data() + done, std::min(step, length - done));
    return output;
}

inline double largestDifference(const std::vector<float>& a, const std::vector<float>& b, std::size_t length)
{
    double worst = 0.0;
    for (std::size_t i = 0; i < length; ++i)
        worst = std::max(worst, static_cast<double>(std::abs(a[i] - b[i])));
    return worst;
}
} // namespace QVA
