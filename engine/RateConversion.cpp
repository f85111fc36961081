/*
 * Changes the sample rate of an impulse response by a ratio of whole numbers. The response is
 * first interpolated with one row of filter taps per output phase, then run through a delay line
 * from which one output per downFactor samples is formed. Samples are stored as float between the
 * stages, while the sums run in double. The tables must have been filled for the same factors
 * beforehand.
 */
#include "engine/RateConversion.h"

#include "engine/ResamplingFilters.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace QVA
{
namespace
{
using DoublePair = double __attribute__((vector_size(16)));

// Output i * up + p is the sum of h[k] * x[i - k] over row p of the table, so the zeros between
// upsampled inputs are never multiplied. The result has n * up samples; the filter's tail beyond
// the input is not produced.
std::vector<float> interpolate(const std::vector<float>& x, const std::vector<double>& table, std::int32_t upFactor)
{
    constexpr auto taps = static_cast<std::size_t>(interpolationTapsPerPhase);
    constexpr std::size_t pairs = 4;
    constexpr std::size_t lanes = 2 * pairs;
    const std::size_t n = x.size();
    const auto up = static_cast<std::size_t>(upFactor);
    // The response widened, after the silence the filter starts from and
    // with room behind for a last group of lanes.
    std::vector<double> padded(taps - 1 + n + lanes, 0.0);
    // With taps - 1 zeros in front, x[i - k] sits at index taps - 1 + i - k, which is never
    // negative, so the inner loop needs no bounds test.
    std::copy(x.begin(), x.end(), padded.begin() + static_cast<std::ptrdiff_t>(taps - 1));
    std::vector<float> u(n * up);
    for (std::size_t p = 0; p < up; ++p)
    {
        const double* h = table.data() + p * taps;
        for (std::size_t i = 0; i < n; i += lanes)
        {
            // Every output accumulates its own sum in ascending tap order,
            // a multiply and then an add; the lanes run side by side only to
            // keep several sums in flight.
            DoublePair sums[pairs] {};
            for (std::size_t k = 0; k < taps; ++k)
            {
                const DoublePair weight { h[k], h[k] };
                const double* tap = padded.data() + (taps - 1) + i - k;
                for (std::size_t q = 0; q < pairs; ++q)
                {
                    DoublePair values;
                    // Stepping back one double per tap leaves the address off a 16-byte boundary
                    // half the time; memcpy loads the pair without requiring alignment.
                    std::memcpy(&values, tap + 2 * q, sizeof values);
                    const DoublePair product = weight * values;
                    sums[q] += product;
                }
            }
            // The last group may run past the input: with n = 10 the group at i = 8 computes eight
            // sums from the padding but stores only two.
            for (std::size_t l = 0; l < lanes && i + l < n; ++l)
                u[(i + l) * up + p] = static_cast<float>(sums[l / 2][l % 2]);
        }
    }
    return u;
}

// The line must be freshly zeroed and 32 * downFactor + 1 long, as convertImpulseResponse makes
// it. Samples that do not fill a whole chunk are dropped: 10 samples at a factor of 3 give 3
// outputs. The first output is 0, since nothing has been written yet.
std::vector<float> decimate(const std::vector<float>& u, const std::vector<double>& table, std::int32_t downFactor,
                            DelayBuffer& line)
{
    const std::size_t D = static_cast<std::size_t>(downFactor);
    const std::size_t chunks = u.size() / D;
    const std::int32_t taps = 32 * downFactor + 1;
    std::vector<float> result;
    result.reserve(chunks);
    std::vector<double> chunk(D);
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
                            std::int32_t upFactor, const std::vector<double>& decimationTable, std::int32_t downFactor,
                            std::unique_ptr<DelayBuffer>& decimationLine)
{
    std::vector<float> x(response);
    // The line is re-created even when decimation is skipped, and createDelayBuffer needs an
    // existing line to replace, so decimationLine must not be null.
    decimationLine = createDelayBuffer(std::move(decimationLine), 1, 32 * downFactor + 1);

    std::vector<float> u = upFactor >= 2 ? interpolate(x, interpolationTable, upFactor) : std::move(x);
    std::vector<float> result = downFactor >= 2 ? decimate(u, decimationTable, downFactor, *decimationLine)
                                                : std::move(u);
    // The response is replaced only at the end, so an allocation failure in either stage leaves it
    // intact. At factors 2 and 3, 1000 samples become 2000 and then 666.
    response = std::move(result);
}
} // namespace QVA
