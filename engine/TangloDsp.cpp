#include "engine/TangloDsp.h"

namespace QVA
{
namespace
{
template <typename Sample>
void copyThrough(std::int32_t numSamples, std::int32_t numChannels,
                 const Sample* const* inputs, Sample* const* outputs)
{
    for (std::int32_t c = 0; c < numChannels; ++c)
        if (inputs[c] != outputs[c])
            for (std::int32_t i = 0; i < numSamples; ++i)
                outputs[c][i] = inputs[c][i];
}
} // namespace

TangloDsp::TangloDsp(BaseProcessor* owner) : BaseDsp(owner) {}

void TangloDsp::prepare(double newSampleRate, std::int32_t newBlockSize,
                        std::int32_t newNumInputChannels, std::int32_t newNumOutputChannels)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;
    numInputChannels = newNumInputChannels;
    numOutputChannels = newNumOutputChannels;
}

void TangloDsp::setParameter(std::int32_t, float) {}

void TangloDsp::process(std::int32_t numSamples, const float* const* inputs, float* const* outputs)
{
    copyThrough(numSamples, numOutputChannels, inputs, outputs);
}

void TangloDsp::process(std::int32_t numSamples, const double* const* inputs, double* const* outputs)
{
    copyThrough(numSamples, numOutputChannels, inputs, outputs);
}

void TangloDsp::processBypassed(std::int32_t numSamples, const float* const* inputs, float* const* outputs)
{
    copyThrough(numSamples, numOutputChannels, inputs, outputs);
}

void TangloDsp::processBypassed(std::int32_t numSamples, const double* const* inputs, double* const* outputs)
{
    copyThrough(numSamples, numOutputChannels, inputs, outputs);
}

double TangloDsp::getMeter(std::int32_t) { return 0.0; }

double TangloDsp::getOutputParameter(std::int32_t) { return 0.0; }
} // namespace QVA
