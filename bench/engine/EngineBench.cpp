#include "engine/DecayEnvelope.h"
#include "engine/TangloDsp.h"
#include "engine/convolver/TwoStageFFTConvolver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <malloc.h>
#include <memory>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
using QVA::ParameterIndex;

// A prepared stereo engine with its own input and output buffers (input and
// output apart, so the reverb is never fed back into itself).
struct Host
{
    QVA::TangloDsp engine { nullptr };
    std::int32_t block;
    std::vector<float> inA, inB, outA, outB;
    std::uint32_t seed = 1;

    Host(double fs, std::int32_t blockSize) : block(blockSize)
    {
        engine.prepare(fs, blockSize, 2, 2);
        for (auto* b : { &inA, &inB, &outA, &outB })
            b->assign(static_cast<std::size_t>(blockSize), 0.0f);
    }

    void refill()
    {
        for (auto* b : { &inA, &inB })
            for (auto& v : *b)
            {
                seed = seed * 1664525u + 1013904223u;
                v = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
            }
    }

    double processTimed()
    {
        const float* inputs[2] { inA.data(), inB.data() };
        float* outputs[2] { outA.data(), outB.data() };
        const auto start = Clock::now();
        engine.process(block, inputs, outputs);
        const auto stop = Clock::now();
        benchmark::DoNotOptimize(outA.data());
        return std::chrono::duration<double>(stop - start).count();
    }

    void run(std::int64_t blocks)
    {
        for (std::int64_t b = 0; b < blocks; ++b)
        {
            refill();
            processTimed();
        }
    }
};

void reportBudget(benchmark::State& state, double seconds, std::int64_t blocks, double fs, std::int32_t block)
{
    const double budget = block / fs;
    state.counters["x_budget"] = seconds / static_cast<double>(blocks) / budget;
}

// Steady state: one slot playing, nothing crossfading.
void engineSteady(benchmark::State& state)
{
    const double fs = static_cast<double>(state.range(0));
    const auto block = static_cast<std::int32_t>(state.range(1));
    Host host(fs, block);
    host.run(static_cast<std::int64_t>(2 * fs) / block);
    double total = 0.0;
    for (auto _ : state)
    {
        host.refill();
        const double t = host.processTimed();
        state.SetIterationTime(t);
        total += t;
    }
    reportBudget(state, total, state.iterations(), fs, block);
}

// During the crossfade after a spring change: the new slot fading in, the
// old one fading out and running down. The change is renewed at 1.2 s.
void engineCrossfade(benchmark::State& state)
{
    const double fs = static_cast<double>(state.range(0));
    const auto block = static_cast<std::int32_t>(state.range(1));
    Host host(fs, block);
    host.run(static_cast<std::int64_t>(fs) / block);
    const std::int64_t debounceBlocks = std::max<std::int64_t>((fs <= 50000.0 ? 24576 : 49152) / block, 1);
    // The fades end 1.12 s after the rebuild; the old slot runs on beyond.
    const auto measuredBlocks = static_cast<std::int64_t>(1.2 * fs) / block;
    std::int64_t sinceRebuild = measuredBlocks;
    int spring = 0;
    double total = 0.0;
    for (auto _ : state)
    {
        if (sinceRebuild >= measuredBlocks)
        {
            spring = (spring + 1) % 6;
            host.engine.setParameter(ParameterIndex::spring, static_cast<float>(spring));
            host.run(debounceBlocks); // ends with the block that starts the rebuild
            sinceRebuild = 0;
        }
        host.refill();
        const double t = host.processTimed();
        state.SetIterationTime(t);
        total += t;
        ++sinceRebuild;
    }
    reportBudget(state, total, state.iterations(), fs, block);
}

