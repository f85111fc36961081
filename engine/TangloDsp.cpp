#include "engine/TangloDsp.h"

#include <algorithm>

namespace QVA
{
TangloDsp::TangloDsp(BaseProcessor* owner) : BaseDsp(owner), preDelayLine(std::make_unique<DelayBuffer>())
{
}

TangloDsp::~TangloDsp()
{
    // The delay line goes first, the generation it replaced with it; the
    // other members follow in the reverse order of their declaration.
    preDelayLine.reset();
}

// Shared by the float and double overloads. Copies the channels both sides have and skips those
// processed in place, where source and destination are the same memory.
template <typename Sample>
void TangloDsp::processBypassedAudio(std::int32_t numSamples, const Sample* const* inputs, Sample* const* outputs)
{
    // The engine adds no latency, so a bypassed block passes as it is.
    for (std::int32_t c = 0; c < std::min(numInputChannels, numOutputChannels); ++c)
        if (inputs[c] != outputs[c])
            std::copy(inputs[c], inputs[c] + numSamples, outputs[c]);
}

void TangloDsp::processBypassed(std::int32_t numSamples, const float* const* inputs, float* const* outputs)
{
    processBypassedAudio(numSamples, inputs, outputs);
}

void TangloDsp::processBypassed(std::int32_t numSamples, const double* const* inputs, double* const* outputs)
{
    processBypassedAudio(numSamples, inputs, outputs);
}

double TangloDsp::getMeter(std::int32_t index)
{
    if (index < 0 || index > 1 || !powerOn.load(std::memory_order_relaxed))
        return 0.0;
    const double level = meterValues[static_cast<std::size_t>(index)].load(std::memory_order_relaxed);
    // Written as a comparison so that a level that is not a number reads 0.
    return level > 0.0 ? static_cast<float>(std::min(level, 1.0)) : 0.0;
}

double TangloDsp::getOutputParameter(std::int32_t)
{
    return 0.0;
}
} // namespace QVA
