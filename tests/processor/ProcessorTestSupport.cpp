/*
 * Puts a recording engine inside a real processor and drives it as a host would, so tests can
 * compare what was set, what reached the engine and what the host heard. The fixture's constructor
 * gives the engine to the processor, keeps a plain pointer for inspection and registers the host
 * recorder as a listener. Parameter writes then come back through the listener callbacks, and
 * processed blocks through the engine's lists and counters.
 */
#include "ProcessorTestSupport.h"

#include <cmath>

namespace QVA::test
{
namespace
{
// GoogleTest calls SetUp before the first test and TearDown after the last, so JUCE is shut down
// while the program is still running normally and not during static destruction.
class JuceEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { initialiser.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
};

// GoogleTest owns and deletes the environment. The variable exists only so that the registration
// runs during static initialisation, before the tests start.
[[maybe_unused]] auto* const juceEnvironment = ::testing::AddGlobalTestEnvironment(new JuceEnvironment);
} // namespace

void RecordingDsp::prepare(double newSampleRate, std::int32_t newBlockSize, std::int32_t newNumInputChannels,
                           std::int32_t newNumOutputChannels)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;
    numInputChannels = newNumInputChannels;
    numOutputChannels = newNumOutputChannels;
    // The record copies the gathered parameters before the list is emptied, so the next
    // preparation lists only what was set after this one.
    preparations.push_back({ newSampleRate, newBlockSize, newNumInputChannels, newNumOutputChannels, parameters });
    parameters.clear();
}

void RecordingDsp::setParameter(std::int32_t index, float value)
{
    parameters.emplace_back(index, value);
}

template <typename Sample>
void RecordingDsp::negate(int numSamples, const Sample* const* inputs, Sample* const* outputs)
{
    EXPECT_GE(numSamples, 1);
    // Covers the larger channel count: with one input and two outputs, c runs over 0 and 1, so
    // both pointer arrays need two valid channels. prepare() must have set the counts.
    for (int c = 0; c < std::max(numInputChannels, numOutputChannels); ++c)
        for (int i = 0; i < numSamples; ++i)
            outputs[c][i] = -inputs[c][i];
}

void RecordingDsp::process(std::int32_t numSamples, const float* const* inputs, float* const* outputs)
{
    floatBlocks.push_back(numSamples);
    negate(numSamples, inputs, outputs);
}

void RecordingDsp::process(std::int32_t numSamples, const double* const* inputs, double* const* outputs)
{
    doubleBlocks.push_back(numSamples);
    negate(numSamples, inputs, outputs);
}

void RecordingDsp::processBypassed(std::int32_t, const float* const*, float* const*)
{
    ++bypassedBlocks;
}

void RecordingDsp::processBypassed(std::int32_t, const double* const*, double* const*)
{
    ++bypassedBlocks;
}

std::vector<HostRecorder::Event> HostRecorder::valuesOf(int index) const
{
    std::vector<Event> values;
    for (const auto& event : events)
        if (event.kind == Kind::value && event.index == index)
            values.push_back(event);
    return values;
}

ProcessorTest::ProcessorTest() : processor(std::make_unique<TangloProcessor>())
{
    auto recording = std::make_unique<RecordingDsp>(processor.get());
    // Taken before the move; the processor owns the engine afterwards, so this pointer must not be
    // used once the processor is gone.
    engine = recording.get();
    assembleProcessor(*processor, std::move(recording));
    processor->addListener(&host);
}

ProcessorTest::~ProcessorTest()
{
    // The recorder is declared after the processor and so destroyed before it; without this call
    // the processor would briefly keep a dangling listener.
    processor->removeListener(&host);
}

juce::RangedAudioParameter& ProcessorTest::parameter(int index) const
{
    return *processor->valueTreeState.getParameter(processor->parameterIds[index]);
}

void ProcessorTest::hostSets(int index, float normalisedValue)
{
    auto& p = parameter(index);
    p.beginChangeGesture();
    p.setValueNotifyingHost(normalisedValue);
    p.endChangeGesture();
}

void ProcessorTest::hostWrites(int index, float normalisedValue)
{
    host.dropNextValue = true;
    parameter(index).setValueNotifyingHost(normalisedValue);
    // The recorder clears the flag at the first report. Clearing it here too keeps a write that
    // caused no report from swallowing a later one.
    host.dropNextValue = false;
}

void ProcessorTest::processFloatBlock(int numSamples, int numChannels)
{
    juce::AudioBuffer<float> buffer(numChannels, numSamples);
    buffer.clear();
    juce::MidiBuffer midi;
    processor->processBlock(buffer, midi);
}

juce::MemoryBlock ProcessorTest::saveState()
{
    juce::MemoryBlock chunk;
    processor->getStateInformation(chunk);
    return chunk;
}

void ProcessorTest::loadState(const juce::MemoryBlock& chunk)
{
    processor->setStateInformation(chunk.getData(), static_cast<int>(chunk.getSize()));
}

std::vector<float> ProcessorTest::allRawValues() const
{
    std::vector<float> values;
    for (int i = 0; i < processor->numParameters; ++i)
        values.push_back(raw(i));
    return values;
}

void ProcessorTest::expectHoldableValues() const
{
    for (int i = 0; i < ParameterIndex::numProductParameters; ++i)
    {
        // A failed ASSERT leaves only this function, and the calling test goes on; the trace names
        // the parameter at fault.
        SCOPED_TRACE(parameterName(i));
        ASSERT_TRUE(std::isfinite(raw(i)));
        ASSERT_GE(normalised(i), 0.0f);
        ASSERT_LE(normalised(i), 1.0f);
        if (dynamic_cast<juce::AudioParameterChoice*>(&parameter(i)) != nullptr)
        {
            // A choice's raw value is its index as a float: 2.0 passes, while 2.5 rounds to 3.0
            // and fails.
            ASSERT_EQ(raw(i), std::round(raw(i)));
        }
    }
}

juce::String parameterName(int index)
{
    // Ordered by parameter index, from 0 for Power to 16 for Dry Mute; the index must lie in that
    // range.
    static const char* const names[] = { "Power",  "Input A",  "Input B",   "Output A",    "Output B", "Mode",
                                         "Spring", "Bass Cut", "Pre Delay", "Spring Size", "Decay",    "Low",
                                         "Mid",    "High",     "Mix",       "Link",        "Dry Mute" };
    return names[index];
}
} // namespace QVA::test
