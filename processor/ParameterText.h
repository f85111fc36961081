#pragma once

#include <juce_core/juce_core.h>

namespace QVA
{
// Value texts of the float parameters: the displayed quantity rounded half
// away from zero at a fixed number of decimals, cut (not rounded) to at most
// five characters, then the unit. Text readers take the leading number of a
// text, so a unit behind it does not matter; a text that reads as not a
// number gives the reader's result for 0.
juce::String formatValueText(double displayedValue, int decimals, const juce::String& unit);

juce::String scaledValueToText(float value, float displayMinimum, float displayMaximum, int decimals,
                               const juce::String& label);
float scaledTextToValue(const juce::String& text, float displayMinimum, float displayMaximum);

juce::String eqGainValueToText(float value, int maximumLength);
float eqGainTextToValue(const juce::String& text);

juce::String preDelayValueToText(float value, int maximumLength);
float preDelayTextToValue(const juce::String& text);

juce::String bassCutValueToText(float value, int maximumLength);
float bassCutTextToValue(const juce::String& text);
} // namespace QVA
