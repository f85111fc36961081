#include <cstdlib> // defines __GLIBC__ where glibc is the C library

#if TANGLO_TEST_FFTW && defined(__GLIBC__)
#include "platform/audiofft/FftwRealFft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>
#include <vector>

namespace
{
constexpr std::size_t exitSize = 256;

// A transform the host never closed, still running while the process exits:
// this handler is registered before the first plan is made, so it runs
// after every static destructor of the FFT layer.
audiofft::FftwRealFft* survivor = nullptr;

void transformAtExit()
{
    std::vector<float> input(exitSize, 0.0f);
    std::vector<float> re(exitSize / 2 + 1);
    std::vector<float> im(exitSize / 2 + 1);
    std::vector<float> output(exitSize);
    input[3] = 1.0f;
    input[100] = -0.5f;
    survivor->forward(input.data(), re.data(), im.data());
    survivor->inverse(output.data(), re.data(), im.data());
    for (std::size_t i = 0; i < exitSize; ++i)
        if (std::abs(output[i] - input[i]) > 1e-5f)
            _exit(3);
}

TEST(FftwExitDeathTest, planCacheOutlivesTheStaticDestructorsOfTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: its first plan is made below
    // Freed memory is overwritten at once, so that a plan freed at exit
    // cannot keep working from stale bytes.
    setenv("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0:glibc.malloc.perturb=165", 1);
    EXPECT_EXIT(
        {
            std::atexit(transformAtExit);
            survivor = new audiofft::FftwRealFft;
            survivor->init(exitSize);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    unsetenv("GLIBC_TUNABLES");
}
} // namespace
#endif
