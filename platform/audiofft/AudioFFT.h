#pragma once

#include <cstddef>
#include <memory>

namespace audiofft
{
class RealFftBackend;

// Real FFT of power-of-two sizes in split (re, im) form.
// fft():  `size` real samples in, size/2 + 1 bins out, unscaled.
// ifft(): size/2 + 1 bins in (the imaginary parts of the first and the last
//         bin are ignored), `size` samples out, scaled by 1/size so that
//         ifft(fft(x)) == x.
// init() allocates and plans; fft() and ifft() never allocate, so they may
// run on the audio thread. A size that is not a power of two (or 0) leaves
// the object empty and both transforms then do nothing.
class AudioFFT
{
public:
    AudioFFT();
    ~AudioFFT();
    AudioFFT(const AudioFFT&) = delete;
    AudioFFT& operator=(const AudioFFT&) = delete;

    void init(std::size_t size);
    void fft(const float* data, float* re, float* im);
    void ifft(float* data, const float* re, const float* im);

    std::size_t size() const { return transformSize; }

    static std::size_t ComplexSize(std::size_t size) { return size / 2 + 1; }

private:
    std::unique_ptr<RealFftBackend> backend;
    std::size_t transformSize = 0;
};
} // namespace audiofft
