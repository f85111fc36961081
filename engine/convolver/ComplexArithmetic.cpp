/*
 * Forms products and sums of products of complex spectra held as separate real and imaginary
 * arrays, using the widest vector code the processor supports. The public routines are thin: they
 * fetch the active kernel table entry and forward to its function pointers. The entry is picked by
 * a scan on first use and cached in an atomic pointer, so later calls cost one load and an
 * indirect call. Summing two lists of unequal length is split here into a shared pass and a
 * continuation, so kernels only handle equal counts.
 */
#include "engine/convolver/ComplexArithmetic.h"

#include "engine/convolver/ComplexKernels.h"
#include "engine/convolver/ComplexKernelsX86.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace fftconvolver
{
namespace
{
// The element-wise definition; the reference every vector variant is held to.
void plainMultiplyAccumulate(float* re, float* im, const float* ar, const float* ai, const float* br, const float* bi,
                             std::size_t count)
{
    for (std::size_t j = 0; j < count; ++j)
    {
        // With a = 1+2i and b = 3+4i this adds 3-8 = -5 to re and 4+6 = 10 to im. re[j] is stored
        // before im[j] is computed, so re must not overlap the inputs.
        re[j] = re[j] + (ar[j] * br[j] - ai[j] * bi[j]);
        im[j] = im[j] + (ar[j] * bi[j] + ai[j] * br[j]);
    }
}

void plainMultiplySum(float* outRe, float* outIm, const float* startRe, const float* startIm, const SpectrumRef* a,
                      const SpectrumRef* b, std::size_t productCount, std::size_t begin, std::size_t end)
{
    // Bins are the outer loop, so a bin's value depends only on its own inputs and the product
    // order, not on begin or end.
    for (std::size_t j = begin; j < end; ++j)
    {
        float r = startRe != nullptr ? startRe[j] : 0.0f;
        float i = startIm != nullptr ? startIm[j] : 0.0f;
        for (std::size_t p = 0; p < productCount; ++p)
        {
            r = r + (a[p].re[j] * b[p].re[j] - a[p].im[j] * b[p].im[j]);
            i = i + (a[p].re[j] * b[p].im[j] + a[p].im[j] * b[p].re[j]);
        }
        // Stored only after the start value and all products are read, which lets a caller pass
        // the output arrays as the start to continue a sum.
        outRe[j] = r;
        outIm[j] = i;
    }
}

void plainMultiplySumShared(float* firstRe, float* firstIm, float* secondRe, float* secondIm, const SpectrumRef* firstA,
                            const SpectrumRef* secondA, const SpectrumRef* b, std::size_t count, std::size_t begin,
                            std::size_t end)
{
    plainMultiplySum(firstRe, firstIm, nullptr, nullptr, firstA, b, count, begin, end);
    plainMultiplySum(secondRe, secondIm, nullptr, nullptr, secondA, b, count, begin, end);
}

bool always()
{
    return true;
}

#if defined(__x86_64__) || defined(__i386__)
bool hasAvx2Fma()
{
    // Fills in the feature data that the next line queries, so the answer also holds if the first
    // use comes during static initialisation.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

// A kernel that needs further AVX-512 subsets must have them tested here too.
bool hasAvx512()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("fma");
}

// Order matters: selectKernels keeps the last supported entry, so faster variants go later and the
// first must run anywhere.
constexpr std::array<ComplexKernels, 4> kernels { {
    { "plain", always, false, plainMultiplyAccumulate, plainMultiplySum, plainMultiplySumShared },
    { "sse2", always, false, sse2::multiplyAccumulate, sse2::multiplySum, sse2::multiplySumShared },
    { "avx2+fma", hasAvx2Fma, true, avx2::multiplyAccumulate, avx2::multiplySum, avx2::multiplySumShared },
    { "avx512", hasAvx512, true, avx512::multiplyAccumulate, avx512::multiplySum, avx512::multiplySumShared },
} };
#else
constexpr std::array<ComplexKernels, 1> kernels { {
    { "plain", always, false, plainMultiplyAccumulate, plainMultiplySum, plainMultiplySumShared },
} };
#endif

const ComplexKernels* selectKernels()
{
    const ComplexKernels* best = &kernels[0];
    // There is no early exit: with AVX2 and FMA but no AVX-512, best moves from plain through sse2
    // to avx2+fma and stays there.
    for (const ComplexKernels& candidate : kernels)
        if (candidate.supported())
            best = &candidate;
    return best;
}

// Chosen on first use; a race between two first uses stores the same value.
std::atomic<const ComplexKernels*> active { nullptr };
} // namespace

std::span<const ComplexKernels> allComplexKernels()
{
    // Includes variants this processor may lack, so call supported() before running one.
    return kernels;
}

const ComplexKernels& activeComplexKernels()
{
    // Relaxed order is enough because the pointer leads to constant data that is never written at
    // run time.
    const ComplexKernels* chosen = active.load(std::memory_order_relaxed);
    if (chosen == nullptr)
    {
        chosen = selectKernels();
        active.store(chosen, std::memory_order_relaxed);
    }
    return *chosen;
}

void Sum(float* result, const float* a, const float* b, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        result[i] = a[i] + b[i];
}

void ComplexMultiplyAccumulate(SplitComplex& acc, const SplitComplex& a, const SplitComplex& b)
{
    // The bin count comes from acc alone, so a and b must hold at least that many bins.
    ComplexMultiplyAccumulate(acc.re.data(), acc.im.data(), a.re.data(), a.im.data(), b.re.data(), b.im.data(),
                              acc.size);
}

void ComplexMultiplyAccumulate(float* re, float* im, const float* reA, const float* imA, const float* reB,
                               const float* imB, std::size_t count)
{
    activeComplexKernels().multiplyAccumulate(re, im, reA, imA, reB, imB, count);
}

void ComplexMultiplySum(float* outRe, float* outIm, const float* startRe, const float* startIm, const SpectrumRef* a,
                        const SpectrumRef* b, std::size_t productCount, std::size_t begin, std::size_t end)
{
    activeComplexKernels().multiplySum(outRe, outIm, startRe, startIm, a, b, productCount, begin, end);
}

void ComplexMultiplySumShared(float* firstRe, float* firstIm, float* secondRe, float* secondIm,
                              const SpectrumRef* firstA, std::size_t firstCount, const SpectrumRef* secondA,
                              std::size_t secondCount, const SpectrumRef* b, std::size_t begin, std::size_t end)
{
    ComplexMultiplySumSharedWith(activeComplexKernels(), firstRe, firstIm, secondRe, secondIm, firstA, firstCount,
                                 secondA, secondCount, b, begin, end);
}

void ComplexMultiplySumSharedWith(const ComplexKernels& kernels, float* firstRe, float* firstIm, float* secondRe,
                                  float* secondIm, const SpectrumRef* firstA, std::size_t firstCount,
                                  const SpectrumRef* secondA, std::size_t secondCount, const SpectrumRef* b,
                                  std::size_t begin, std::size_t end)
{
    // With counts 5 and 3, the shared pass covers products 0 to 2 and the first sum then adds 3
    // and 4. The table b needs as many entries as the longer list.
    const std::size_t common = std::min(firstCount, secondCount);
    // Runs even when common is 0, since it sets the outputs that the continuation below starts
    // from.
    kernels.multiplySumShared(firstRe, firstIm, secondRe, secondIm, firstA, secondA, b, common, begin, end);
    // The longer sum goes on from where the shared pass left it, in the same order.
    if (firstCount > common)
        kernels.multiplySum(firstRe, firstIm, firstRe, firstIm, firstA + common, b + common, firstCount - common, begin,
                            end);
    if (secondCount > common)
        kernels.multiplySum(secondRe, secondIm, secondRe, secondIm, secondA + common, b + common, secondCount - common,
                            begin, end);
}
} // namespace fftconvolver
