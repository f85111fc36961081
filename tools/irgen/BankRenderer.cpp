/*
 * Renders the impulse response arrays of both banks from the spring models, spreading the work
 * over threads. For each type, the onset time is measured first on a reference rendering, then
 * passed to every array of that type so that all sizes and rates start at the same point of the
 * model. renderResponse does the step from spectrum to time for both uses, and renderArray adds
 * fade, level and padding. Each job writes only to its own place, and the banks are joined
 * afterwards in storage order, so scheduling cannot change the result.
 */
#include "tools/irgen/BankRenderer.h"

#include "resources/impulses/ImpulseBankLayout.h"
#include "tools/irgen/Fft.h"
#include "tools/irgen/SpringSynthesis.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <numbers>
#include <stdexcept>
#include <thread>

namespace QVA::irgen
{

namespace
{

constexpr int onsetSampleRate = 48000;
constexpr int referenceSize = 3;
constexpr double onsetLevel = 0.0031622776601683794; // -50 dB

// The response on a grid of the array's rate and stretch, in double precision.
// The grid is at least 1.4 times the content, so that the echoes left out
// beyond its end are far below what is kept.
std::vector<double> renderResponse(int type, int size, int sampleRate, double onsetSeconds)
{
    // Neither index is checked here: type and size must be valid for the layout tables.
    const std::int64_t content = impulseContentLength(type, size, sampleRate);
    // Rounds 1.4 times the content up in integers before going to a power of two: 48000 samples
    // give 67200, then 131072.
    const auto fftSize = nextPowerOfTwo(static_cast<std::size_t>((14 * content + 9) / 10));
    const auto ratio = impulseSizeRatios[static_cast<std::size_t>(size)];
    // Bin k of the array lies at k·fs/N; its stretch maps it to ρ·k·fs/N of
    // the model.
    const double binHz = static_cast<double>(ratio.numerator) * sampleRate
                         / (static_cast<double>(ratio.denominator) * static_cast<double>(fftSize));
    // These are the N/2 + 1 bins that RealFft::inverse requires; any other count makes it throw.
    const SpectrumGrid grid { binHz, fftSize / 2 + 1 };
    const auto spectrum = synthesiseSpectrum(springTypes()[static_cast<std::size_t>(type)], type, grid, onsetSeconds);
    auto signal = RealFft(fftSize).inverse(spectrum);
    // Drops the rest of the circular buffer, which served only to keep late echoes from wrapping
    // round into the content.
    signal.resize(static_cast<std::size_t>(content));
    return signal;
}

// Gives 0 for an empty or all-zero signal.
double peakOf(const std::vector<double>& signal)
{
    double peak = 0.0;
    for (double s : signal)
        peak = std::max(peak, std::abs(s));
    return peak;
}

} // namespace

// Renders with no onset shift and takes the first sample at or above the threshold, to a
// resolution of one sample: index 480 gives 480 / 48000 = 0.01 s. The threshold is relative to
// this response's own peak, so the type's stored level plays no part. The result is in model time,
// which is why one value serves all sizes.
double findOnsetSeconds(int type)
{
    const auto response = renderResponse(type, referenceSize, onsetSampleRate, 0.0);
    const double threshold = onsetLevel * peakOf(response);
    const auto onset = std::find_if(response.begin(), response.end(),
                                    [threshold](double s) { return std::abs(s) >= threshold; });
    return static_cast<double>(onset - response.begin()) / onsetSampleRate;
}

std::vector<float> renderArray(int type, int size, int sampleRate, double onsetSeconds)
{
    auto response = renderResponse(type, size, sampleRate, onsetSeconds);

    // A raised-cosine fade over the last tenth, from 1 towards 0.
    const std::size_t content = response.size();
    const std::size_t fade = content / 10;
    for (std::size_t m = 0; m < fade; ++m)
    {
        // The +1 terms keep both ends off exact 1 and 0. With 100 samples the fade covers 10, and
        // its factors run from about 0.98 to 0.02. Content under 10 samples gets no fade.
        const double phase = std::numbers::pi * static_cast<double>(m + 1) / static_cast<double>(fade + 1);
        response[content - fade + m] *= 0.5 * (1.0 + std::cos(phase));
    }

    // Measured after the fade, so the peak of what is actually stored matches the type's level.
    const double scale = springTypes()[static_cast<std::size_t>(type)].peak / peakOf(response);
    // The slot must be at least as long as the content, since the loop below writes all of it.
    std::vector<float> stored(static_cast<std::size_t>(impulseArrayLength(type, size, sampleRate)), 0.0f);
    for (std::size_t i = 0; i < content; ++i)
        stored[i] = static_cast<float>(response[i] * scale);
    return stored;
}

namespace
{

// Runs job(0..count-1) on `threads` threads, each job independent; the
// first exception is rethrown after all threads have finished.
template <typename Job>
void runParallel(std::size_t count, unsigned threads, Job job)
{
    std::atomic<std::size_t> next { 0 };
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto worker = [&]
    {
        // The atomic increment hands each index to exactly one thread, and a thread that finishes
        // early simply takes the next one.
        for (std::size_t i = next++; i < count; i = next++)
        {
            try
            {
                job(i);
            }
            catch (...)
            {
                // Catching inside the loop keeps an exception from leaving the thread, which would
                // end the program. The remaining jobs still run.
                std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // The calling thread works too, hence one helper fewer: 8 threads for 5 jobs start 4 helpers.
    // A threads value of 0 counts as 1, but count must be at least 1 or the subtraction wraps.
    const unsigned helpers = std::min<unsigned>(std::max(threads, 1u), static_cast<unsigned>(count)) - 1;
    for (unsigned t = 0; t < helpers; ++t)
        pool.emplace_back(worker);
    worker();
    // The workers use this function's locals by reference, so they must end before it returns.
    // Joining also makes it valid to read `failure` without the lock.
    for (auto& thread : pool)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

struct ArrayJob
{
    int bank; // index into bankSampleRates
    int slot; // storage position within the bank
    int type;
    int size;
};

} // namespace

GeneratedBanks generateBanks(unsigned threads)
{
    std::array<double, impulseTypeCount> onsets {};
    // Must be complete before the array jobs start, because they read these values without
    // locking.
    runParallel(onsets.size(), threads,
                [&](std::size_t type) { onsets[type] = findOnsetSeconds(static_cast<int>(type)); });

    std::vector<ArrayJob> jobs;
    for (int bank = 0; bank < 2; ++bank)
        for (int slot = 0; slot < impulseTypeCount; ++slot)
            for (int size = 0; size < storedSizeCount; ++size)
                jobs.push_back(
                    { bank, slot * storedSizeCount + size, bankTypeOrder[static_cast<std::size_t>(slot)], size });
    // The costliest (the multi-spring types) first, so that no long job is
    // left running alone at the end.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const ArrayJob& a, const ArrayJob& b)
                     {
                         const auto cost = [](const ArrayJob& job)
                         {
                             const auto& type = springTypes()[static_cast<std::size_t>(job.type)];
                             // A rough estimate that only affects scheduling; each job carries its
                             // own bank and slot, so the order never reaches the output.
                             return type.springs.size()
                                    * static_cast<std::size_t>(impulseDurationsMs[static_cast<std::size_t>(job.type)]);
                         };
                         return cost(a) > cost(b);
                     });

    std::array<std::vector<std::vector<float>>, 2> arrays;
    // All places exist before the threads start, so each job can fill its own vector without a
    // lock.
    for (auto& bank : arrays)
        bank.resize(bankArrayCount);
    runParallel(jobs.size(), threads,
                [&](std::size_t i)
                {
                    const auto& job = jobs[i];
                    arrays[static_cast<std::size_t>(job.bank)][static_cast<std::size_t>(job.slot)] =
                        renderArray(job.type, job.size, bankSampleRates[static_cast<std::size_t>(job.bank)],
                                    onsets[static_cast<std::size_t>(job.type)]);
                });

    GeneratedBanks banks;
    for (int bank = 0; bank < 2; ++bank)
    {
        // Relies on the first entry of bankSampleRates being the 44100 rate.
        auto& out = bank == 0 ? banks.bank44100 : banks.bank48000;
        out.reserve(static_cast<std::size_t>(bankSampleCount(bankSampleRates[static_cast<std::size_t>(bank)])));
        for (auto& array : arrays[static_cast<std::size_t>(bank)])
        {
            out.insert(out.end(), array.begin(), array.end());
            array = {};
        }
    }
    return banks;
}

} // namespace QVA::irgen