// The worst block of a whole spring change, from the block that brings the
// change through the debounce, the rebuild and its crossfade until the old
// slot has rung out, at the longest size (524,288 samples at 44.1 and 48 kHz)
// with a decay just below 1, so the envelope covers it all. Every change
// starts from a settled engine, and the worst block of the settled second
// before it is reported beside it: what the convolution alone costs. Thread
// CPU time, so that other load on the machine does not count as the
// engine's.
double threadSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void engineRebuildBlock(benchmark::State& state)
{
    const double fs = static_cast<double>(state.range(0));
    const auto block = static_cast<std::int32_t>(state.range(1));
    Host host(fs, block);
    host.engine.setParameter(ParameterIndex::springSize, 6.0f);
    host.engine.setParameter(ParameterIndex::decay, 0.999f);
    const std::int64_t debounceBlocks = std::max<std::int64_t>((fs <= 50000.0 ? 24576 : 49152) / block, 1);
    // Debounce, any spreading of the rebuild (well below a second), the
    // input fade and the ring-out of the longest response plus a second.
    const auto longest = static_cast<double>(fs <= 50000.0 ? 524288 : 1048576);
    const std::int64_t changeBlocks = debounceBlocks + static_cast<std::int64_t>(longest + 3.0 * fs) / block;
    const std::int64_t settledBlocks = static_cast<std::int64_t>(fs) / block;
    host.run(changeBlocks);
    const float* inputs[2] { host.inA.data(), host.inB.data() };
    float* outputs[2] { host.outA.data(), host.outB.data() };
    const auto timedBlock = [&]
    {
        host.refill();
        const double start = threadSeconds();
        host.engine.process(block, inputs, outputs);
        const double t = threadSeconds() - start;
        benchmark::DoNotOptimize(host.outA.data());
        return t;
    };
    const double budget = block / fs;
    int spring = 0;
    double worst = 0.0;
    double settledWorst = 0.0;
    std::vector<double> changeBlockTimes;
    changeBlockTimes.reserve(static_cast<std::size_t>(changeBlocks) * 8);
    for (auto _ : state)
    {
        for (std::int64_t b = 0; b < settledBlocks; ++b)
            settledWorst = std::max(settledWorst, timedBlock());
        spring = (spring + 1) % 6;
        host.engine.setParameter(ParameterIndex::spring, static_cast<float>(spring));
        host.engine.setParameter(ParameterIndex::decay, spring % 2 == 0 ? 0.999f : 0.998f);
        double change = 0.0;
        for (std::int64_t b = 0; b < changeBlocks; ++b)
        {
            const double t = timedBlock();
            change += t;
            worst = std::max(worst, t);
            changeBlockTimes.push_back(t);
        }
        state.SetIterationTime(change);
    }
    // On a shared machine single blocks now and then run long for reasons
    // outside the engine; the block at the 99.9th percentile shows the rest.
    const auto rank = changeBlockTimes.size() * 999 / 1000;
    std::nth_element(changeBlockTimes.begin(), changeBlockTimes.begin() + static_cast<std::ptrdiff_t>(rank),
                     changeBlockTimes.end());
    state.counters["worst_x_budget"] = worst / budget;
    state.counters["p999_x_budget"] = changeBlockTimes[rank] / budget;
    state.counters["settled_worst_x_budget"] = settledWorst / budget;
}

