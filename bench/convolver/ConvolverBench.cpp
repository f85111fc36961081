// One mono convolver in the engine's shape against its peers, measured in
// the same run: IR of 524,288 samples, head = block rounded up to a power of
// two, tail = max(2 * head, 8192), white noise in, 48 kHz.
//
// Usage: convolver_bench [seconds of audio per measurement, default 20]

#include "Measure.h"
#include "Peers.h"

#include "engine/convolver/ComplexKernels.h"
#include "engine/convolver/TwoStageFFTConvolver.h"
#include "platform/audiofft/FftwRealFft.h"
#include "platform/audiofft/StockhamRealFft.h"

#include <sched.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr std::size_t irLength = 524288;

struct Result
{
    CallStatistics calls;
    // The mean call time at each position within a tail block, worst
    // position: what the schedule itself costs, free of the random spikes
    // that other load on the machine adds to single calls.
    double worstPositionMeanMs = 0.0;
    // From a second pass without per-call timers, all threads counted.
    double processCpuMsPerSecond = 0.0;
    double maxDifferenceToOurs = 0.0;
};

Result measure(BenchConvolver& convolver, const std::vector<float>& ir, std::size_t block, std::size_t head,
               std::size_t tail, double seconds, const std::vector<float>* reference, std::vector<float>* keep)
{
    convolver.prepare(ir, block, head, tail);
    const std::size_t total = static_cast<std::size_t>(seconds * sampleRate) / block * block;
    const auto input = whiteNoise(total, 7);
    std::vector<float> output(total);
    std::vector<double> callSeconds;
    callSeconds.reserve(total / block);
    // One second of silence as warm-up: the same work as noise, and the
    // state stays as if nothing had been fed.
    {
        const std::vector<float> silence(static_cast<std::size_t>(sampleRate) / block * block, 0.0f);
        std::vector<float> ignored(silence.size());
        for (std::size_t done = 0; done < silence.size(); done += block)
            convolver.process(silence.data() + done, ignored.data() + done, block);
    }

    for (std::size_t done = 0; done < total; done += block)
    {
        const double start = threadCpuSeconds();
        convolver.process(input.data() + done, output.data() + done, block);
        callSeconds.push_back(threadCpuSeconds() - start);
    }
    // The totals come from a second pass over the same input without
    // timers around each call: reading a CPU clock costs about a microsecond
    // here (a system call), a sizeable part of a small block's work.
    std::vector<float> secondOutput(total);
    const double processStart = processCpuSeconds();
    for (std::size_t done = 0; done < total; done += block)
        convolver.process(input.data() + done, secondOutput.data() + done, block);
    const double processSeconds = processCpuSeconds() - processStart;

    Result r;
    const std::size_t positions = std::max<std::size_t>(1, tail / block);
    std::vector<double> positionSum(positions, 0.0);
    for (std::size_t i = 0; i < callSeconds.size(); ++i)
        positionSum[i % positions] += callSeconds[i];
    const double callsPerPosition = static_cast<double>(callSeconds.size() / positions);
    for (double sum : positionSum)
        r.worstPositionMeanMs = std::max(r.worstPositionMeanMs, 1000.0 * sum / callsPerPosition);
    r.calls = summarise(callSeconds, static_cast<double>(total) / sampleRate);
    r.processCpuMsPerSecond = 1000.0 * processSeconds / (static_cast<double>(total) / sampleRate);
    if (reference != nullptr)
    {
        // The first two seconds, which cover the whole IR.
        const std::size_t compared = std::min<std::size_t>(reference->size(), 2 * 48000);
        for (std::size_t i = 0; i < compared; ++i)
            r.maxDifferenceToOurs = std::max(r.maxDifferenceToOurs,
                                             std::abs(static_cast<double>(output[i]) - (*reference)[i]));
    }
    if (keep != nullptr)
        *keep = std::move(output);
    return r;
}

double timeReplacement(const std::vector<float>& ir, std::size_t head, std::size_t tail)
{
    std::vector<float> silent(ir.size(), 0.0f);
    fftconvolver::TwoStageFFTConvolver convolver;
    convolver.init(head, tail, silent.data(), silent.size());
    double best = 1e9;
    for (int i = 0; i < 5; ++i)
    {
        const double start = threadCpuSeconds();
        convolver.replaceImpulseResponse(ir.data(), silent.data(), ir.size());
        best = std::min(best, threadCpuSeconds() - start);
    }
    return 1000.0 * best;
}

// Seconds per call of `work`, repeated until at least 50 ms have passed.
template <typename Work>
double timePerCall(Work&& work)
{
    std::size_t repeats = 1;
    for (;;)
    {
        const double start = threadCpuSeconds();
        for (std::size_t i = 0; i < repeats; ++i)
            work();
        const double elapsed = threadCpuSeconds() - start;
        if (elapsed > 0.05)
            return elapsed / static_cast<double>(repeats);
        repeats *= 2;
    }
}

// Time of one complex multiply-add with the fastest kernel on data in the
// first-level cache.
double multiplyAddSeconds()
{
    constexpr std::size_t bins = 256;
    constexpr std::size_t products = 4;
    std::vector<std::vector<float>> data(4 * products, whiteNoise(bins, 3));
    std::vector<fftconvolver::SpectrumRef> a, b;
    for (std::size_t p = 0; p < products; ++p)
    {
        a.push_back({ data[4 * p].data(), data[4 * p + 1].data() });
        b.push_back({ data[4 * p + 2].data(), data[4 * p + 3].data() });
    }
    std::vector<float> re(bins), im(bins);
    const auto& kernels = fftconvolver::activeComplexKernels();
    const double perCall = timePerCall(
        [&]
        {
            kernels.multiplySum(re.data(), im.data(), nullptr, nullptr, a.data(), b.data(), products, 0, bins);
            asm volatile("" : : "r"(re.data()) : "memory");
        });
    return perCall / static_cast<double>(bins * products);
}

