#pragma once

#include "platform/audiofft/RealFftBackend.h"
#include "platform/audiofft/StockhamPasses.h"

#include <cstddef>
#include <vector>

namespace audiofft
{
// Our own real FFT for targets without FFTW: the real transform of size N
// runs as a complex transform of N/2 (even samples as real parts, odd
// samples as imaginary parts) followed by a split into the real spectrum.
// The complex transform is a radix-4 Stockham autosort (one radix-2 pass
// when log2 is odd) on split arrays, so no bit reversal is needed and the
// loops vectorise; the passes come in a variant per instruction set.
//
// Either transform can also be run in slices: its work is a row of
// workUnits() units of about equal cost, and running consecutive ranges
// that cover the row gives exactly the whole transform. Between the slices
// of one transform the object must not run another.
class StockhamRealFft final : public RealFftBackend
{
public:
    void init(std::size_t size) override;
    void forward(const float* input, float* re, float* im) override;
    void inverse(float* output, const float* re, const float* im) override;

    std::size_t workUnits() const;
    void forwardRange(const float* input, float* re, float* im, std::size_t from, std::size_t to);
    void inverseRange(float* output, const float* re, const float* im, std::size_t from, std::size_t to);

private:
    struct Pass
    {
        std::size_t span = 0;   // sub-transform length n of this pass
        std::size_t stride = 0; // s: distance between consecutive elements
        std::size_t twiddleOffset = 0;
    };

    // Elements [begin, end) of pass `index` (each pass has `half` elements).
    void runPass(std::size_t index, std::size_t begin, std::size_t end, float* ar, float* ai, float* br, float* bi);

    const StockhamPasses* kernels = nullptr;
    std::size_t size = 0;
    std::size_t half = 0;
    std::vector<Pass> passes;
    std::vector<float> twiddleRe, twiddleIm; // per pass: w^p, w^2p, w^3p for p < span/4
    std::vector<float> splitRe, splitIm;     // e^{-2 pi i k / size}, k < half
    std::vector<float> workARe, workAIm, workBRe, workBIm;
};
} // namespace audiofft
