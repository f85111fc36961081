/*
 * Passes real FFT calls on to a single backend, chosen at build time by TANGLO_AUDIOFFT_USE_FFTW.
 */
#include "platform/audiofft/AudioFFT.h"

#include "platform/audiofft/RealFftBackend.h"

#if TANGLO_AUDIOFFT_USE_FFTW
#include "platform/audiofft/FftwRealFft.h"
#else
#include "platform/audiofft/StockhamRealFft.h"
#endif

namespace audiofft
{
namespace
{
#if TANGLO_AUDIOFFT_USE_FFTW
using SelectedBackend = FftwRealFft;
#else
using SelectedBackend = StockhamRealFft;
#endif
} // namespace

AudioFFT::AudioFFT() : backend(std::make_unique<SelectedBackend>())
{
}

AudioFFT::~AudioFFT() = default;

void AudioFFT::init(std::size_t size)
{
    // A size such as 48 becomes 0 for both size() and the backend, so the two agree that the
    // object is empty.
    transformSize = isPowerOfTwo(size) ? size : 0;
    backend->init(transformSize);
}

void AudioFFT::fft(const float* data, float* re, float* im)
{
    backend->forward(data, re, im);
}

void AudioFFT::ifft(float* data, const float* re, const float* im)
{
    backend->inverse(data, re, im);
}
} // namespace audiofft
