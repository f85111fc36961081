/*
 * Changes the rate of an impulse response by a rational factor, interpolating first and decimating
 * the result. Each stage keeps its recent input in a one-channel delay line and forms each output
 * as a sum of table values times taps of that line. The stages differ in order: interpolation
 * writes a sample before reading the taps, whereas decimation reads the taps before writing its
 * chunk. The response is replaced only at the end, from a working copy.
 */
#include "engine/RateConversion.h"

#include "engine/ResamplingFilters.h"

#include <algorithm>
#include <utility>

namespace QVA
{
namespace
{
// Returns exactly upFactor values per input sample, so the filter's delay stays in the result and
// its ringing after the last input is not written.
std::vector<float> interpolate(const std::vector<float>& x, const std::vector<double>& table,
                               std::int32_t upFactor, DelayBuffer* line)
{
    std::vector<float> u;
    u.reserve(x.size() * static_cast<std::size_t>(upFactor));
    std::vector<double> phases(static_cast<std::size_t>(upFactor));
    for (const float sample : x)
    {
        // Written before the taps are read, so tap 0 is this sample; the line advances only after
        // all 33 taps are used.
        writeDelayBuffer(line, 0, sample);
        // Every phase accumulates its own sum in ascending tap order; the
        // phases run side by side only to keep several sums in flight.
        std::fill(phases.begin(), phases.end(), 0.0);
        for (std::int32_t k = 0; k < interpolationTapsPerPhase; ++k)
        {
            const double tap = tapDelayBuffer(line, 0, k);
            // Row p of the table holds the 33 taps of phase p, so no multiplication is spent on
            // zeros between the input samples.
            for (std::int32_t p = 0; p < upFactor; ++p)
                phases[static_cast<std::size_t>(p)] += table[static_cast<std::size_t>(p * interpolationTapsPerPhase + k)] * tap;
        }
        advanceDelayBuffer(line, 0);
        // Phase 0 comes first in time, so the phases are appended in ascending order.
        for (const double y : phases)
            u.push_back(static_cast<float>(y));
    }
    return u;
}

std::vector<float> decimate(const std::vector<float>& u, const std::vector<double>& table,
                            std::int32_t downFactor, DelayBuffer* line)
{
    const std::size_t D = static_cast<std::size_t>(downFactor);
    // An incomplete last chunk is dropped: 1000 samples raised by 147 and lowered by 160 give
    // 147000 / 160 = 918 values, with 120 samples left over.
    const std::size_t chunks = u.size() / D;
    const std::int32_t taps = 32 * downFactor + 1;
    std::vector<float> result;
    result.reserve(chunks);
    std::vector<double> chunk(D);
    // The line is still silent for the first chunk, so the first output is 0.
    for (std::size_t c = 0; c < chunks; ++c)
    {
        for (std::size_t i = 0; i < D; ++i)
            chunk[i] = u[c * D + i];
        // The output is formed from the values before this chunk.
        double y = 0.0;
        for (std::int32_t s = 0; s < taps; ++s)
            y += table[static_cast<std::size_t>(s)] * tapDelayBuffer(line, 0, s);
        for (const double value : chunk)
        {
            writeDelayBuffer(line, 0, value);
            advanceDelayBuffer(line, 0);
        }
        result.push_back(static_cast<float>(y));
    }
    return result;
}
} // namespace

void convertImpulseResponse(std::vector<float>& response, const std::vector<double>& interpolationTable,
                            std::int32_t upFactor, const std::vector<double>& decimationTable,
                            std::int32_t downFactor, DelayBuffer*& interpolationLine,
                            DelayBuffer*& decimationLine)
{
    std::vector<float> x(response);
    interpolationLine = createDelayBuffer(interpolationLine, 1, interpolationTapsPerPhase);
    // One slot per filter tap, the full reach of the sum in decimate().
    decimationLine = createDelayBuffer(decimationLine, 1, 32 * downFactor + 1);

    // x is moved only when the stage is skipped, which avoids a copy; with both factors below 2
    // the response comes back unchanged.
    std::vector<float> u = upFactor >= 2 ? interpolate(x, interpolationTable, upFactor, interpolationLine) : std::move(x);
    std::vector<float> result = downFactor >= 2 ? decimate(u, decimationTable, downFactor, decimationLine) : std::move(u);
    response = std::move(result);
}
} // namespace QVA
