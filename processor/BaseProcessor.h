#pragma once

#include "processor/JuceParameterAdapter.h"
#include "processor/Preset.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <memory>

class ParameterLink;

namespace QVA
{
class BaseDsp;

// The host-facing processor of the framework. It keeps the parameters in
// tables by index, the program table and the engine, and once per block hands
// the engine every parameter value that moved since it was last sent, then the
// host's buffer to process in place.
class BaseProcessor : public juce::AudioProcessor
{
public:
    static constexpr int maxParameters = 64;
    static constexpr int maxOutputParameters = 64;
    static constexpr int maxPresets = 32;

    BaseProcessor();
    ~BaseProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay(double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;

    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlock(juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed(juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;

    bool supportsDoublePrecisionProcessing() const override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;

    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    // Product hooks, called by the plug-in factory after construction.
    virtual void createParameters() = 0;
    virtual void parameterPushed(int index, float value);
    virtual void createFactoryPresets();
    virtual void setParameterNotifyingHost(int index, float normalisedValue);

    void pushParametersToDsp();

    // Parameter factories: each creates one parameter, adds it to the
    // value-tree state and records it at the next index.
    void createFloatParameter(int index, const juce::String& name, float displayMinimum, float displayMaximum,
                              float defaultValue, const juce::String& label, int decimals, bool meta);
    void createCustomFloatParameter(int index, const juce::String& name, float defaultValue,
                                    ValueToTextFunction valueToText, TextToValueFunction textToValue);
    void createChoiceParameter(int index, const juce::String& name, const juce::StringArray& choices, int defaultIndex);

    // Returns a new, disabled link between two existing parameters.
    std::unique_ptr<ParameterLink> linkParameters(int indexA, int indexB);

    std::atomic<bool> ignoreNextProgramChange { true };
    std::atomic<bool> forceParameterPush { false };
    juce::String outputParameterIds[maxOutputParameters];
    std::int32_t numOutputParameters = 0;
    std::atomic<float>* rawParameterValues[maxParameters] = {};
    float lastSentValues[maxParameters] = {};
    std::int32_t numParameters = 0;
    Preset presets[maxPresets];
    std::int32_t numPresets = 0;
    std::int32_t currentPreset = 0;
    std::unique_ptr<BaseDsp> dsp;
    juce::AudioProcessorValueTreeState valueTreeState;
    juce::String parameterIds[maxParameters];
    std::atomic<double> currentSampleRate { 0.0 };
    std::atomic<std::int32_t> currentBlockSize { 0 };
    std::atomic<std::int32_t> currentNumInputs { 0 };
    std::atomic<std::int32_t> currentNumOutputs { 0 };

private:
    void addFloatParameter(int index, const juce::String& name, float defaultValue,
                           const juce::AudioParameterFloatAttributes& attributes);
    void recordParameter(int index, const juce::String& name, float defaultRawValue);

    bool engineCanProcess() const;
    template <typename Sample>
    void processOnEngine(juce::AudioBuffer<Sample>& buffer);
    template <typename Sample>
    void passThrough(juce::AudioBuffer<Sample>& buffer);

    // Around writing a stored set of values (a program, a saved state): the
    // links keep every partner still, so the set comes back as stored, and
    // afterwards start from the new values.
    void holdLinks();
    void releaseLinks();

    // The links made by linkParameters, owned by the product.
    juce::Array<ParameterLink*> links;
};

// Assembles a product processor the way the plug-in factory does: engine,
// parameters and links, the state tree "OK", the factory presets. The
// processor owns the engine from here on.
void assembleProcessor(BaseProcessor& processor, std::unique_ptr<BaseDsp> engine);
} // namespace QVA
