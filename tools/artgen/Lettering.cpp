/*
 * Turns text into glyph outlines and paints them as filled paths. Every drawing call goes through
 * outline, which centres the path and notes texts with too low capitals in a list that the caller
 * reads once all drawing is done.
 */
#include "Lettering.h"

namespace artgen
{
Lettering::Lettering(juce::Typeface::Ptr typefaceToUse) : typeface(std::move(typefaceToUse))
{
}

juce::Path Lettering::rawOutline(const juce::String& text, const Style& style) const
{
    juce::Font font(typeface);
    font.setHeight(style.height);
    font.setExtraKerningFactor(style.tracking);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, text, 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath(path);
    return path;
}

float Lettering::heightForCaps(float capHeight) const
{
    constexpr float reference = 100.0f;
    // Outlines scale linearly with font height, so one measurement is enough: if H is 70 high at
    // 100, capitals of 8 need 800 / 70 = 11.4. The typeface must have an H with an outline, or
    // this divides by zero.
    return reference * capHeight / rawOutline("H", { reference }).getBounds().getHeight();
}

juce::Path Lettering::outline(const juce::String& text, const Style& style, juce::Point<float> centre) const
{
    auto path = rawOutline(text, style);
    // Centre on the capitals' height rather than on the glyph bounds, so that
    // a row of legends shares one baseline whatever letters they hold.
    const auto capitals = rawOutline("H", style).getBounds();
    // The 0.01 absorbs rounding in heights that heightForCaps worked out for exactly the minimum.
    if (capitals.getHeight() < minimumCapHeight - 0.01f)
        tooSmall.addIfNotAlreadyThere(text);
    const auto bounds = path.getBounds();
    path.applyTransform(
        juce::AffineTransform::translation(centre.x - bounds.getCentreX(), centre.y - capitals.getCentreY()));
    return path;
}

float Lettering::width(const juce::String& text, const Style& style) const
{
    // The stroke is centred on the outline and adds half its weight on either side.
    return rawOutline(text, style).getBounds().getWidth() + style.weight;
}

void Lettering::fill(juce::Graphics& g, const juce::Path& path, const Style& style) const
{
    g.fillPath(path);
    if (style.weight > 0.0f)
        g.strokePath(path, juce::PathStrokeType(style.weight, juce::PathStrokeType::curved));
}

void Lettering::draw(juce::Graphics& g, const juce::String& text, const Style& style, juce::Point<float> centre) const
{
    g.setColour(style.colour);
    fill(g, outline(text, style, centre), style);
}

void Lettering::drawEngraved(juce::Graphics& g, const juce::String& text, const Style& style, juce::Point<float> centre,
                             juce::Colour lip) const
{
    const auto path = outline(text, style, centre);
    // The floor of 0.35 applies below a font height of about 7.8; a height of 33 gives 1.5.
    const auto lipOffset = std::max(0.35f, style.height * 0.045f);
    g.setColour(lip);
    g.saveState();
    g.addTransform(juce::AffineTransform::translation(0.0f, lipOffset));
    fill(g, path, style);
    g.restoreState();
    g.setColour(style.colour);
    fill(g, path, style);
}
} // namespace artgen
