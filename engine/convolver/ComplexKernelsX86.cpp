// Vector variants for x86: SSE2 (the baseline of every x86 target we build,
// 32-bit included), AVX2 with FMA and AVX-512. Each function carries its
// own target attribute, so one binary runs everywhere and the variant is
// picked at run time (no ifunc, which Windows lacks).
#if defined(__x86_64__) || defined(__i386__)

#include "engine/convolver/ComplexKernelsX86.h"

#include <immintrin.h>

#include <cstddef>

// --- SSE2: separate multiply and add, the same roundings as the scalar definition.
#define CK_TARGET __attribute__((target("sse2")))
// This name and the target string above it match the sse2 line in ComplexKernelsX86.h; change them
// in both places together.
#define CK_NAMESPACE sse2
// Floats per vector, 128 / 32 = 4, so it has to change together with CK_VEC and the intrinsics.
#define CK_WIDTH 4
#define CK_VEC __m128
// The unaligned forms accept any float address, so a range may start at any bin; the aligned ones
// fault off a 16-byte boundary.
#define CK_LOAD _mm_loadu_ps
#define CK_STORE _mm_storeu_ps
#define CK_ZERO _mm_setzero_ps
// Adds a*b to the running sum (r, i) in each lane. From a zero sum, a = 1+2i and b = 3+4i give r =
// 3 - 8 = -5 and i = 4 + 6 = 10. The factors are copied first, so each argument is evaluated once
// and writing r cannot disturb the factors of i. The product is completed before it joins the sum;
// regrouping would change the rounding.
#define CK_CMAC(r, i, ar, ai, br, bi)                                                      \
    do                                                                                     \
    {                                                                                      \
        const __m128 ck_ar = (ar), ck_ai = (ai), ck_br = (br), ck_bi = (bi);               \
        r = _mm_add_ps(r, _mm_sub_ps(_mm_mul_ps(ck_ar, ck_br), _mm_mul_ps(ck_ai, ck_bi))); \
        i = _mm_add_ps(i, _mm_add_ps(_mm_mul_ps(ck_ar, ck_bi), _mm_mul_ps(ck_ai, ck_br))); \
    } while (false)
// One bin at a time, with the operations grouped as in CK_CMAC.
#define CK_SCALAR_CMAC(r, i, ar, ai, br, bi)                                \
    do                                                                      \
    {                                                                       \
        const float ck_ar = (ar), ck_ai = (ai), ck_br = (br), ck_bi = (bi); \
        r = r + (ck_ar * ck_br - ck_ai * ck_bi);                            \
        i = i + (ck_ar * ck_bi + ck_ai * ck_br);                            \
    } while (false)
#include "engine/convolver/ComplexKernelBody.inc"
#undef CK_TARGET
#undef CK_NAMESPACE
#undef CK_WIDTH
#undef CK_VEC
#undef CK_LOAD
#undef CK_STORE
#undef CK_ZERO
#undef CK_CMAC
#undef CK_SCALAR_CMAC

// Fused forms shared by AVX2 and AVX-512: r = r + ar*br - ai*bi in two fused steps.
#define CK_SCALAR_CMAC(r, i, ar, ai, br, bi)                                \
    do                                                                      \
    {                                                                       \
        const float ck_ar = (ar), ck_ai = (ai), ck_br = (br), ck_bi = (bi); \
        r = __builtin_fmaf(-ck_ai, ck_bi, __builtin_fmaf(ck_ar, ck_br, r)); \
        i = __builtin_fmaf(ck_ai, ck_br, __builtin_fmaf(ck_ar, ck_bi, i));  \
    } while (false)

// --- AVX2 + FMA
#define CK_TARGET __attribute__((target("avx2,fma")))
// CK_SCALAR_CMAC stays defined from here through the AVX-512 section, so only the last #undef list
// drops it.
#define CK_NAMESPACE avx2
#define CK_WIDTH 8
#define CK_VEC __m256
#define CK_LOAD _mm256_loadu_ps
#define CK_STORE _mm256_storeu_ps
#define CK_ZERO _mm256_setzero_ps
// fnmadd(x, y, z) is z - x*y. With the numbers above, r goes 0, 3, -5 and i goes 0, 4, 10. Each
// step rounds once, so the last bits can differ from the SSE2 result. The ar products come first,
// as in CK_SCALAR_CMAC; keep both in the same order.
#define CK_CMAC(r, i, ar, ai, br, bi)                                         \
    do                                                                        \
    {                                                                         \
        const __m256 ck_ar = (ar), ck_ai = (ai), ck_br = (br), ck_bi = (bi);  \
        r = _mm256_fnmadd_ps(ck_ai, ck_bi, _mm256_fmadd_ps(ck_ar, ck_br, r)); \
        i = _mm256_fmadd_ps(ck_ai, ck_br, _mm256_fmadd_ps(ck_ar, ck_bi, i));  \
    } while (false)
#include "engine/convolver/ComplexKernelBody.inc"
#undef CK_TARGET
#undef CK_NAMESPACE
#undef CK_WIDTH
#undef CK_VEC
#undef CK_LOAD
#undef CK_STORE
#undef CK_ZERO
#undef CK_CMAC

// --- AVX-512 (foundation subset only)
#define CK_TARGET __attribute__((target("avx512f,fma")))
#define CK_NAMESPACE avx512
// 512 / 32 = 16 floats. FFTConvolver::accumulateHistoryPair() rounds its inner slice bounds down
// to multiples of 16, e.g. bin 37 to 32, which suits this width and the narrower ones.
#define CK_WIDTH 16
#define CK_VEC __m512
#define CK_LOAD _mm512_loadu_ps
#define CK_STORE _mm512_storeu_ps
#define CK_ZERO _mm512_setzero_ps
// The same two fused steps as for AVX2, on sixteen lanes.
#define CK_CMAC(r, i, ar, ai, br, bi)                                         \
    do                                                                        \
    {                                                                         \
        const __m512 ck_ar = (ar), ck_ai = (ai), ck_br = (br), ck_bi = (bi);  \
        r = _mm512_fnmadd_ps(ck_ai, ck_bi, _mm512_fmadd_ps(ck_ar, ck_br, r)); \
        i = _mm512_fmadd_ps(ck_ai, ck_br, _mm512_fmadd_ps(ck_ar, ck_bi, i));  \
    } while (false)
#include "engine/convolver/ComplexKernelBody.inc"
#undef CK_TARGET
#undef CK_NAMESPACE
#undef CK_WIDTH
#undef CK_VEC
#undef CK_LOAD
#undef CK_STORE
#undef CK_ZERO
#undef CK_CMAC
#undef CK_SCALAR_CMAC

#endif
