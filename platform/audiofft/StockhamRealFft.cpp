/*
 * Computes real FFTs of power-of-two size through a complex transform of half the length. init()
 * builds the pass list and the twiddle tables, which the transforms then only read. forward() and
 * inverse() are the range calls over the full row of units, and a range call turns a unit number
 * into a stage and an offset within it. Intermediate results live in the work arrays between
 * calls, so slices must run in ascending order without gaps.
 */
#include "platform/audiofft/StockhamRealFft.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiofft
{
void StockhamRealFft::init(std::size_t newSize)
{
    kernels = &bestStockhamPasses();
    // Any size that is not a power of two becomes 0, which turns both transforms into no-ops.
    size = isPowerOfTwo(newSize) ? newSize : 0;
    half = size / 2;
    passes.clear();
    twiddleRe.clear();
    twiddleIm.clear();
    splitRe.clear();
    splitIm.clear();
    workARe.assign(half, 0.0f);
    workAIm.assign(half, 0.0f);
    workBRe.assign(half, 0.0f);
    workBIm.assign(half, 0.0f);
    if (size < 4)
        return;

    const double twoPi = 2.0 * std::numbers::pi;
    std::size_t span = half;
    std::size_t stride = 1;
    // Size 16 has half 8: a radix-4 pass with span 8 and stride 1, then span 2 and stride 4 is
    // left for the radix-2 pass.
    while (span >= 4)
    {
        const std::size_t quarter = span / 4;
        // The offset must be taken before this pass appends its own 3 * quarter twiddles.
        passes.push_back({ span, stride, twiddleRe.size() });
        for (std::size_t k = 1; k <= 3; ++k)
            for (std::size_t p = 0; p < quarter; ++p)
            {
                const double angle = -twoPi * static_cast<double>(k * p) / static_cast<double>(span);
                twiddleRe.push_back(static_cast<float>(std::cos(angle)));
                twiddleIm.push_back(static_cast<float>(std::sin(angle)));
            }
        span /= 4;
        stride *= 4;
    }
    if (span == 2)
        passes.push_back({ 2, stride, twiddleRe.size() });

    splitRe.resize(half);
    splitIm.resize(half);
    for (std::size_t k = 0; k < half; ++k)
    {
        const double angle = -twoPi * static_cast<double>(k) / static_cast<double>(size);
        splitRe[k] = static_cast<float>(std::cos(angle));
        splitIm[k] = static_cast<float>(std::sin(angle));
    }
}

// Stage 0 converts into the complex form, stages 1 .. passes run the
// passes, the last stage converts back; each stage counts `half` units.
std::size_t StockhamRealFft::workUnits() const
{
    if (size < 4)
        return size == 0 ? 0 : 1;
    // Size 16 has two passes, so 8 * (2 + 2) = 32 units.
    return half * (passes.size() + 2);
}

// Converts element bounds to butterfly numbers, rounding down. A slice may therefore end inside a
// butterfly: with radix 4, [0, 6) runs butterfly 0 and [6, 8) runs butterfly 1, so none is lost or
// repeated.
void StockhamRealFft::runPass(std::size_t index, std::size_t begin, std::size_t end, float* ar, float* ai, float* br,
                              float* bi)
{
    const Pass& pass = passes[index];
    // Pass i reads the buffer pass i-1 wrote: A for even i, B for odd i.
    const bool fromA = index % 2 == 0;
    const float* xr = fromA ? ar : br;
    const float* xi = fromA ? ai : bi;
    float* yr = fromA ? br : ar;
    float* yi = fromA ? bi : ai;
    if (pass.span == 2)
        kernels->radix2(pass.stride, begin / 2, end / 2, xr, xi, yr, yi);
    else
        kernels->radix4(pass.span, pass.stride, begin / 4, end / 4, twiddleRe.data() + pass.twiddleOffset,
                        twiddleIm.data() + pass.twiddleOffset, xr, xi, yr, yi);
}

void StockhamRealFft::forward(const float* input, float* re, float* im)
{
    forwardRange(input, re, im, 0, workUnits());
}

void StockhamRealFft::inverse(float* output, const float* re, const float* im)
{
    inverseRange(output, re, im, 0, workUnits());
}

// From size 4 up, input is read only in the first half units and re and im are written only in the
// last half units, so the spectrum is incomplete until the row is finished. Both need half + 1
// elements.
void StockhamRealFft::forwardRange(const float* input, float* re, float* im, std::size_t from, std::size_t to)
{
    if (size < 4)
    {
        // These sizes are a single unit, done by the slice that contains unit 0.
        if (from > 0 || to == 0)
            return;
        if (size == 1)
        {
            re[0] = input[0];
            im[0] = 0.0f;
        }
        else if (size == 2)
        {
            re[0] = input[0] + input[1];
            re[1] = input[0] - input[1];
            im[0] = im[1] = 0.0f;
        }
        return;
    }

    float* ar = workARe.data();
    float* ai = workAIm.data();
    float* br = workBRe.data();
    float* bi = workBIm.data();
    const std::size_t lastStage = passes.size() + 1;
    to = std::min(to, workUnits());
    while (from < to)
    {
        // Each round handles at most one stage. With half 8, the range [10, 20) runs elements 2 to
        // 7 of stage 1, then 0 to 3 of stage 2.
        const std::size_t stage = from / half;
        const std::size_t begin = from - stage * half;
        const std::size_t end = std::min(to - stage * half, half);
        if (stage == 0)
            kernels->deinterleave(input, begin, end, ar, ai);
        else if (stage < lastStage)
            runPass(stage - 1, begin, end, ar, ai, br, bi);
        else
        {
            // An odd number of passes leaves the result in B, an even number in A.
            const bool inB = passes.size() % 2 == 1;
            const float* zr = inB ? br : ar;
            const float* zi = inB ? bi : ai;
            if (begin == 0)
            {
                // Bin 0 of the complex transform holds the sum of the even samples and the sum of
                // the odd ones; adding them gives the DC bin, subtracting them the bin at half the
                // sample rate. Both are purely real.
                re[0] = zr[0] + zi[0];
                im[0] = 0.0f;
                re[half] = zr[0] - zi[0];
                im[half] = 0.0f;
            }
            kernels->splitSpectrum(half, std::max<std::size_t>(begin, 1), end, zr, zi, splitRe.data(), splitIm.data(),
                                   re, im);
        }
        from = stage * half + end;
    }
}

void StockhamRealFft::inverseRange(float* output, const float* re, const float* im, std::size_t from, std::size_t to)
{
    if (size < 4)
    {
        if (from > 0 || to == 0)
            return;
        if (size == 1)
            output[0] = re[0];
        else if (size == 2)
        {
            // The factor 0.5 is 1/size: samples (3, 1) have bins (4, 2), which come back as 0.5 *
            // 6 and 0.5 * 2.
            output[0] = 0.5f * (re[0] + re[1]);
            output[1] = 0.5f * (re[0] - re[1]);
        }
        return;
    }

    // The inverse complex transform is the forward one on swapped parts:
    // passing (im, re) as (re, im) transforms i conj(Z), whose forward
    // transform is i conj(z) for z the inverse of Z, so the parts come back
    // swapped too. The factor 2 of the join goes into the final scale.
    float* zr = workARe.data();
    float* zi = workAIm.data();
    // B is swapped like A, so each array still ends up holding the part it is named for and the
    // last stage can read workBRe as real.
    float* swappedBr = workBIm.data();
    float* swappedBi = workBRe.data();
    const std::size_t lastStage = passes.size() + 1;
    const float scale = 1.0f / static_cast<float>(size);
    to = std::min(to, workUnits());
    while (from < to)
    {
        const std::size_t stage = from / half;
        const std::size_t begin = from - stage * half;
        const std::size_t end = std::min(to - stage * half, half);
        if (stage == 0)
        {
            if (begin == 0)
            {
                // Undoes the DC step of forwardRange() without halving: the sum is twice the real
                // part, the difference twice the imaginary part.
                zr[0] = re[0] + re[half];
                zi[0] = re[0] - re[half];
            }
            kernels->joinSpectrum(half, std::max<std::size_t>(begin, 1), end, re, im, splitRe.data(), splitIm.data(),
                                  zr, zi);
        }
        else if (stage < lastStage)
            runPass(stage - 1, begin, end, zi, zr, swappedBr, swappedBi);
        else
        {
            const bool inB = passes.size() % 2 == 1;
            const float* resultRe = inB ? workBRe.data() : zr;
            const float* resultIm = inB ? workBIm.data() : zi;
            kernels->interleaveScaled(resultRe, resultIm, begin, end, scale, output);
        }
        from = stage * half + end;
    }
}
} // namespace audiofft
