#include "processor/TangloProcessor.h"

#include "editor/TangloEditor.h"
#include "engine/BaseDsp.h"
#include "processor/ChoiceLists.h"
#include "processor/ParameterIndex.h"
#include "processor/ParameterLink.h"
#include "processor/ParameterText.h"

namespace QVA
{
TangloProcessor::TangloProcessor() = default;

// The links go first, in the order they were made, then the engine, and only
// then the value-tree state and the parameters with the base processor.
TangloProcessor::~TangloProcessor()
{
    valueTreeState.removeParameterListener(parameterIds[link], this);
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

    if (input == juce::AudioChannelSet::disabled() || output == juce::AudioChannelSet::disabled())
        return false;
    if (input.size() == 1)
        return output.size() < 3;
    return input.size() == 2 && output.size() == 2;
}

void TangloProcessor::createParameters()
{
    createChoiceParameter(power, "Power", offOnChoices(), 1);
    createFloatParameter(inputA, "Input A", 0.0f, 100.0f, 0.5f, {}, 2, true);
    createFloatParameter(inputB, "Input B", 0.0f, 100.0f, 0.5f, {}, 2, true);
    createFloatParameter(outputA, "Output A", 0.0f, 100.0f, 0.5f, {}, 2, true);
    createFloatParameter(outputB, "Output B", 0.0f, 100.0f, 0.5f, {}, 2, true);
    createChoiceParameter(mode, "Mode", modeChoices(), 1);
    createChoiceParameter(spring, "Spring", springChoices(), 0);
    createCustomFloatParameter(bassCut, "Bass Cut", 0.1f, bassCutValueToText, bassCutTextToValue);
    createCustomFloatParameter(preDelay, "Pre Delay", 0.0f, preDelayValueToText, preDelayTextToValue);
    createChoiceParameter(springSize, "Spring Size", springSizeChoices(), 3);
    createFloatParameter(decay, "Decay", 0.0f, 100.0f, 1.0f, {}, 2, false);
    createCustomFloatParameter(low, "Low", 0.5f, eqGainValueToText, eqGainTextToValue);
    createCustomFloatParameter(mid, "Mid", 0.5f, eqGainValueToText, eqGainTextToValue);
    createCustomFloatParameter(high, "High", 0.5f, eqGainValueToText, eqGainTextToValue);
    createFloatParameter(mix, "Mix", 0.0f, 100.0f, 0.5f, " %", 2, false);
    createChoiceParameter(link, "Link", offOnChoices(), 1);
    createChoiceParameter(dryMute, "Dry Mute", offOnChoices(), 0);

    inputLink = linkParameters(inputA, inputB);
    inputLink->enabled.store(true, std::memory_order_relaxed);
    outputLink = linkParameters(outputA, outputB);
    outputLink->enabled.store(true, std::memory_order_relaxed);
    valueTreeState.addParameterListener(parameterIds[link], this);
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
