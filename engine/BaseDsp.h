#pragma once

#include <cstdint>

namespace QVA
{
class BaseProcessor;

// The engine interface the processor owns and drives. The processor calls
// prepare() whenever the host prepares the plug-in, then per block
// setParameter() for every changed value followed by exactly one process()
// with the host's whole block of at least one sample, the host buffer being
// both inputs and outputs; an engine takes a block longer than its blockSize
// in pieces of its own.
// getMeter() is the only call made from another thread (the editor's timer).
class BaseDsp
{
public:
    explicit BaseDsp(BaseProcessor* owner) : processor(owner) {}
    virtual ~BaseDsp() = default;

    BaseDsp(const BaseDsp&) = delete;
    BaseDsp& operator=(const BaseDsp&) = delete;

    virtual void prepare(double newSampleRate, std::int32_t newBlockSize, std::int32_t newNumInputChannels,
                         std::int32_t newNumOutputChannels) = 0;

    // Kept free in the interface's slot order for a later extension; nothing calls it.
    virtual void reserved() {}

    virtual void setParameter(std::int32_t index, float value) = 0;

    virtual void process(std::int32_t numSamples, const float* const* inputs, float* const* outputs) = 0;
    virtual void process(std::int32_t numSamples, const double* const* inputs, double* const* outputs) = 0;

    virtual void processBypassed(std::int32_t numSamples, const float* const* inputs, float* const* outputs) = 0;
    virtual void processBypassed(std::int32_t numSamples, const double* const* inputs, double* const* outputs) = 0;

    virtual double getMeter(std::int32_t index) = 0;
    virtual double getOutputParameter(std::int32_t index) = 0;

    std::int32_t latencySamples = 0;
    std::int32_t blockSize = 0;
    double sampleRate = 0.0;
    std::int32_t numInputChannels = 0;
    std::int32_t numOutputChannels = 0;
    BaseProcessor* processor = nullptr;
};
} // namespace QVA
