#pragma once

#include "engine/convolver/ComplexArithmetic.h"

#include <cstddef>
#include <span>

namespace fftconvolver
{
// One implementation of the complex multiply-add routines for one
// instruction set. The best one the processor supports is chosen once, at
// the first use; the table is public so that tests and benchmarks can run
// every variant.
struct ComplexKernels
{
    using MultiplyAccumulate = void (*)(float*, float*, const float*, const float*, const float*, const float*,
                                        std::size_t);
    using MultiplySum = void (*)(float*, float*, const float*, const float*, const SpectrumRef*, const SpectrumRef*,
                                 std::size_t, std::size_t, std::size_t);
    using MultiplySumShared = void (*)(float*, float*, float*, float*, const SpectrumRef*, const SpectrumRef*,
                                       const SpectrumRef*, std::size_t, std::size_t, std::size_t);

    const char* name;
    bool (*supported)();
    // Whether multiply and add round once (fused): the result then differs
    // from the element-wise definition by float rounding only.
    bool fused;
    MultiplyAccumulate multiplyAccumulate;
    MultiplySum multiplySum;
    MultiplySumShared multiplySumShared;
};

// Every variant compiled into this binary, the portable one first.
std::span<const ComplexKernels> allComplexKernels();

// The fastest supported variant.
const ComplexKernels& activeComplexKernels();

// ComplexMultiplySumShared() with the given variant.
void ComplexMultiplySumSharedWith(const ComplexKernels& kernels, float* firstRe, float* firstIm, float* secondRe,
                                  float* secondIm, const SpectrumRef* firstA, std::size_t firstCount,
                                  const SpectrumRef* secondA, std::size_t secondCount, const SpectrumRef* b,
                                  std::size_t begin, std::size_t end);
} // namespace fftconvolver
