/*
 * Defines the table of inner loops through which the transform reaches its instruction-set
 * variant. Each loop takes a begin and an end, so that a caller can run a part of it.
 */
#pragma once

#include <cstddef>

namespace audiofft
{
// The passes of the own FFT for one instruction set, chosen once at run time.
struct StockhamPasses
{
    // The range counts butterflies of four elements, so a full pass goes from 0 to span * stride /
    // 4.
    void (*radix4)(std::size_t span, std::size_t stride, std::size_t pBegin, std::size_t pEnd, const float* wr,
                   const float* wi, const float* xr, const float* xi, float* yr, float* yi);
    void (*radix2)(std::size_t stride, std::size_t qBegin, std::size_t qEnd, const float* xr, const float* xi,
                   float* yr, float* yi);
    void (*deinterleave)(const float* input, std::size_t begin, std::size_t end, float* re, float* im);
    void (*interleaveScaled)(const float* re, const float* im, std::size_t begin, std::size_t end, float scale,
                             float* output);
    // Here and in joinSpectrum the caller starts at 1 and handles bin 0 itself.
    void (*splitSpectrum)(std::size_t half, std::size_t begin, std::size_t end, const float* zr, const float* zi,
                          const float* wr, const float* wi, float* re, float* im);
    void (*joinSpectrum)(std::size_t half, std::size_t begin, std::size_t end, const float* re, const float* im,
                         const float* wr, const float* wi, float* zr, float* zi);
};

const StockhamPasses& bestStockhamPasses();
} // namespace audiofft
