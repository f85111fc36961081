#pragma once

#include "platform/audiofft/RealFftBackend.h"

#include <cstddef>

namespace audiofft
{
// FFTW (single precision) behind the AudioFFT contract. Plans are made in
// init() under one process-wide lock, because FFTW's planner is not
// thread-safe, and shared by every transform of the same size; executing a
// plan needs no lock. FFTW works on interleaved bins, which are split into
// (re, im) and back here; its inverse destroys its input anyway, so ifft()
// transforms from that work copy, into which the 1/size scale is folded.
class FftwRealFft final : public RealFftBackend
{
public:
    FftwRealFft() = default;
    ~FftwRealFft() override;
    FftwRealFft(const FftwRealFft&) = delete;
    FftwRealFft& operator=(const FftwRealFft&) = delete;

    void init(std::size_t size) override;
    void forward(const float* input, float* re, float* im) override;
    void inverse(float* output, const float* re, const float* im) override;

private:
    void release();

    std::size_t size = 0;
    std::size_t bins = 0;
    void* forwardPlan = nullptr;
    void* inversePlan = nullptr;
    float* samples = nullptr;  // FFTW-aligned work arrays like those the plans were made on
    float* spectrum = nullptr; // interleaved bins (re, im, re, im, ...)
};
} // namespace audiofft
