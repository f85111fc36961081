#include "platform/audiofft/StockhamRealFft.h"

#include <cmath>
#include <numbers>

namespace audiofft
{
void StockhamRealFft::init(std::size_t newSize)
{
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
    while (span >= 4)
    {
        const std::size_t quarter = span / 4;
        passes.push_back({span, stride, twiddleRe.size()});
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
        passes.push_back({2, stride, twiddleRe.size()});

    splitRe.resize(half);
    splitIm.resize(half);
    for (std::size_t k = 0; k < half; ++k)
    {
        const double angle = -twoPi * static_cast<double>(k) / static_cast<double>(size);
        splitRe[k] = static_cast<float>(std::cos(angle));
        splitIm[k] = static_cast<float>(std::sin(angle));
    }
}

namespace
{
void radix4Pass(std::size_t span, std::size_t stride,
                const float* wr, const float* wi,
                const float* __restrict xr, const float* __restrict xi,
                float* __restrict yr, float* __restrict yi)
{
    const std::size_t m = span / 4;
    const std::size_t s = stride;
    const float* w1r = wr;
    const float* w1i = wi;
    const float* w2r = wr + m;
    const float* w2i = wi + m;
    const float* w3r = wr + 2 * m;
    const float* w3i = wi + 2 * m;
    for (std::size_t p = 0; p < m; ++p)
    {
        const float c1r = w1r[p], c1i = w1i[p];
        const float c2r = w2r[p], c2i = w2i[p];
        const float c3r = w3r[p], c3i = w3i[p];
        const float* ar = xr + s * p;
        const float* ai = xi + s * p;
        const float* br = xr + s * (p + m);
        const float* bi = xi + s * (p + m);
        const float* cr = xr + s * (p + 2 * m);
        const float* ci = xi + s * (p + 2 * m);
        const float* dr = xr + s * (p + 3 * m);
        const float* di = xi + s * (p + 3 * m);
        float* y0r = yr + s * (4 * p);
        float* y0i = yi + s * (4 * p);
        float* y1r = y0r + s;
        float* y1i = y0i + s;
        float* y2r = y1r + s;
        float* y2i = y1i + s;
        float* y3r = y2r + s;
        float* y3i = y2i + s;
        for (std::size_t q = 0; q < s; ++q)
        {
            const float t0r = ar[q] + cr[q], t0i = ai[q] + ci[q];
            const float t1r = ar[q] - cr[q], t1i = ai[q] - ci[q];
            const float t2r = br[q] + dr[q], t2i = bi[q] + di[q];
            // -i (b - d)
            const float t3r = bi[q] - di[q], t3i = dr[q] - br[q];
            y0r[q] = t0r + t2r;
            y0i[q] = t0i + t2i;
            const float u1r = t1r + t3r, u1i = t1i + t3i;
            y1r[q] = u1r * c1r - u1i * c1i;
            y1i[q] = u1r * c1i + u1i * c1r;
            const float u2r = t0r - t2r, u2i = t0i - t2i;
            y2r[q] = u2r * c2r - u2i * c2i;
            y2i[q] = u2r * c2i + u2i * c2r;
            const float u3r = t1r - t3r, u3i = t1i - t3i;
            y3r[q] = u3r * c3r - u3i * c3i;
            y3i[q] = u3r * c3i + u3i * c3r;
        }
    }
}

void radix2Pass(std::size_t stride,
                const float* __restrict xr, const float* __restrict xi,
                float* __restrict yr, float* __restrict yi)
{
    for (std::size_t q = 0; q < stride; ++q)
    {
        const float ar = xr[q], ai = xi[q], br = xr[q + stride], bi = xi[q + stride];
        yr[q] = ar + br;
        yi[q] = ai + bi;
        yr[q + stride] = ar - br;
        yi[q + stride] = ai - bi;
    }
}
} // namespace

bool StockhamRealFft::complexForward(float* ar, float* ai, float* br, float* bi) const
{
    bool inB = false;
    for (const Pass& pass : passes)
    {
        const float* xr = inB ? br : ar;
        const float* xi = inB ? bi : ai;
        float* yr = inB ? ar : br;
        float* yi = inB ? ai : bi;
        if (pass.span == 2)
            radix2Pass(pass.stride, xr, xi, yr, yi);
        else
            radix4Pass(pass.span, pass.stride, twiddleRe.data() + pass.twiddleOffset,
                       twiddleIm.data() + pass.twiddleOffset, xr, xi, yr, yi);
        inB = !inB;
    }
    return inB;
}

void StockhamRealFft::forward(const float* input, float* re, float* im)
{
    if (size == 0)
        return;
    if (size == 1)
    {
        re[0] = input[0];
        im[0] = 0.0f;
        return;
    }
    if (size == 2)
    {
        re[0] = input[0] + input[1];
        re[1] = input[0] - input[1];
        im[0] = im[1] = 0.0f;
        return;
    }

    float* ar = workARe.data();
    float* ai = workAIm.data();
    for (std::size_t k = 0; k < half; ++k)
    {
        ar[k] = input[2 * k];
        ai[k] = input[2 * k + 1];
    }
    const bool inB = complexForward(ar, ai, workBRe.data(), workBIm.data());
    const float* zr = inB ? workBRe.data() : ar;
    const float* zi = inB ? workBIm.data() : ai;

    re[0] = zr[0] + zi[0];
    im[0] = 0.0f;
    re[half] = zr[0] - zi[0];
    im[half] = 0.0f;
    // X[k] = (Z[k] + conj Z[M-k]) / 2 - i w^k (Z[k] - conj Z[M-k]) / 2
    for (std::size_t k = 1; k < half; ++k)
    {
        const float pr = zr[k], pi = zi[k];
        const float qr = zr[half - k], qi = -zi[half - k];
        const float er = 0.5f * (pr + qr), ei = 0.5f * (pi + qi);
        // o = -i (p - q) / 2
        const float orr = 0.5f * (pi - qi), oi = -0.5f * (pr - qr);
        const float wr = splitRe[k], wi = splitIm[k];
        re[k] = er + (orr * wr - oi * wi);
        im[k] = ei + (orr * wi + oi * wr);
    }
}

void StockhamRealFft::inverse(float* output, const float* re, const float* im)
{
    if (size == 0)
        return;
    if (size == 1)
    {
        output[0] = re[0];
        return;
    }
    if (size == 2)
    {
        output[0] = 0.5f * (re[0] + re[1]);
        output[1] = 0.5f * (re[0] - re[1]);
        return;
    }

    // Rebuild Z[k] = E[k] + i O[k] with E = X[k] + conj X[M-k] and
    // O = (X[k] - conj X[M-k]) conj(w^k); the factor 2 goes into the scale.
    // The inverse complex transform is the forward one on swapped parts.
    float* ar = workARe.data();
    float* ai = workAIm.data();
    {
        const float e = re[0] + re[half];
        const float o = re[0] - re[half];
        ar[0] = e;
        ai[0] = o;
    }
    for (std::size_t k = 1; k < half; ++k)
    {
        const float pr = re[k], pi = im[k];
        const float qr = re[half - k], qi = -im[half - k];
        const float er = pr + qr, ei = pi + qi;
        const float dr = pr - qr, di = pi - qi;
        const float wr = splitRe[k], wi = -splitIm[k];
        const float orr = dr * wr - di * wi, oi = dr * wi + di * wr;
        ar[k] = er - oi;
        ai[k] = ei + orr;
    }
    // Passing (im, re) as (re, im) transforms i conj(Z), whose forward
    // transform is i conj(z) for z the inverse of Z: the parts come back
    // swapped, which the reads below undo.
    const bool inB = complexForward(ai, ar, workBIm.data(), workBRe.data());
    const float* zr = inB ? workBRe.data() : ar;
    const float* zi = inB ? workBIm.data() : ai;
    const float scale = 1.0f / static_cast<float>(size);
    for (std::size_t k = 0; k < half; ++k)
    {
        output[2 * k] = zr[k] * scale;
        output[2 * k + 1] = zi[k] * scale;
    }
}
} // namespace audiofft
