#pragma once

#include "engine/convolver/SplitComplex.h"

#include <cstddef>

namespace fftconvolver
{
// result[i] = a[i] + b[i]; result may be a or b.
void Sum(float* result, const float* a, const float* b, std::size_t count);

// acc += a * b, bin by bin, over acc.size bins.
void ComplexMultiplyAccumulate(SplitComplex& acc, const SplitComplex& a, const SplitComplex& b);
void ComplexMultiplyAccumulate(float* re, float* im, const float* reA, const float* imA, const float* reB,
                               const float* imB, std::size_t count);

// One spectrum in split form, as the product routines read it. A sum's
// products are given as two tables, the first and the second factor of
// each, so that a caller can hand in runs of tables it keeps (a ring of
// input spectra written out twice over, say) instead of building a list of
// products for every sum.
struct SpectrumRef
{
    const float* re;
    const float* im;
};

// out[j] = start[j] + sum over the products p of a[p][j] * b[p][j], for bins
// begin <= j < end, the products added in the order given (start null:
// from zero). A bin's value depends neither on the range it is computed in
// nor on how a bin range is split, so a sum may be formed in pieces.
void ComplexMultiplySum(float* outRe, float* outIm, const float* startRe, const float* startIm, const SpectrumRef* a,
                        const SpectrumRef* b, std::size_t productCount, std::size_t begin, std::size_t end);

// Two sums from zero, as two ComplexMultiplySum calls would form them bit
// for bit, of firstA[p] * b[p] and of secondA[p] * b[p]: the shared b
// spectra are read once for both sums while both have products left.
void ComplexMultiplySumShared(float* firstRe, float* firstIm, float* secondRe, float* secondIm,
                              const SpectrumRef* firstA, std::size_t firstCount, const SpectrumRef* secondA,
                              std::size_t secondCount, const SpectrumRef* b, std::size_t begin, std::size_t end);
} // namespace fftconvolver
