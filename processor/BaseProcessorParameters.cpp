/*
 * Creates the value-tree parameters and enters them in the processor's tables by index. The
 * factories differ in the parameter object they build; each ends in recordParameter, which fills
 * the slots that pushParametersToDsp reads. linkParameters takes its ids from the same tables, so
 * both parameters must be created before they are linked.
 */
#include "processor/BaseProcessor.h"

#include "processor/ParameterLink.h"
#include "processor/ParameterText.h"

namespace QVA
{
// The name must already be in the value tree, as the raw value is looked up by it. numParameters
// only counts calls while the push walks 0 to numParameters - 1, so indices must have no gaps or
// repeats and stay below maxParameters.
void BaseProcessor::recordParameter(int index, const juce::String& name, float defaultRawValue)
{
    rawParameterValues[index] = valueTreeState.getRawParameterValue(name);
    // Held in raw units, as the push compares them: a choice stores its index, not a 0..1 value.
    lastSentValues[index] = defaultRawValue;
    parameterIds[index] = name;
    ++numParameters;
}

void BaseProcessor::addFloatParameter(int index, const juce::String& name, float defaultValue,
                                      const juce::AudioParameterFloatAttributes& attributes)
{
    valueTreeState.createAndAddParameter(makeUnitFloatParameter(name, defaultValue, attributes));
    recordParameter(index, name, defaultValue);
}

// defaultValue is normalised; the display limits shape only the text, so 0.5 on a 0..10 display
// reads as 5.
void BaseProcessor::createFloatParameter(int index, const juce::String& name, float displayMinimum,
                                         float displayMaximum, float defaultValue, const juce::String& label,
                                         int decimals, bool meta)
{
    auto attributes = juce::AudioParameterFloatAttributes()
                          .withStringFromValueFunction(
                              [=](float value, int)
                              { return scaledValueToText(value, displayMinimum, displayMaximum, decimals, label); })
                          .withValueFromStringFunction(
                              [=](const juce::String& text)
                              { return scaledTextToValue(text, displayMinimum, displayMaximum); })
                          .withMeta(meta);
    addFloatParameter(index, name, defaultValue, attributes);
}

void BaseProcessor::createCustomFloatParameter(int index, const juce::String& name, float defaultValue,
                                               ValueToTextFunction valueToText, TextToValueFunction textToValue)
{
    auto attributes = juce::AudioParameterFloatAttributes()
                          .withStringFromValueFunction(std::move(valueToText))
                          .withValueFromStringFunction(std::move(textToValue))
                          .withMeta(false);
    addFloatParameter(index, name, defaultValue, attributes);
}

void BaseProcessor::createChoiceParameter(int index, const juce::String& name, const juce::StringArray& choices,
                                          int defaultIndex)
{
    valueTreeState.createAndAddParameter(makeChoiceParameter(name, choices, defaultIndex));
    recordParameter(index, name, static_cast<float>(defaultIndex));
}

std::unique_ptr<ParameterLink> BaseProcessor::linkParameters(int indexA, int indexB)
{
    auto parameterLink = std::make_unique<ParameterLink>(valueTreeState, parameterIds[indexA], parameterIds[indexB]);
    valueTreeState.addParameterListener(parameterLink->idA, parameterLink.get());
    valueTreeState.addParameterListener(parameterLink->idB, parameterLink.get());
    // Moves are measured from these values. Left at the constructor's zero, a first move from 0.5
    // to 0.6 would shift the partner by 0.6 instead of 0.1.
    parameterLink->lastValues[0].store(valueTreeState.getParameter(parameterLink->idA)->getValue());
    parameterLink->lastValues[1].store(valueTreeState.getParameter(parameterLink->idB)->getValue());
    parameterLink->mode = 1;
    links.add(parameterLink.get());
    return parameterLink;
}
} // namespace QVA
