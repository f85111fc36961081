#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace artgen
{
// Paints numFrames frames of one size and stacks them top to bottom, frame 0
// at the top. Frames are painted on several threads at once; paintFrame gets
// a cleared, transparent frame image of its own and must not touch shared
// mutable state (text outlines are made beforehand: the font engine is not
// safe to use from several threads).
juce::Image renderStrip(int frameWidth, int frameHeight, int numFrames,
                        const std::function<void(juce::Image& frame, int index)>& paintFrame);

// Stacks already painted images of equal size top to bottom.
juce::Image stackFrames(const juce::Array<juce::Image>& frames);
} // namespace artgen
