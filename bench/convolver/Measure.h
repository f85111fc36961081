#pragma once

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <vector>

inline double threadCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// CPU time of every thread of the process (worker threads included).
inline double processCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct CallStatistics
{
    double cpuMsPerAudioSecond = 0.0;
    double worstCallMs = 0.0;
    double medianCallMs = 0.0;
    double p999CallMs = 0.0;
};

// From per-call CPU times (seconds) and the audio they covered.
CallStatistics summarise(std::vector<double> callSeconds, double audioSeconds);

std::vector<float> whiteNoise(std::size_t count, unsigned seed);

// A reverb-like IR: noise under an exponential decay.
std::vector<float> decayingNoise(std::size_t count, unsigned seed);
