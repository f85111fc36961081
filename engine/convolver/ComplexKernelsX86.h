/*
 * Declares one set of three complex multiply-and-add kernels per x86 instruction set, with
 * identical signatures, so that a caller can swap one set for another. The sets differ in
 * namespace and target attribute. A caller has to check the CPU first, since running a set the
 * processor lacks raises an illegal instruction. On other architectures only the includes remain.
 */
#pragma once

#include "engine/convolver/ComplexArithmetic.h"

#include <cstddef>

#if defined(__x86_64__) || defined(__i386__)
/* Opens a namespace itself, so it has to be used at global scope. */
#define TANGLO_DECLARE_COMPLEX_KERNELS(ns, target)                                                                   \
    namespace fftconvolver::ns                                                                                       \
    {                                                                                                                \
    target void multiplyAccumulate(float* re, float* im, const float* ar, const float* ai, const float* br,          \
                                   const float* bi, std::size_t count);                                              \
    target void multiplySum(float* outRe, float* outIm, const float* startRe, const float* startIm,                  \
                            const SpectrumRef* a, const SpectrumRef* b, std::size_t productCount, std::size_t begin, \
                            std::size_t end);                                                                        \
    target void multiplySumShared(float* firstRe, float* firstIm, float* secondRe, float* secondIm,                  \
                                  const SpectrumRef* firstA, const SpectrumRef* secondA, const SpectrumRef* b,       \
                                  std::size_t count, std::size_t begin, std::size_t end);                            \
    }
/* The comma in "avx2,fma" does not split the macro arguments, because it sits inside a string and
   parentheses. */
TANGLO_DECLARE_COMPLEX_KERNELS(sse2, __attribute__((target("sse2"))))
TANGLO_DECLARE_COMPLEX_KERNELS(avx2, __attribute__((target("avx2,fma"))))
TANGLO_DECLARE_COMPLEX_KERNELS(avx512, __attribute__((target("avx512f,fma"))))
#undef TANGLO_DECLARE_COMPLEX_KERNELS
#endif
