// TwoStageFFTConvolver::resampleImpulseResponse: stretching an IR in the
// frequency domain. It lives on the convolver because its input and result
// are two of the convolver's buffers; it touches nothing else of it.

#include "engine/convolver/SplitComplex.h"
#include "engine/convolver/TwoStageFFTConvolver.h"
#include "platform/audiofft/AudioFFT.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace fftconvolver
{
float* TwoStageFFTConvolver::resampleImpulseResponse(const float* source, std::size_t length, double ratio)
{
    const std::size_t n = std::bit_ceil(length);
    // Powers of two are whole, so the one at or above length * ratio is the one at or above its ceiling.
    const double stretched = std::ceil(std::max(0.0, static_cast<double>(length) * ratio));
    const std::size_t b = std::bit_ceil(static_cast<std::size_t>(stretched));

    audiofft::AudioFFT forward;
    audiofft::AudioFFT inverse;
    forward.init(2 * n);
    inverse.init(2 * b);

    // Always fresh buffers, so a pointer returned earlier is gone.
    resampleInput.clear();
    resampleOutput.clear();
    resampleInput.resize(2 * n);
    resampleOutput.resize(2 * b);

    // Only the first `length` samples are read; the rest up to n stays zero.
    std::copy(source, source + std::min(length, n), resampleInput.data());
    SplitComplex spectrum(n + 1);
    forward.fft(resampleInput.data(), spectrum.re.data(), spectrum.im.data());

    // Lower half of the band in place, zero bins in the middle, upper half
    // moved up to the top of the new band. Entries the inverse does not reach
    // are dropped; a list shorter than b + 1 (a ratio that is not a power of
    // two) is filled with zeros.
    const std::size_t h = (n + 1) / 2;
    std::size_t zeros = 0;
    if (ratio > 1.0)
        while (static_cast<double>(zeros) < static_cast<double>(n + 1) * (ratio - 1.0))
            ++zeros;
    const std::size_t bins = b + 1;
    std::vector<float> re(bins, 0.0f);
    std::vector<float> im(bins, 0.0f);
    auto place = [&](std::size_t position, std::size_t bin)
    {
        if (position < bins)
        {
            re[position] = spectrum.re[bin];
            im[position] = spectrum.im[bin];
        }
    };
    for (std::size_t k = 0; k < h; ++k)
        place(k, k);
    for (std::size_t k = h; k <= n; ++k)
        place(k + zeros, k);

    inverse.ifft(resampleOutput.data(), re.data(), im.data());
    return resampleOutput.data();
}
} // namespace fftconvolver
