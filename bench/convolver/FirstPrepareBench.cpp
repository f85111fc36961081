// What a host waits for when it first resumes the plug-in: the first
// TangloDsp::prepare in a fresh process, which also makes the transform
// plans of every size it uses, against a second prepare in the same process,
// which finds those plans made. Each run is a child process forked before
// any transform exists, so every run starts without plans.
//
// Usage: first_prepare_bench [runs, default 7] [sample rate, default 48000]

#include "engine/TangloDsp.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
struct Run
{
    double firstMs = 0.0;
    double secondMs = 0.0;
};

double prepareMs(double sampleRate)
{
    auto engine = std::make_unique<QVA::TangloDsp>(nullptr);
    const auto start = std::chrono::steady_clock::now();
    engine->prepare(sampleRate, 512, 2, 2);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One fresh process: both preparations, sent back through the pipe.
bool runInChild(double sampleRate, Run& run)
{
    int channel[2];
    if (pipe(channel) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        close(channel[0]);
        Run measured;
        measured.firstMs = prepareMs(sampleRate);
        measured.secondMs = prepareMs(sampleRate);
        const bool sent = write(channel[1], &measured, sizeof measured) == static_cast<ssize_t>(sizeof measured);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    const bool received = read(channel[0], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return received && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const double sampleRate = argc > 2 ? std::atof(argv[2]) : 48000.0;
    std::printf("audiofft back end %s, %.0f Hz, block 512, stereo; wall ms per prepare\n", TANGLO_BENCH_FFT_BACKEND,
                sampleRate);
    std::printf("%4s %12s %12s %14s\n", "run", "first", "second", "first-second");
    std::vector<double> first, second, planning;
    for (int r = 0; r < runs; ++r)
    {
        Run run;
        if (!runInChild(sampleRate, run))
        {
            std::fprintf(stderr, "run %d failed\n", r);
            return 1;
        }
        std::printf("%4d %12.1f %12.1f %14.1f\n", r, run.firstMs, run.secondMs, run.firstMs - run.secondMs);
        first.push_back(run.firstMs);
        second.push_back(run.secondMs);
        planning.push_back(run.firstMs - run.secondMs);
    }
    std::printf("%4s %12.1f %12.1f %14.1f\n", "med", median(first), median(second), median(planning));
    return 0;
}
