#pragma once

#if defined(__SSE__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 1)
#include <xmmintrin.h>
#define TANGLO_HAS_SSE_CONTROL 1
#endif

namespace QVA
{
// Treats denormal numbers as zero while it lives. Filter states, smoothed
// values and reverb tails that decay in silence otherwise sink into the
// denormal range, where every operation on them costs many times more and
// a silent stretch can load the audio thread more than music does.
class ScopedFlushDenormals
{
public:
#if TANGLO_HAS_SSE_CONTROL
    ScopedFlushDenormals() : saved(_mm_getcsr())
    {
        _mm_setcsr(saved | flushToZero | denormalsAreZero);
    }
    ~ScopedFlushDenormals()
    {
        _mm_setcsr(saved);
    }
#else
    ScopedFlushDenormals() = default;
#endif
    ScopedFlushDenormals(const ScopedFlushDenormals&) = delete;
    ScopedFlushDenormals& operator=(const ScopedFlushDenormals&) = delete;

private:
#if TANGLO_HAS_SSE_CONTROL
    static constexpr unsigned int flushToZero = 0x8000;
    static constexpr unsigned int denormalsAreZero = 0x0040;
    unsigned int saved;
#endif
};
} // namespace QVA
