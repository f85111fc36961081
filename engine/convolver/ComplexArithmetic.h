#pragma once

#include "engine/convolver/SplitComplex.h"

#include <cstddef>

namespace fftconvolver
{
// result[i] = a[i] + b[i]; result may be a or b.
void Sum(float* result, const float* a, const float* b, std::size_t count);

// acc += a * b, bin by bin, over acc.size bins.
void ComplexMultiplyAccumulate(SplitComplex& acc, const SplitComplex& a, const SplitComplex& b);
void ComplexMultiplyAccumulate(float* re, float* im, const float* reA, const float* imA,
                               const float* reB, const float* imB, std::size_t count);

// One product term of ComplexMultiplySum: spectrum a times spectrum b.
struct SpectrumProduct
{
    const float* aRe;
    const float* aIm;
    const float* bRe;
    const float* bIm;
};

// out[j] = start[j] + sum over the products p of a_p[j] * b_p[j], for bins
// begin <= j < end, the products added in the order given (start null:
// from zero). A bin's value depends neither on the range it is computed in
// nor on how a bin range is split, so a sum may be formed in pieces.
void ComplexMultiplySum(float* outRe, float* outIm, const float* startRe, const float* startIm,
                        const SpectrumProduct* products, std::size_t productCount,
                        std::size_t begin, std::size_t end);

// Two sums from zero, as two ComplexMultiplySum calls would form them bit
// for bit, where first[p] and second[p] share their b spectrum for every p
// below both counts: the shared spectra are read once for both sums.
void ComplexMultiplySumShared(float* firstRe, float* firstIm, float* secondRe, float* secondIm,
                              const SpectrumProduct* first, std::size_t firstCount,
                              const SpectrumProduct* second, std::size_t secondCount, std::size_t begin,
                              std::size_t end);
} // namespace fftconvolver
