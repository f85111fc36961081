// Our own FFT back end against FFTW, forward plus inverse, at the sizes the
// convolver uses. The own back end must stay within 1.5x of FFTW.
//
// Usage: fft_bench

#include "platform/audiofft/StockhamRealFft.h"
#if TANGLO_BENCH_FFTW
#include "platform/audiofft/FftwRealFft.h"
#endif

#include <cstdio>
#include <ctime>
#include <vector>

namespace
{
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Best of five runs of at least 20 ms each: seconds per transform pair.
double pairSeconds(audiofft::RealFftBackend& fft, std::size_t size)
{
    fft.init(size);
    std::vector<float> input(size), output(size), re(size / 2 + 1), im(size / 2 + 1);
    for (std::size_t i = 0; i < size; ++i)
        input[i] = static_cast<float>((i * 7919) % 1000) / 1000.0f - 0.5f;
    double best = 1e9;
    for (int run = 0; run < 5; ++run)
    {
        std::size_t repeats = 1;
        for (;;)
        {
            const double start = threadCpuSeconds();
            for (std::size_t r = 0; r < repeats; ++r)
            {
                fft.forward(input.data(), re.data(), im.data());
                fft.inverse(output.data(), re.data(), im.data());
            }
            const double elapsed = threadCpuSeconds() - start;
            if (elapsed > 0.02)
            {
                best = std::min(best, elapsed / static_cast<double>(repeats));
                break;
            }
            repeats *= 2;
        }
    }
    return best;
}
} // namespace

int main()
{
    std::printf("%8s %14s %14s %8s\n", "size", "own (us/pair)", "FFTW (us/pair)", "own/FFTW");
    for (std::size_t size = 256; size <= 16384; size *= 2)
    {
        audiofft::StockhamRealFft own;
        const double ownSeconds = pairSeconds(own, size);
#if TANGLO_BENCH_FFTW
        audiofft::FftwRealFft fftw;
        const double fftwSeconds = pairSeconds(fftw, size);
        std::printf("%8zu %14.3f %14.3f %8.2f\n", size, 1e6 * ownSeconds, 1e6 * fftwSeconds, ownSeconds / fftwSeconds);
#else
        std::printf("%8zu %14.3f %14s %8s\n", size, 1e6 * ownSeconds, "-", "-");
#endif
    }
    return 0;
}
