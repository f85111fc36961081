#include "platform/audiofft/FftwRealFft.h"

#include <fftw3.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace audiofft
{
namespace
{
struct Plans
{
    fftwf_plan forward;
    fftwf_plan inverse;
};

// One pair of plans per size for the whole process, so that every
// transform of one size runs the same algorithm. The plans are estimated,
// never measured: measuring took seconds at the convolver's sizes on the
// first preparation of a process (which a host waits for) and, timing the
// machine, could pick another algorithm in each process, so that output
// differed between runs. An estimated plan takes microseconds and is the
// same in every process on one machine. Executing a plan from several threads at once
// is allowed; making one is not, hence the lock.
class PlanCache
{
public:
    // Never destroyed: the plans live as long as the process and the OS
    // takes them back. Destroying them from a static destructor at exit or
    // unload would call FFTW while an instance or another user of FFTW in the
    // host may still run; the static pointer keeps them reachable for a leak
    // checker.
    static PlanCache& instance()
    {
        static PlanCache& cache = *new PlanCache;
        return cache;
    }

    Plans plansFor(std::size_t size)
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto found = plans.find(size);
        if (found != plans.end())
            return found->second;

        // Interleaved bins: FFTW's split-format real transforms measured
        // 1.5 to 2 times slower here than these plus the split copy.
        // The arrays only give the plans their alignment: estimating
        // neither reads nor writes them.
        float* samples = fftwf_alloc_real(size);
        fftwf_complex* bins = fftwf_alloc_complex(size / 2 + 1);
        const unsigned flags = FFTW_ESTIMATE;
        const int n = static_cast<int>(size);
        Plans made {};
        made.forward = fftwf_plan_dft_r2c_1d(n, samples, bins, flags | FFTW_PRESERVE_INPUT);
        made.inverse = fftwf_plan_dft_c2r_1d(n, bins, samples, flags | FFTW_DESTROY_INPUT);
        fftwf_free(samples);
        fftwf_free(bins);
        plans.emplace(size, made);
        return made;
    }

private:
    std::mutex mutex;
    std::map<std::size_t, Plans> plans;
};

bool sameAlignment(const float* planned, const float* given)
{
    return fftwf_alignment_of(const_cast<float*>(planned)) == fftwf_alignment_of(const_cast<float*>(given));
}
} // namespace

FftwRealFft::~FftwRealFft()
{
    release();
}

void FftwRealFft::release()
{
    fftwf_free(samples);
    fftwf_free(spectrum);
    forwardPlan = inversePlan = nullptr;
    samples = nullptr;
    spectrum = nullptr;
    size = bins = 0;
}

void FftwRealFft::init(std::size_t newSize)
{
    release();
    if (!isPowerOfTwo(newSize))
        return;

    size = newSize;
    bins = size / 2 + 1;
    // FFTW's allocator aligns like the arrays the cached plans were made on.
    samples = fftwf_alloc_real(size);
    spectrum = fftwf_alloc_real(2 * bins);
    std::fill(samples, samples + size, 0.0f);
    std::fill(spectrum, spectrum + 2 * bins, 0.0f);
    const Plans plans = PlanCache::instance().plansFor(size);
    forwardPlan = plans.forward;
    inversePlan = plans.inverse;
}

void FftwRealFft::forward(const float* input, float* re, float* im)
{
    if (size == 0)
        return;
    auto plan = static_cast<fftwf_plan>(forwardPlan);
    auto* bins = reinterpret_cast<fftwf_complex*>(spectrum);
    if (sameAlignment(samples, input))
        fftwf_execute_dft_r2c(plan, const_cast<float*>(input), bins);
    else
    {
        std::copy(input, input + size, samples);
        fftwf_execute_dft_r2c(plan, samples, bins);
    }
    for (std::size_t k = 0; k < this->bins; ++k)
    {
        re[k] = spectrum[2 * k];
        im[k] = spectrum[2 * k + 1];
    }
}

void FftwRealFft::inverse(float* output, const float* re, const float* im)
{
    if (size == 0)
        return;
    const float scale = 1.0f / static_cast<float>(size);
    for (std::size_t k = 0; k < bins; ++k)
    {
        spectrum[2 * k] = re[k] * scale;
        spectrum[2 * k + 1] = im[k] * scale;
    }
    spectrum[1] = 0.0f;
    spectrum[2 * bins - 1] = 0.0f;
    auto plan = static_cast<fftwf_plan>(inversePlan);
    auto* binsIn = reinterpret_cast<fftwf_complex*>(spectrum);
    if (sameAlignment(samples, output))
    {
        fftwf_execute_dft_c2r(plan, binsIn, output);
        return;
    }
    fftwf_execute_dft_c2r(plan, binsIn, samples);
    std::copy(samples, samples + size, output);
}
} // namespace audiofft
