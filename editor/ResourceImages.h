#pragma once

#include <juce_graphics/juce_graphics.h>

namespace QVA
{
// Decodes an embedded picture through JUCE's image cache, so every instance
// shares one decoded copy. A name the set does not hold gives a null image.
juce::Image productImage(const char* name);
juce::Image frameworkImage(const char* name);
} // namespace QVA
