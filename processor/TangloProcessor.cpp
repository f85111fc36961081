#include "processor/TangloProcessor.h"

#include "editor/TangloEditor.h"
#include "engine/BaseDsp.h"
#include "engine/ParameterIndex.h"
#include "processor/ChoiceLists.h"
#include "processor/ParameterLink.h"
#include "processor/ParameterText.h"

namespace QVA
{
TangloProcessor::TangloProcessor() = default;

// The links go first, in the order they were made, then the engine, and only
// then the value-tree state and the parameters with the base processor.
TangloProcessor::~TangloProcessor()
{
    valueTreeState.removeParameterListener(parameterIds[ParameterIndex::link], this);
    inputLink.reset();
    outputLink.reset();
    dsp.reset();
}

juce::AudioProcessorEditor* TangloProcessor::createEditor()
{
    return new TangloEditor(*this);
}

// Mono or stereo in, and out to as many channels or to stereo: only the
// channel counts of the main buses matter, not the kind of channel set.
bool TangloProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();
    const auto output = layouts.getMainOutputChannelSet();

    // Without this check a mono input with a disabled output would pass the test below, as its
    // size of 0 is less than 3.
    if (input == juce::AudioChannelSet::disabled() || output == juce::AudioChannelSet::disabled())
        return false;
    if (input.size() == 1)
        return output.size() < 3;
    return input.size() == 2 && output.size() == 2;
}

void TangloProcessor::createParameters()
{
    createChoiceParameter(ParameterIndex::power, "Power", offOnChoices(), 1);
    createFloatParameter(ParameterIndex::inputA, "Input A", 0.0f, 100.0f, 0.5f, {}, 2, true);
    createFloatParameter(ParameterIndex::inputB, "Input B", 0.0f, 100.0f, 0.5f, {}, 2, true);
    createFloatParameter(ParameterIndex::outputA, "Output A", 0.0f, 100.0f, 0.5f, {}, 2, true);
    createFloatParameter(ParameterIndex::outputB, "Output B", 0.0f, 100.0f, 0.5f, {}, 2, true);
    createChoiceParameter(ParameterIndex::mode, "Mode", modeChoices(), 1);
    createChoiceParameter(ParameterIndex::spring, "Spring", springChoices(), 0);
    createCustomFloatParameter(ParameterIndex::bassCut, "Bass Cut", 0.1f, bassCutValueToText, bassCutTextToValue);
    createCustomFloatParameter(ParameterIndex::preDelay, "Pre Delay", 0.0f, preDelayValueToText, preDelayTextToValue);
    createChoiceParameter(ParameterIndex::springSize, "Spring Size", springSizeChoices(), 3);
    createFloatParameter(ParameterIndex::decay, "Decay", 0.0f, 100.0f, 1.0f, {}, 2, false);
    createCustomFloatParameter(ParameterIndex::low, "Low", 0.5f, eqGainValueToText, eqGainTextToValue);
    createCustomFloatParameter(ParameterIndex::mid, "Mid", 0.5f, eqGainValueToText, eqGainTextToValue);
    createCustomFloatParameter(ParameterIndex::high, "High", 0.5f, eqGainValueToText, eqGainTextToValue);
    createFloatParameter(ParameterIndex::mix, "Mix", 0.0f, 100.0f, 0.5f, " %", 2, false);
    createChoiceParameter(ParameterIndex::link, "Link", offOnChoices(), 1);
    createChoiceParameter(ParameterIndex::dryMute, "Dry Mute", offOnChoices(), 0);

    inputLink = linkParameters(ParameterIndex::inputA, ParameterIndex::inputB);
    inputLink->enabled.store(true, std::memory_order_relaxed);
    outputLink = linkParameters(ParameterIndex::outputA, ParameterIndex::outputB);
    outputLink->enabled.store(true, std::memory_order_relaxed);
    valueTreeState.addParameterListener(parameterIds[ParameterIndex::link], this);
}

// Runs on whichever thread changed Link (host automation, a restored state,
// the editor). It only switches the links; their values stay where they are.
void TangloProcessor::parameterChanged(const juce::String&, float newValue)
{
    const bool on = newValue > 0.5f;
    inputLink->enabled.store(on, std::memory_order_relaxed);
    outputLink->enabled.store(on, std::memory_order_relaxed);
}
} // namespace QVA
