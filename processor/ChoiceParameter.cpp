/*
 * Gives a choice parameter its own range, built once from the number of choices and returned in
 * place of the base class's.
 */
#include "processor/ChoiceParameter.h"

#include <cmath>

namespace QVA
{
namespace
{
// Maps 0..1 linearly onto 0..numChoices - 1 and snaps by adding a half before flooring: with four
// choices, 0.5 becomes 1.5 and snaps to 2. The reverse mapping divides by the last index, so at
// least two choices are needed.
juce::NormalisableRange<float> makeHalfUpRange(int numChoices)
{
    juce::NormalisableRange<float> range { 0.0f, static_cast<float>(numChoices - 1),
                                           [](float, float end, float v) { return juce::jlimit(0.0f, end, v * end); },
                                           [](float, float end, float v) { return juce::jlimit(0.0f, 1.0f, v / end); },
                                           [](float start, float end, float v)
                                           { return std::floor(juce::jlimit(start, end, v) + 0.5f); } };
    range.interval = 1.0f;
    return range;
}
} // namespace

ChoiceParameter::ChoiceParameter(const juce::String& name, const juce::StringArray& choices, int defaultIndex)
    : juce::AudioParameterChoice(juce::ParameterID { name, 1 }, name, choices, defaultIndex,
                                 juce::AudioParameterChoiceAttributes()),
      halfUpRange(makeHalfUpRange(choices.size()))
{
}

const juce::NormalisableRange<float>& ChoiceParameter::getNormalisableRange() const
{
    return halfUpRange;
}
} // namespace QVA
