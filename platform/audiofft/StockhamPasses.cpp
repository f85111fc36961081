/*
 * Builds one set of FFT kernels per instruction set from a single .inc and picks a set at run time
 * for the processor in use. Each inclusion lands in its own namespace with its own target
 * attribute, a table of function pointers is made per namespace, and bestStockhamPasses() hands
 * out the chosen table. Outside x86 the portable table is the only one.
 */
#include "platform/audiofft/StockhamPasses.h"

#include <atomic>
#include <cstddef>
#include <type_traits>

#define SP_TARGET
#define SP_NAMESPACE portable
#include "platform/audiofft/StockhamPasses.inc"
#undef SP_TARGET
#undef SP_NAMESPACE

#if defined(__x86_64__) || defined(__i386__)
#define SP_TARGET __attribute__((target("avx2,fma")))
#define SP_NAMESPACE avx2
#include "platform/audiofft/StockhamPasses.inc"
#undef SP_TARGET
#undef SP_NAMESPACE

#define SP_TARGET __attribute__((target("avx512f,avx512vl,avx2,fma,prefer-vector-width=512")))
#define SP_NAMESPACE avx512
#include "platform/audiofft/StockhamPasses.inc"
#undef SP_TARGET
#undef SP_NAMESPACE
#endif

namespace audiofft
{
namespace
{
// The initialisers are positional, so their order must match the member order of StockhamPasses.
#define SP_TABLE(ns)                                                                                                \
    StockhamPasses                                                                                                  \
    {                                                                                                               \
        ns::radix4Pass, ns::radix2Pass, ns::deinterleave, ns::interleaveScaled, ns::splitSpectrum, ns::joinSpectrum \
    }

const StockhamPasses portablePasses = SP_TABLE(portable);
#if defined(__x86_64__) || defined(__i386__)
const StockhamPasses avx2Passes = SP_TABLE(avx2);
const StockhamPasses avx512Passes = SP_TABLE(avx512);
#endif

const StockhamPasses* select()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    // The widest set is tested first, since a processor with AVX-512 would also pass the AVX2 test
    // below.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl"))
        return &avx512Passes;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return &avx2Passes;
#endif
    return &portablePasses;
}

std::atomic<const StockhamPasses*> chosen { nullptr };
} // namespace

const StockhamPasses& bestStockhamPasses()
{
    const StockhamPasses* passes = chosen.load(std::memory_order_relaxed);
    // Two threads may both find null here; both then store the same pointer to a constant table,
    // so relaxed ordering is enough.
    if (passes == nullptr)
    {
        passes = select();
        chosen.store(passes, std::memory_order_relaxed);
    }
    return *passes;
}
} // namespace audiofft
