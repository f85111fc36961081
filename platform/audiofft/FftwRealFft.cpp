#include "platform/audiofft/FftwRealFft.h"

#include <fftw3.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace audiofft
{
namespace
{
// Measured plans pay off for the sizes a convolver runs per block; above
// that the planning time (seconds) would outweigh the gain.
constexpr std::size_t largestMeasuredSize = 1 << 15;

// FFTW's split-format plans may only run on arrays whose imaginary part
// lies as far behind the real part as when the plan was made, so the bins
// of every instance live in one block laid out like the planning arrays.
std::size_t paddedBins(std::size_t size)
{
    return (size / 2 + 1 + 15) / 16 * 16;
}

struct Plans
{
    fftwf_plan forward;
    fftwf_plan inverse;
};

// One pair of plans per size for the whole process. Measured planning may
// pick a different algorithm each time it runs, and then two convolvers
// with the same IR would not give identical output; sharing the plans keeps
// every transform of one size the same. Executing a plan from several
// threads at once is allowed; making one is not, hence the lock.
class PlanCache
{
public:
    static PlanCache& instance()
    {
        static PlanCache cache;
        return cache;
    }

    Plans plansFor(std::size_t size)
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto found = plans.find(size);
        if (found != plans.end())
            return found->second;

        float* samples = fftwf_alloc_real(size);
        float* re = fftwf_alloc_real(2 * paddedBins(size));
        float* im = re + paddedBins(size);
        const unsigned flags = size <= largestMeasuredSize ? FFTW_MEASURE : FFTW_ESTIMATE;
        fftwf_iodim dimension{static_cast<int>(size), 1, 1};
        Plans made{};
        made.forward = fftwf_plan_guru_split_dft_r2c(1, &dimension, 0, nullptr, samples, re, im,
                                                     flags | FFTW_PRESERVE_INPUT);
        made.inverse = fftwf_plan_guru_split_dft_c2r(1, &dimension, 0, nullptr, re, im, samples,
                                                     flags | FFTW_DESTROY_INPUT);
        fftwf_free(samples);
        fftwf_free(re);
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
    fftwf_free(binsRe);
    forwardPlan = inversePlan = nullptr;
    samples = binsRe = binsIm = nullptr;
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
    binsRe = fftwf_alloc_real(2 * paddedBins(size));
    binsIm = binsRe + paddedBins(size);
    std::fill(samples, samples + size, 0.0f);
    std::fill(binsRe, binsRe + 2 * paddedBins(size), 0.0f);
    const Plans plans = PlanCache::instance().plansFor(size);
    forwardPlan = plans.forward;
    inversePlan = plans.inverse;
}

void FftwRealFft::forward(const float* input, float* re, float* im)
{
    if (size == 0)
        return;
    auto plan = static_cast<fftwf_plan>(forwardPlan);
    if (sameAlignment(samples, input))
        fftwf_execute_split_dft_r2c(plan, const_cast<float*>(input), binsRe, binsIm);
    else
    {
        std::copy(input, input + size, samples);
        fftwf_execute_split_dft_r2c(plan, samples, binsRe, binsIm);
    }
    std::copy(binsRe, binsRe + bins, re);
    std::copy(binsIm, binsIm + bins, im);
}

void FftwRealFft::inverse(float* output, const float* re, const float* im)
{
    if (size == 0)
        return;
    const float scale = 1.0f / static_cast<float>(size);
    for (std::size_t k = 0; k < bins; ++k)
    {
        binsRe[k] = re[k] * scale;
        binsIm[k] = im[k] * scale;
    }
    binsIm[0] = 0.0f;
    binsIm[bins - 1] = 0.0f;
    auto plan = static_cast<fftwf_plan>(inversePlan);
    if (sameAlignment(samples, output))
    {
        fftwf_execute_split_dft_c2r(plan, binsRe, binsIm, output);
        return;
    }
    fftwf_execute_split_dft_c2r(plan, binsRe, binsIm, samples);
    std::copy(samples, samples + size, output);
}
} // namespace audiofft
