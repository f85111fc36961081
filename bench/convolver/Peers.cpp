/*
 * Adapts three convolution engines to one interface, so that the same IR and the same blocks can
 * be run through each and their cost and output compared. Callers get an adapter from a factory,
 * call prepare once to load the IR, then call process block after block. Setup cost such as
 * planning, thread start and asynchronous loading stays inside prepare. The adapters take
 * different parts of the block, head and tail sizes, since each engine partitions the IR in its
 * own way.
 */
#include "Peers.h"

#include "engine/convolver/TwoStageFFTConvolver.h"

#include <juce_dsp/juce_dsp.h>
#include <zita-convolver.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sched.h>
#include <thread>

namespace
{
class OurConvolver final : public BenchConvolver
{
public:
    const char* name() const override { return "ours"; }

    void prepare(const std::vector<float>& ir, std::size_t, std::size_t head, std::size_t tail) override
    {
        // The engine's pattern: reserve with a silent IR, then replace.
        silent.assign(ir.size(), 0.0f);
        convolver.init(head, tail, silent.data(), silent.size());
        // The length equals the one given to init, so the new IR fits the partitions already laid
        // out.
        convolver.replaceImpulseResponse(ir.data(), silent.data(), ir.size());
    }

    void process(const float* input, float* output, std::size_t count) override
    {
        convolver.process(input, output, count);
    }

private:
    std::vector<float> silent;
    fftconvolver::TwoStageFFTConvolver convolver;
};

class ZitaConvolver final : public BenchConvolver
{
public:
    // Worker threads may still be busy after the stop request, so the loop polls until they have
    // ended; only then may cleanup free the buffers they use.
    ~ZitaConvolver() override
    {
        if (started)
        {
            convolver.stop_process();
            while (!convolver.check_stop())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        convolver.cleanup();
    }

    const char* name() const override { return "zita-convolver"; }
    // A CPU clock of the calling thread misses this work; only the process-wide clock counts it.
    bool usesWorkerThreads() const override { return true; }

    void prepare(const std::vector<float>& ir, std::size_t block, std::size_t, std::size_t) override
    {
        // Minimum partition = block size: no latency.
        const auto partition = static_cast<unsigned>(std::max<std::size_t>(block, Convproc::MINPART));
        // Has to precede configure, which makes the FFTW plans with these options.
        convolver.set_options(Convproc::OPT_FFTW_MEASURE);
        if (convolver.configure(1, 1, static_cast<unsigned>(ir.size()), static_cast<unsigned>(block), partition,
                                Convproc::MAXPART, 0.0f)
            != 0)
            std::fprintf(stderr, "zita-convolver: configure failed\n");
        std::vector<float> copy = ir;
        // Transforms the samples into its own partitions during the call, so the local copy may go
        // out of scope afterwards.
        convolver.impdata_create(0, 0, 1, copy.data(), 0, static_cast<int>(copy.size()));
        if (convolver.start_process(0, SCHED_OTHER) != 0)
            std::fprintf(stderr, "zita-convolver: start_process failed\n");
        started = true;
        // Let the worker threads start before anything is timed.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }

    void process(const float* input, float* output, std::size_t count) override
    {
        // Fed whole quanta only, as a host of this block size does.
        std::copy(input, input + count, convolver.inpdata(0));
        // With true the call waits for worker results that are due instead of going on without
        // them, so the output does not depend on thread timing.
        convolver.process(true);
        std::copy(convolver.outdata(0), convolver.outdata(0) + count, output);
    }

private:
    Convproc convolver;
    bool started = false;
};

class JuceConvolution final : public BenchConvolver
{
public:
    const char* name() const override { return "juce::dsp::Convolution"; }

    void prepare(const std::vector<float>& ir, std::size_t block, std::size_t, std::size_t tail) override
    {
        // Non-uniform, zero latency: a head of `tail` samples in partitions of
        // the block size, the rest in partitions of `tail`: the same shape as ours.
        convolution = std::make_unique<juce::dsp::Convolution>(
            juce::dsp::Convolution::NonUniform { static_cast<int>(tail) });
        convolution->prepare({ 48000.0, static_cast<juce::uint32>(block), 1 });
        juce::AudioBuffer<float> buffer(1, static_cast<int>(ir.size()));
        std::copy(ir.begin(), ir.end(), buffer.getWritePointer(0));
        // Equal rates here and in prepare avoid resampling, and without trimming the length stays
        // ir.size(), which the loop below waits for. Without normalising, the gain stays
        // comparable with the other engines.
        convolution->loadImpulseResponse(std::move(buffer), 48000.0, juce::dsp::Convolution::Stereo::no,
                                         juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::no);
        // The IR is installed asynchronously and picked up by process().
        std::vector<float> silence(block, 0.0f);
        // Gives up after 2000 attempts of at least 5 ms, about 10 seconds.
        for (int attempt = 0; attempt < 2000 && convolution->getCurrentIRSize() != static_cast<int>(ir.size());
             ++attempt)
        {
            process(silence.data(), silence.data(), block);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Clears what the waiting loop left in the engine's state, so measurement starts afresh.
        convolution->reset();
    }

    void process(const float* input, float* output, std::size_t count) override
    {
        // JUCE works in place here, so the input is copied first and stays unchanged.
        std::copy(input, input + count, output);
        float* channels[] = { output };
        juce::dsp::AudioBlock<float> audio(channels, 1, count);
        convolution->process(juce::dsp::ProcessContextReplacing<float>(audio));
    }

private:
    // Built in prepare because the head size is a constructor argument; process dereferences it
    // and so needs prepare first.
    std::unique_ptr<juce::dsp::Convolution> convolution;
};
} // namespace

std::unique_ptr<BenchConvolver> makeOurConvolver()
{
    return std::make_unique<OurConvolver>();
}

std::unique_ptr<BenchConvolver> makeZitaConvolver()
{
    return std::make_unique<ZitaConvolver>();
}

std::unique_ptr<BenchConvolver> makeJuceConvolution()
{
    return std::make_unique<JuceConvolution>();
}
