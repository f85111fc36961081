#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace QVA
{
// A choice parameter whose value halfway between two choices takes the
// higher one (JUCE's own rounds such halves to the even choice), so the
// host's value, its text, the stored index and the engine's choice all agree.
class ChoiceParameter : public juce::AudioParameterChoice
{
public:
    ChoiceParameter(const juce::String& name, const juce::StringArray& choices, int defaultIndex);

    const juce::NormalisableRange<float>& getNormalisableRange() const override;

private:
    juce::NormalisableRange<float> halfUpRange;
};
} // namespace QVA
