#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artgen
{
// Text set in the one typeface the build fetches, so the pictures do not
// depend on the fonts installed on the build machine. Positions are the
// visual centre of the capitals, which is what a panel legend is aligned by.
class Lettering
{
public:
    explicit Lettering(juce::Typeface::Ptr typeface);

    struct Style
    {
        float height = 10.0f;  // font height
        float tracking = 0.0f; // extra space between letters, in font heights
        float weight = 0.0f;   // outline stroke that thickens the strokes
        juce::Colour colour = juce::Colours::black;
    };

    // Capitals lower than this, in logical pixels at 100 %, are hard to read
    // on the panel; every text drawn must reach it.
    static constexpr float minimumCapHeight = 8.0f;

    // The font height whose capitals are capHeight high.
    float heightForCaps(float capHeight) const;

    // Texts drawn so far whose capitals are below minimumCapHeight.
    const juce::StringArray& textsBelowMinimum() const noexcept { return tooSmall; }

    juce::Path outline(const juce::String& text, const Style& style, juce::Point<float> centre) const;

    // Width of the text as drawn, for laying out rows of legends.
    float width(const juce::String& text, const Style& style) const;

    void draw(juce::Graphics& g, const juce::String& text, const Style& style, juce::Point<float> centre) const;

    // Paint-filled engraving: a light lip below the letters, as if cut into
    // the surface, then the ink.
    void drawEngraved(juce::Graphics& g, const juce::String& text, const Style& style, juce::Point<float> centre,
                      juce::Colour lip) const;

private:
    juce::Path rawOutline(const juce::String& text, const Style& style) const;
    void fill(juce::Graphics& g, const juce::Path& path, const Style& style) const;

    juce::Typeface::Ptr typeface;
    mutable juce::StringArray tooSmall;
};
} // namespace artgen
