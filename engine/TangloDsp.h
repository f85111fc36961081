#pragma once

#include "engine/BaseDsp.h"

#include <atomic>

namespace QVA
{
// The product engine. This first version only carries the interface's
// construction values and passes audio through unchanged: the reverb itself
// (banks, convolvers, filters, routing, meters) is built on top of it.
class TangloDsp final : public BaseDsp
{
public:
    explicit TangloDsp(BaseProcessor* owner);

    void prepare(double newSampleRate, std::int32_t newBlockSize,
                 std::int32_t newNumInputChannels, std::int32_t newNumOutputChannels) override;
    void setParameter(std::int32_t index, float value) override;
    void process(std::int32_t numSamples, const float* const* inputs, float* const* outputs) override;
    void process(std::int32_t numSamples, const double* const* inputs, double* const* outputs) override;
    void processBypassed(std::int32_t numSamples, const float* const* inputs, float* const* outputs) override;
    void processBypassed(std::int32_t numSamples, const double* const* inputs, double* const* outputs) override;
    double getMeter(std::int32_t index) override;
    double getOutputParameter(std::int32_t index) override;
};
} // namespace QVA