// The faster of the two FFTs for one forward and one inverse transform.
double transformPairSeconds(std::size_t size)
{
    audiofft::FftwRealFft fftw;
    audiofft::StockhamRealFft own;
    auto input = whiteNoise(size, 5);
    std::vector<float> re(size / 2 + 1), im(size / 2 + 1), output(size);
    double best = 1e9;
    for (audiofft::RealFftBackend* fft :
         { static_cast<audiofft::RealFftBackend*>(&fftw), static_cast<audiofft::RealFftBackend*>(&own) })
    {
        fft->init(size);
        best = std::min(best, timePerCall(
                                  [&]
                                  {
                                      fft->forward(input.data(), re.data(), im.data());
                                      fft->inverse(output.data(), re.data(), im.data());
                                  }));
    }
    return best;
}

// CPU ms per second of audio that the scheme's arithmetic needs at least.
double lowerBoundMsPerSecond(std::size_t head, std::size_t tail, double macSeconds)
{
    const double headBlocks = sampleRate / static_cast<double>(head);
    const double tailBlocks = sampleRate / static_cast<double>(tail);
    const double partSegments = static_cast<double>(tail / head);
    const double restSegments = std::ceil(static_cast<double>(irLength - 2 * tail) / static_cast<double>(tail));
    const double macs = headBlocks * 2.0 * partSegments * static_cast<double>(head + 1)
                        + tailBlocks * restSegments * static_cast<double>(tail + 1);
    const double transforms = headBlocks * 2.0 * transformPairSeconds(2 * head)
                              + tailBlocks * transformPairSeconds(2 * tail);
    return 1000.0 * (macs * macSeconds + transforms);
}
} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    // Everything on one core, worker threads included (they inherit the
    // mask): CPU time then compares like for like and neighbours disturb less.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    if (sched_setaffinity(0, sizeof(one), &one) != 0)
        std::perror("sched_setaffinity");
    const auto ir = decayingNoise(irLength, 1);
    const double macSeconds = multiplyAddSeconds();
    std::printf("complex multiply-add kernel: %s, %.3f ns per bin and product\n",
                fftconvolver::activeComplexKernels().name, 1e9 * macSeconds);
    std::printf("IR %zu samples, %.0f s of white noise per measurement, 48 kHz; CPU ms per second of audio\n\n",
                irLength, seconds);

    for (std::size_t block : { 64, 128, 512, 2048 })
    {
        const std::size_t head = std::bit_ceil(block);
        const std::size_t tail = std::max<std::size_t>(2 * head, 8192);
        const double blockMs = 1000.0 * static_cast<double>(block) / sampleRate;

        auto ours = makeOurConvolver();
        auto zita = makeZitaConvolver();
        auto juce = makeJuceConvolution();
        std::vector<float> ourOutput;
        const Result o = measure(*ours, ir, block, head, tail, seconds, nullptr, &ourOutput);
        const Result z = measure(*zita, ir, block, head, tail, seconds, &ourOutput, nullptr);
        const Result j = measure(*juce, ir, block, head, tail, seconds, &ourOutput, nullptr);
        const double bound = lowerBoundMsPerSecond(head, tail, macSeconds);

        std::printf("block %zu (head %zu, tail %zu, block duration %.3f ms)\n", block, head, tail, blockMs);
        std::printf("  lower bound of the scheme     %7.2f\n", bound);
        std::printf("  ours                          %7.2f   (%.2fx the lower bound)\n", o.processCpuMsPerSecond,
                    o.processCpuMsPerSecond / bound);
        std::printf("  zita-convolver (all threads)  %7.2f   ours/zita %.2f   max |diff| %.2g\n",
                    z.processCpuMsPerSecond, o.processCpuMsPerSecond / z.processCpuMsPerSecond, z.maxDifferenceToOurs);
        std::printf("  juce::dsp::Convolution        %7.2f   ours/juce %.2f   max |diff| %.2g\n",
                    j.processCpuMsPerSecond, o.processCpuMsPerSecond / j.processCpuMsPerSecond, j.maxDifferenceToOurs);
        std::printf("  ours per call: worst %.4f ms, 99.9%% %.4f ms, median %.4f ms (worst/median %.2f), worst = "
                    "%.1f%% of the block\n",
                    o.calls.worstCallMs, o.calls.p999CallMs, o.calls.medianCallMs,
                    o.calls.worstCallMs / o.calls.medianCallMs, 100.0 * o.calls.worstCallMs / blockMs);
        std::printf("  ours with a timer around each call: %.2f ms per second (%.2fx the lower bound)\n",
                    o.calls.cpuMsPerAudioSecond, o.calls.cpuMsPerAudioSecond / bound);
        std::printf("  ours per position in the tail block: worst mean %.4f ms = %.2fx the median call\n",
                    o.worstPositionMeanMs, o.worstPositionMeanMs / o.calls.medianCallMs);
        std::printf("  juce per call: worst %.4f ms, median %.4f ms\n", j.calls.worstCallMs, j.calls.medianCallMs);
        std::printf("  replaceImpulseResponse of %zu samples: %.2f ms\n\n", irLength, timeReplacement(ir, head, tail));
        std::fflush(stdout);
    }
    return 0;
}
