/*
 * Stresses one processor from three threads, then checks what they leave behind. Preparation and
 * the first state snapshot come before the threads start, and results are read only after all
 * three have been joined, so the checks need no locking. The automation and session loops are
 * finite, while the audio loop runs until the main thread raises a flag.
 */
#include "ProcessorTestSupport.h"

#include <atomic>
#include <memory>
#include <thread>

namespace QVA::test
{
namespace
{
// An engine for the threading test: it only counts, so that it neither
// allocates nor reports anything while the audio thread runs.
class CountingDsp final : public BaseDsp
{
public:
    explicit CountingDsp(BaseProcessor* owner) : BaseDsp(owner) {}
    void prepare(double newSampleRate, std::int32_t newBlockSize, std::int32_t ins, std::int32_t outs) override
    {
        sampleRate = newSampleRate;
        blockSize = newBlockSize;
        numInputChannels = ins;
        numOutputChannels = outs;
    }
    void setParameter(std::int32_t, float value) override { lastValue = value; }
    void process(std::int32_t numSamples, const float* const*, float* const*) override { samples += numSamples; }
    void process(std::int32_t numSamples, const double* const*, double* const*) override { samples += numSamples; }
    void processBypassed(std::int32_t, const float* const*, float* const*) override {}
    void processBypassed(std::int32_t, const double* const*, double* const*) override {}
    double getMeter(std::int32_t) override { return 0.0; }
    double getOutputParameter(std::int32_t) override { return 0.0; }

    float lastValue = 0.0f;
    // Needs no atomic: the test reads it only after the audio thread has been joined.
    long samples = 0;
};

// Host automation, program and state calls and processing on three threads
// at once; run under ThreadSanitizer this shows any unsynchronised sharing.
TEST(ProcessorThreading, AutomationProgramsStateAndProcessingRunSideBySide)
{
    TangloProcessor processor;
    auto counting = std::make_unique<CountingDsp>(&processor);
    auto* engine = counting.get();
    assembleProcessor(processor, std::move(counting));
    processor.prepareToPlay(44100.0, 64);

    juce::MemoryBlock savedState;
    processor.getStateInformation(savedState);

    std::atomic<bool> stop { false };
    auto& inputA = *processor.valueTreeState.getParameter("Input A");
    auto& outputB = *processor.valueTreeState.getParameter("Output B");
    auto& decay = *processor.valueTreeState.getParameter("Decay");

    std::thread audio(
        [&]
        {
            juce::AudioBuffer<float> buffer(2, 64);
            juce::MidiBuffer midi;
            // Blocks run back to back without waiting, which gives the other threads many chances
            // to overlap with processing.
            while (!stop.load())
            {
                buffer.clear();
                processor.processBlock(buffer, midi);
            }
        });

    std::thread automation(
        [&]
        {
            for (int i = 0; i < 20000; ++i)
            {
                // Takes the targets in turn: i = 0 moves Input A, 1 Output B, 2 Decay. As 3 and
                // 100 share no factor, each target gets every step from 0.00 to 0.99.
                auto& target = (i % 3 == 0) ? inputA : (i % 3 == 1) ? outputB : decay;
                target.beginChangeGesture();
                target.setValueNotifyingHost(float(i % 100) / 100.0f);
                target.endChangeGesture();
            }
        });

    std::thread session(
        [&]
        {
            for (int i = 0; i < 300; ++i)
            {
                processor.setCurrentProgram(i % 8);
                juce::MemoryBlock chunk;
                processor.getStateInformation(chunk);
                // Even rounds go back to the state saved at the start, odd rounds reload the chunk
                // just written. Pointer and size must be chosen by the same condition.
                processor.setStateInformation(i % 2 == 0 ? savedState.getData() : chunk.getData(),
                                              static_cast<int>(i % 2 == 0 ? savedState.getSize() : chunk.getSize()));
                // Off when i is 0, 5, 10 and so on, so automation meets the link in both states.
                processor.inputLink->enabled = i % 5 != 0;
            }
        });

    // The finite threads are joined first, so that audio runs beside them to their end. The flag
    // must be set before joining audio, or that join would never return.
    automation.join();
    session.join();
    stop = true;
    audio.join();

    // Guards against an empty pass in which no block reached the engine.
    EXPECT_GT(engine->samples, 0);
    for (int i = 0; i < processor.numParameters; ++i)
    {
        // The final values depend on how the threads interleaved, so only their normalised range
        // can be checked.
        const float value = processor.valueTreeState.getParameter(processor.parameterIds[i])->getValue();
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
    }
}
} // namespace
} // namespace QVA::test