// The same spring change from the same settled state, repeated on fresh
// engines: each block position keeps its fastest take, so what a busy machine
// adds to single blocks now and then drops out, and the slowest position is
// the worst block the engine itself asks for.
void engineRebuildBlockByPosition(benchmark::State& state)
{
    const double fs = static_cast<double>(state.range(0));
    const auto block = static_cast<std::int32_t>(state.range(1));
    const std::int64_t debounceBlocks = std::max<std::int64_t>((fs <= 50000.0 ? 24576 : 49152) / block, 1);
    const auto longest = static_cast<double>(fs <= 50000.0 ? 524288 : 1048576);
    const auto changeBlocks = static_cast<std::size_t>(debounceBlocks
                                                       + static_cast<std::int64_t>(longest + 3.0 * fs) / block);
    std::vector<double> fastest(changeBlocks, 1e30);
    for (auto _ : state)
    {
        Host host(fs, block);
        host.engine.setParameter(ParameterIndex::springSize, 6.0f);
        host.engine.setParameter(ParameterIndex::decay, 0.999f);
        host.run(static_cast<std::int64_t>(fs) / block);
        host.engine.setParameter(ParameterIndex::spring, 1.0f);
        host.engine.setParameter(ParameterIndex::decay, 0.998f);
        const float* inputs[2] { host.inA.data(), host.inB.data() };
        float* outputs[2] { host.outA.data(), host.outB.data() };
        double change = 0.0;
        for (auto& best : fastest)
        {
            host.refill();
            const double start = threadSeconds();
            host.engine.process(block, inputs, outputs);
            const double t = threadSeconds() - start;
            benchmark::DoNotOptimize(host.outA.data());
            change += t;
            best = std::min(best, t);
        }
        state.SetIterationTime(change);
    }
    const auto worst = std::max_element(fastest.begin(), fastest.end());
    const double budget = block / fs;
    state.counters["position_worst_x_budget"] = *worst / budget;
    state.counters["position_worst_block"] = static_cast<double>(worst - fastest.begin());
}

// The rebuild's two costs side by side: the decay envelope over 524,288
// samples against the two in-place replacements it is followed by.
void rebuildParts(benchmark::State& state)
{
    constexpr std::size_t length = 524288;
    std::vector<float> source(length), work(length), silent(length, 0.0f);
    for (std::size_t i = 0; i < length; ++i)
        source[i] = std::sin(0.001f * static_cast<float>(i)) * std::exp(-2e-5f * static_cast<float>(i));
    fftconvolver::TwoStageFFTConvolver a, b;
    a.init(512, 8192, silent.data(), length);
    b.init(512, 8192, silent.data(), length);
    double envelope = 0.0;
    double replacements = 0.0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        QVA::applyDecayEnvelope(source.data(), work.data(), static_cast<std::int32_t>(length), 0.999);
        const auto t1 = Clock::now();
        a.replaceImpulseResponse(work.data(), silent.data(), length);
        b.replaceImpulseResponse(work.data(), silent.data(), length);
        const auto t2 = Clock::now();
        envelope += std::chrono::duration<double>(t1 - t0).count();
        replacements += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["envelope_ms"] = 1e3 * envelope / n;
    state.counters["two_replacements_ms"] = 1e3 * replacements / n;
    state.counters["envelope_x_replacements"] = envelope / replacements;
    state.counters["x_budget_512_at_48k"] = (envelope + replacements) / n / (512.0 / 48000.0);
}

// Preparation of one engine at 512 samples, stereo. "first": no other
// engine of the process is alive, so whatever the engines can share is built
// too (bank copy, stretches, any conversion). "further": one engine at the
// same rate is alive and prepared while the next one is measured. Transform
// plans, made once per process, are made beforehand in both.
enum class Instance : std::int64_t
{
    first = 0,
    further = 1
};

void makeTransformPlans(double fs)
{
    QVA::TangloDsp warm(nullptr);
    warm.prepare(fs, 512, 2, 2);
}

std::unique_ptr<QVA::TangloDsp> aliveUnless(Instance instance, double fs)
{
    if (instance == Instance::first)
        return nullptr;
    auto alive = std::make_unique<QVA::TangloDsp>(nullptr);
    alive->prepare(fs, 512, 2, 2);
    return alive;
}

void setInstanceLabel(benchmark::State& state)
{
    state.SetLabel(state.range(1) == static_cast<std::int64_t>(Instance::first) ? "first" : "further");
}

