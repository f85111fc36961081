#pragma once

#include <juce_core/juce_core.h>

// The maker's addresses and the manual. Everything here hands an address or
// a file to the system and returns at once; failures are ignored.
namespace QVA
{
juce::String webSiteAddress();
juce::String updatePageAddress();
juce::String webManualAddress();

// The manual inside the maker's folder below the given program-files folder.
juce::File localManual(const juce::File& programFiles);

// Opens the maker's web site in the default browser (the banner's action).
void openWebsite();

// Opens the local manual below programFiles when something is there, else the web manual.
void openManualFrom(const juce::File& programFiles);
} // namespace QVA
