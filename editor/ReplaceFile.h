#pragma once

#include <juce_core/juce_core.h>

namespace QVA
{
// Gives the file exactly these bytes, or leaves it as it was: the bytes go to
// a temporary file beside it, which replaces the file only once it is
// complete. Returns whether the file now holds the bytes.
bool replaceFileContent(const juce::File& file, const juce::MemoryBlock& bytes);
} // namespace QVA
