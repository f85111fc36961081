#pragma once

#include <algorithm>
#include <cstdint>

namespace QVA
{
// Hands a call of numSamples on to process(n, inputs, outputs) in consecutive
// pieces of at most maxPiece samples, with the channel pointers moved to each
// piece. The engine reads and writes at most two channels each way.
template <typename Sample, typename Process>
void processInPieces(std::int32_t numSamples, std::int32_t maxPiece, const Sample* const* inputs,
                     std::int32_t numInputs, Sample* const* outputs, std::int32_t numOutputs, Process&& process)
{
    const std::int32_t numIn = std::min(numInputs, 2);
    const std::int32_t numOut = std::min(numOutputs, 2);
    for (std::int32_t done = 0; done < numSamples;)
    {
        const std::int32_t n = std::min(maxPiece, numSamples - done);
        const Sample* in[2] {};
        Sample* out[2] {};
        for (std::int32_t c = 0; c < numIn; ++c)
            in[c] = inputs[c] + done;
        for (std::int32_t c = 0; c < numOut; ++c)
            out[c] = outputs[c] + done;
        process(n, in, out);
        done += n;
    }
}
} // namespace QVA
