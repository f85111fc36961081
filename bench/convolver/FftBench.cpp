// Our own FFT back end against FFTW, forward plus inverse, at the sizes the
// convolver uses. The own back end must stay within 1.5x of FFTW.
//
// Usage: fft_bench

#include "platform/audiofft/StockhamRealFft.h"
#if TANGLO_BENCH_FFTW
#include "platform/audiofft/FftwRealFft.h"
#endif

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace
{
double threadCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct Timed
{
    audiofft::RealFftBackend& fft;
    std::vector<float> input, output, re, im;
    double best = 1e9;

    Timed(audiofft::RealFftBackend& backend, std::size_t size)
        : fft(backend), input(size), output(size), re(size / 2 + 1), im(size / 2 + 1)
    {
        fft.init(size);
        for (std::size_t i = 0; i < size; ++i)
            input[i] = static_cast<float>((i * 7919) % 1000) / 1000.0f - 0.5f;
    }

    // One run of at least 10 ms; keeps the best time per transform pair.
    void run()
    {
        for (std::size_t repeats = 1;; repeats *= 2)
        {
            const double start = threadCpuSeconds();
            for (std::size_t r = 0; r < repeats; ++r)
            {
                fft.forward(input.data(), re.data(), im.data());
                fft.inverse(output.data(), re.data(), im.data());
            }
            const double elapsed = threadCpuSeconds() - start;
            if (elapsed > 0.01)
            {
                best = std::min(best, elapsed / static_cast<double>(repeats));
                return;
            }
        }
    }
};
} // namespace

// Runs of the two back ends alternate and the best of each counts, so that
// load from other processes does not favour one of them.
int main()
{
    std::printf("%8s %14s %14s %8s\n", "size", "own (us/pair)", "FFTW (us/pair)", "own/FFTW");
    for (std::size_t size = 256; size <= 16384; size *= 2)
    {
        audiofft::StockhamRealFft ownBackend;
        Timed own(ownBackend, size);
#if TANGLO_BENCH_FFTW
        audiofft::FftwRealFft fftwBackend;
        Timed fftw(fftwBackend, size);
        for (int round = 0; round < 15; ++round)
        {
            own.run();
            fftw.run();
        }
        std::printf("%8zu %14.3f %14.3f %8.2f\n", size, 1e6 * own.best, 1e6 * fftw.best, own.best / fftw.best);
#else
        for (int round = 0; round < 15; ++round)
            own.run();
        std::printf("%8zu %14.3f %14s %8s\n", size, 1e6 * own.best, "-", "-");
#endif
    }
    return 0;
}
