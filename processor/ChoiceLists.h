#pragma once

#include <juce_core/juce_core.h>

namespace QVA
{
// The choice lists of the product's choice parameters, built once on first
// use (thread-safe) and shared by every instance.
const juce::StringArray& offOnChoices();
const juce::StringArray& modeChoices();
const juce::StringArray& springChoices();
const juce::StringArray& springSizeChoices();
} // namespace QVA
