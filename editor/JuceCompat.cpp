/*
 * Wraps JUCE's font, text, JSON and message box calls so that callers need not depend on their
 * exact form; the helpers keep no state.
 */
#include "editor/JuceCompat.h"

namespace QVA::JuceCompat
{
juce::Font fontFor(const juce::Typeface::Ptr& typeface)
{
    return juce::Font(typeface);
}

juce::Rectangle<float> stringBounds(const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    // The baseline is at y 0, so the box reaches up into negative y. The -1 below stands for all
    // glyphs.
    glyphs.addLineOfText(font, text, 0.0f, 0.0f);
    return glyphs.getBoundingBox(0, -1, true);
}

void writeJsonMultiLine(juce::DynamicObject& object, juce::OutputStream& stream)
{
    object.writeAsJSON(stream, 0, false, 0);
}

juce::MessageBoxOptions makeOptionsOk(juce::MessageBoxIconType icon, const juce::String& title,
                                      const juce::String& message, const juce::String& buttonText,
                                      juce::Component* associatedComponent)
{
    return juce::MessageBoxOptions()
        .withIconType(icon)
        .withTitle(title)
        .withMessage(message)
        .withButton(buttonText.isEmpty() ? TRANS("OK") : buttonText)
        .withAssociatedComponent(associatedComponent);
}
} // namespace QVA::JuceCompat
