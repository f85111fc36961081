#pragma once

#include <juce_graphics/juce_graphics.h>

namespace QVA
{
// Draws one frame of a filmstrip, the source area of the image, into the
// widget's own bounds (0, 0, width, height). A null image draws nothing.
void drawStripFrame(juce::Graphics& g, const juce::Image& strip, juce::Rectangle<int> source, int width, int height);
} // namespace QVA
