#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artgen
{
// Writes image as a PNG file, replacing any file of that name. Returns false
// when the file cannot be written.
bool writePng(const juce::Image& image, const juce::File& file);
} // namespace artgen
