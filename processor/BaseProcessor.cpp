#include "processor/BaseProcessor.h"

#include "engine/BaseDsp.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace QVA
{
namespace
{
// The threshold below which a parameter's move is not worth an engine call.
constexpr float pushThreshold = 1.0e-4f;
} // namespace

BaseProcessor::BaseProcessor()
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      valueTreeState(*this, nullptr)
{
}

BaseProcessor::~BaseProcessor() = default;

const juce::String BaseProcessor::getName() const
{
    return JucePlugin_Name;
}

void BaseProcessor::prepareToPlay(double sampleRate, int samplesPerBlock)
{
    const int numInputs = getTotalNumInputChannels();
    const int numOutputs = getTotalNumOutputChannels();

    // The engine prepares with the values it holds, so it is handed them
    // first: all of them before the first preparation, what moved since the
    // last block before a later one. It keeps them through a preparation
    // that rebuilds it, so nothing has to be sent again afterwards.
    if (currentSampleRate.load() == 0.0)
    {
        ignoreNextProgramChange.store(true, std::memory_order_relaxed);
        forceParameterPush.store(true, std::memory_order_relaxed);
    }
    pushParametersToDsp();

    currentSampleRate.store(sampleRate);
    currentBlockSize.store(samplesPerBlock);
    currentNumInputs.store(numInputs);
    currentNumOutputs.store(numOutputs);

    dsp->prepare(sampleRate, samplesPerBlock, numInputs, numOutputs);

    if (dsp->latencySamples != getLatencySamples())
        setLatencySamples(dsp->latencySamples);
}

void BaseProcessor::releaseResources()
{
}

void BaseProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    ignoreNextProgramChange.store(false, std::memory_order_relaxed);
    if (engineCanProcess())
        pushParametersToDsp();
    processOnEngine(buffer);
}

void BaseProcessor::processBlock(juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    ignoreNextProgramChange.store(false, std::memory_order_relaxed);
    if (engineCanProcess())
        pushParametersToDsp();
    processOnEngine(buffer);
}

// Blocks hand values only to an engine prepared with a usable rate and block
// size; what changes meanwhile is handed over before the next preparation.
bool BaseProcessor::engineCanProcess() const
{
    const double sampleRate = currentSampleRate.load();
    return currentBlockSize.load() > 0 && std::isfinite(sampleRate) && sampleRate > 0.0;
}

// The engine takes the host block whole, in place, with the channels it was
// prepared for; a block longer than the prepared size is the engine's to
// split. An empty host block is skipped, and a block the last preparation
// cannot serve (no usable block size or rate, too few channels) passes
// through untouched.
template <typename Sample>
void BaseProcessor::processOnEngine(juce::AudioBuffer<Sample>& buffer)
{
    const int numSamples = buffer.getNumSamples();

    if (numSamples <= 0)
        return;

    if (!engineCanProcess() || buffer.getNumChannels() < std::max(currentNumInputs.load(), currentNumOutputs.load()))
    {
        passThrough(buffer);
        return;
    }

    Sample* const* channels = buffer.getArrayOfWritePointers();
    dsp->process(numSamples, channels, channels);
}

// What a bypassed block does without latency: the input stays, output
// channels beyond the main input are cleared.
template <typename Sample>
void BaseProcessor::passThrough(juce::AudioBuffer<Sample>& buffer)
{
    const int numChannels = buffer.getNumChannels();
    for (int c = getMainBusNumInputChannels(); c < getTotalNumOutputChannels() && c < numChannels; ++c)
        buffer.clear(c, 0, buffer.getNumSamples());
}

void BaseProcessor::processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (getLatencySamples() != 0)
    {
        float* const* channels = buffer.getArrayOfWritePointers();
        dsp->processBypassed(buffer.getNumSamples(), channels, channels);
        return;
    }
    passThrough(buffer);
}

void BaseProcessor::processBlockBypassed(juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    if (getLatencySamples() != 0)
    {
        double* const* channels = buffer.getArrayOfWritePointers();
        dsp->processBypassed(buffer.getNumSamples(), channels, channels);
        return;
    }
    passThrough(buffer);
}

void BaseProcessor::pushParametersToDsp()
{
    const bool force = forceParameterPush.load(std::memory_order_relaxed);

    for (int i = 0; i < numParameters; ++i)
    {
        const float v = rawParameterValues[i]->load();
        if (force || std::abs(lastSentValues[i] - v) >= pushThreshold)
        {
            lastSentValues[i] = v;
            dsp->setParameter(i, v);
            parameterPushed(i, v);
        }
    }

    forceParameterPush.store(false, std::memory_order_relaxed);

    for (int j = 0; j < numOutputParameters; ++j)
    {
        const auto value = static_cast<float>(dsp->getOutputParameter(j));
        auto* parameter = valueTreeState.getParameter(outputParameterIds[j]);
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost(value);
        parameter->endChangeGesture();
    }
}

void BaseProcessor::parameterPushed(int, float)
{
}

void BaseProcessor::createFactoryPresets()
{
}

void BaseProcessor::setParameterNotifyingHost(int index, float normalisedValue)
{
    auto* parameter = valueTreeState.getParameter(parameterIds[index]);
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost(normalisedValue);
    parameter->endChangeGesture();
}

bool BaseProcessor::supportsDoublePrecisionProcessing() const
{
    return true;
}

double BaseProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

bool BaseProcessor::acceptsMidi() const
{
    return false;
}

bool BaseProcessor::producesMidi() const
{
    return false;
}

juce::AudioProcessorEditor* BaseProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor(*this);
}

bool BaseProcessor::hasEditor() const
{
    return true;
}

bool BaseProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();
    const auto output = layouts.getMainOutputChannelSet();

    if (input == juce::AudioChannelSet::disabled() || output == juce::AudioChannelSet::disabled())
        return false;
    if (input.size() > 2 || output.size() > 2)
        return false;
    return input == output;
}

void assembleProcessor(BaseProcessor& processor, std::unique_ptr<BaseDsp> engine)
{
    processor.dsp = std::move(engine);
    processor.createParameters();
    processor.valueTreeState.state = juce::ValueTree(juce::Identifier("OK"));
    processor.createFactoryPresets();
}
} // namespace QVA
