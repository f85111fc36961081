#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The few calls whose form differs between JUCE 7 and JUCE 8. Each helper
// gives the JUCE 8 result; this is the one file to change when moving on.
namespace QVA::JuceCompat
{
// A font on the typeface at JUCE's default height of 14.
juce::Font fontFor(const juce::Typeface::Ptr& typeface);

// The bounds of the glyphs of one line of text, whitespace included.
juce::Rectangle<float> stringBounds(const juce::Font& font, const juce::String& text);

// Writes the object as multi-line JSON at indent level 0 with at most 0
// decimal places, using the stream's line end.
void writeJsonMultiLine(juce::DynamicObject& object, juce::OutputStream& stream);

// Options for a box with a single button; an empty button text gives "OK".
juce::MessageBoxOptions makeOptionsOk(juce::MessageBoxIconType icon, const juce::String& title,
                                      const juce::String& message, const juce::String& buttonText,
                                      juce::Component* associatedComponent);
} // namespace QVA::JuceCompat