void enginePrepare(benchmark::State& state)
{
    const double fs = static_cast<double>(state.range(0));
    const auto instance = static_cast<Instance>(state.range(1));
    makeTransformPlans(fs);
    const auto alive = aliveUnless(instance, fs);
    for (auto _ : state)
    {
        auto engine = std::make_unique<QVA::TangloDsp>(nullptr);
        const auto start = Clock::now();
        engine->prepare(fs, 512, 2, 2);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    setInstanceLabel(state);
}

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Heap that one more prepared engine holds, first or further as above.
void engineMemory(benchmark::State& state)
{
    const double fs = static_cast<double>(state.range(0));
    const auto instance = static_cast<Instance>(state.range(1));
    makeTransformPlans(fs);
    const auto alive = aliveUnless(instance, fs);
    double mebibytes = 0.0;
    for (auto _ : state)
    {
        const std::size_t before = heapInUse();
        auto engine = std::make_unique<QVA::TangloDsp>(nullptr);
        engine->prepare(fs, 512, 2, 2);
        mebibytes = static_cast<double>(heapInUse() - before) / (1024.0 * 1024.0);
        state.SetIterationTime(1e-3);
    }
    state.counters["MiB_per_instance"] = mebibytes;
    setInstanceLabel(state);
}

// Not a speed figure: a hash of the output bits of a first and a further
// engine over a spring change, so that a run against another build shows
// whether the output stayed the same (tools/bench/compare-engine-bench.sh).
void engineOutputDigest(benchmark::State& state)
{
    const double fs = static_cast<double>(state.range(0));
    const auto instance = static_cast<Instance>(state.range(1));
    const auto alive = aliveUnless(instance, fs);
    std::uint32_t digest = 2166136261u;
    for (auto _ : state)
    {
        Host host(fs, 256);
        const auto blocks = static_cast<std::int64_t>(2.5 * fs) / host.block;
        for (std::int64_t b = 0; b < blocks; ++b)
        {
            if (b == blocks / 3)
                host.engine.setParameter(ParameterIndex::spring, 4.0f);
            host.refill();
            host.processTimed();
            for (const auto* out : { &host.outA, &host.outB })
                for (const float v : *out)
                {
                    std::uint32_t bits = 0;
                    const float same = v + 0.0f; // -0 and +0 alike
                    std::memcpy(&bits, &same, sizeof bits);
                    digest = (digest ^ bits) * 16777619u;
                }
        }
        state.SetIterationTime(1e-3);
    }
    state.counters["digest"] = static_cast<double>(digest);
    setInstanceLabel(state);
}

void perRateAndInstance(benchmark::internal::Benchmark* b, std::initializer_list<std::int64_t> rates)
{
    for (const std::int64_t fs : rates)
        for (const Instance instance : { Instance::first, Instance::further })
            b->Args({ fs, static_cast<std::int64_t>(instance) });
}

void perRateAndBlock(benchmark::internal::Benchmark* b)
{
    for (const std::int64_t fs : { 44100, 48000 })
        for (const std::int64_t block : { 64, 128, 512 })
            b->Args({ fs, block });
}
void rebuildRatesAndBlocks(benchmark::internal::Benchmark* b)
{
    for (const std::int64_t fs : { 44100, 48000, 96000 })
        for (const std::int64_t block : { 32, 64, 512 })
            b->Args({ fs, block });
}
} // namespace

BENCHMARK(engineSteady)->Apply(perRateAndBlock)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(engineCrossfade)->Apply(perRateAndBlock)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(engineRebuildBlock)
    ->Apply(rebuildRatesAndBlocks)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);
BENCHMARK(engineRebuildBlockByPosition)
    ->Apply(rebuildRatesAndBlocks)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(rebuildParts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(enginePrepare)
    ->Apply(
        [](auto* b) {
            perRateAndInstance(b, { 44100, 48000, 96000 });
        }) -> ArgNames({ "fs", "further" }) -> UseManualTime() -> Unit(benchmark::kMillisecond) -> Iterations(3);
BENCHMARK(engineMemory)
    ->Apply(
        [](auto* b) {
            perRateAndInstance(b, { 48000, 96000 });
        }) -> ArgNames({ "fs", "further" }) -> UseManualTime() -> Iterations(1);

BENCHMARK(engineOutputDigest)
    ->Apply(
        [](auto* b) {
            perRateAndInstance(b, { 48000, 96000 });
        }) -> ArgNames({ "fs", "further" }) -> UseManualTime() -> Iterations(1);

BENCHMARK_MAIN();
