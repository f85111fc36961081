#pragma once

#include <cstddef>

namespace audiofft
{
// What every FFT back end behind AudioFFT provides; the contract is the one
// of AudioFFT (unscaled forward, inverse scaled by 1/size, size/2 + 1 bins).
class RealFftBackend
{
public:
    virtual ~RealFftBackend() = default;
    virtual void init(std::size_t size) = 0;
    virtual void forward(const float* input, float* re, float* im) = 0;
    virtual void inverse(float* output, const float* re, const float* im) = 0;
};

inline bool isPowerOfTwo(std::size_t n)
{
    return n != 0 && (n & (n - 1)) == 0;
}
} // namespace audiofft
