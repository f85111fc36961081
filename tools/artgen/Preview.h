#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>

namespace artgen
{
using ImageSet = std::map<juce::String, juce::Image>;

// Contact sheets for people to look at: the window as the editor assembles
// it from the images (at logical size, controls at their defaults), with the
// power on and off, and a row of frames of each strip.
void writePreviews(const ImageSet& images, const juce::File& directory);
} // namespace artgen
