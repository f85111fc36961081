#pragma once

#include "processor/ChoiceParameter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace QVA
{
// The one place where JUCE parameter objects are constructed, so that a change
// of their constructors between JUCE versions is made here only (and in
// ChoiceParameter, which passes its arguments on to JUCE's).
using ValueToTextFunction = std::function<juce::String(float value, int maximumLength)>;
using TextToValueFunction = std::function<float(const juce::String& text)>;

inline std::unique_ptr<juce::AudioParameterFloat> makeUnitFloatParameter(
    const juce::String& name, float defaultValue, const juce::AudioParameterFloatAttributes& attributes)
{
    return std::make_unique<juce::AudioParameterFloat>(juce::ParameterID { name, 1 }, name,
                                                       juce::NormalisableRange<float>(0.0f, 1.0f, 0.0f, 1.0f),
                                                       defaultValue, attributes);
}

inline std::unique_ptr<juce::AudioParameterChoice> makeChoiceParameter(const juce::String& name,
                                                                       const juce::StringArray& choices,
                                                                       int defaultIndex)
{
    return std::make_unique<ChoiceParameter>(name, choices, defaultIndex);
}
} // namespace QVA
