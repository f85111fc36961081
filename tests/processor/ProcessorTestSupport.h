#pragma once

#include "engine/BaseDsp.h"
#include "engine/ParameterIndex.h"
#include "processor/ParameterLink.h"
#include "processor/TangloProcessor.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// The plug-in factory, as the wrapper declares it.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace QVA::test
{
// An engine that records what the processor hands it. process() negates every
// sample of the channels it was prepared for, so a test sees which samples
// went through the engine, and how often.
class RecordingDsp final : public BaseDsp
{
public:
    struct Preparation
    {
        double sampleRate;
        int blockSize;
        int numInputs;
        int numOutputs;
        // What the engine was handed since the last block or preparation:
        // the values it prepares with.
        std::vector<std::pair<int, float>> parametersBefore;
    };

    explicit RecordingDsp(BaseProcessor* owner) : BaseDsp(owner) {}

    void prepare(double newSampleRate, std::int32_t newBlockSize, std::int32_t newNumInputChannels,
                 std::int32_t newNumOutputChannels) override;
    void setParameter(std::int32_t index, float value) override;
    void process(std::int32_t numSamples, const float* const* inputs, float* const* outputs) override;
    void process(std::int32_t numSamples, const double* const* inputs, double* const* outputs) override;
    void processBypassed(std::int32_t numSamples, const float* const* inputs, float* const* outputs) override;
    void processBypassed(std::int32_t numSamples, const double* const* inputs, double* const* outputs) override;
    double getMeter(std::int32_t) override { return 0.0; }
    double getOutputParameter(std::int32_t) override { return 0.0; }

    std::vector<Preparation> preparations;
    std::vector<std::pair<int, float>> parameters;
    std::vector<int> floatBlocks;
    std::vector<int> doubleBlocks;
    int bypassedBlocks = 0;

private:
    template <typename Sample>
    void negate(int numSamples, const Sample* const* inputs, Sample* const* outputs);
};

// What the host hears from the processor: value changes and gestures by index.
class HostRecorder final : public juce::AudioProcessorListener
{
public:
    enum class Kind
    {
        value,
        gestureBegin,
        gestureEnd
    };

    struct Event
    {
        Kind kind;
        int index;
        float value;
    };

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
    {
        if (dropNextValue)
        {
            dropNextValue = false;
            return;
        }
        events.push_back({ Kind::value, index, value });
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override
    {
        events.push_back({ Kind::gestureBegin, index, 0.0f });
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        events.push_back({ Kind::gestureEnd, index, 0.0f });
    }

    std::vector<Event> valuesOf(int index) const;

    std::vector<Event> events;
    // Set by a host's write, as JUCE's VST 2 wrapper does: the next value
    // report is taken as the echo of that write and not heard.
    bool dropNextValue = false;
};

// A product processor assembled as the plug-in factory does, around a
// recording engine; JUCE is initialised once for the whole test program.
class ProcessorTest : public ::testing::Test
{
protected:
    ProcessorTest();
    ~ProcessorTest() override;

    juce::RangedAudioParameter& parameter(int index) const;
    float normalised(int index) const { return parameter(index).getValue(); }
    float raw(int index) const { return processor->rawParameterValues[index]->load(); }

    // A change as a host's automation makes it: inside a gesture.
    void hostSets(int index, float normalisedValue);
    // A VST 2 host's write as it arrives through JUCE's wrapper: outside any
    // gesture, and the first value report made during it is not heard.
    void hostWrites(int index, float normalisedValue);
    void processFloatBlock(int numSamples, int numChannels = 2);
    juce::MemoryBlock saveState();
    void loadState(const juce::MemoryBlock& chunk);
    std::vector<float> allRawValues() const;
    // Every parameter at a value the processor can hold: finite, normalised
    // within 0..1, and a choice parameter on one of its choices.
    void expectHoldableValues() const;

    std::unique_ptr<TangloProcessor> processor;
    RecordingDsp* engine = nullptr;
    HostRecorder host;
};

juce::String parameterName(int index);
} // namespace QVA::test
