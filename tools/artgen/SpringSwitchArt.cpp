/*
 * Paints the spring-type switch as a stack of rows, one picture per state. renderSpringSwitch asks
 * renderRow for each row, renderRow draws the recess and calls paintKey for each key, and
 * stackFrames joins the results. Key positions come from geometry::springKeys, so the drawn keys
 * stay within the click zones checked there. The rows are painted one after another on the calling
 * thread, so this code does not share the lettering between threads.
 */
#include "SpringSwitchArt.h"

#include "PanelGeometry.h"
#include "StripRenderer.h"

namespace artgen
{
namespace
{
constexpr int numKeys = geometry::springKeys::count;
constexpr int numRows = 12;
constexpr float rowHeight = 50.0f;

void paintKey(juce::Graphics& g, const Lettering& lettering, int key, bool pressed, bool lit)
{
    const auto travel = pressed ? 1.6f : 0.0f;
    const juce::Rectangle<float> cap(geometry::springKeys::left(key), 4.0f + travel, geometry::springKeys::width,
                                     rowHeight - 9.0f);

    // A pressed cap moves down by 1.6 while its shadow offset shrinks from 2.6 to 1.0. The
    // shadow's top therefore stays at 6.6 in both states, and only the cap appears to move.
    g.setColour(juce::Colours::black.withAlpha(pressed ? 0.35f : 0.6f));
    g.fillRoundedRectangle(cap.translated(0.0f, pressed ? 1.0f : 2.6f), 4.0f);
    const auto top = pressed ? juce::Colour(0xffd9d1bb) : juce::Colour(0xfff1ead6);
    const auto bottom = pressed ? juce::Colour(0xffb4ab94) : juce::Colour(0xffc9c0a8);
    juce::ColourGradient body(top, 0.0f, cap.getY(), bottom, 0.0f, cap.getBottom(), false);
    g.setGradientFill(body);
    g.fillRoundedRectangle(cap, 4.0f);
    g.setColour(juce::Colours::white.withAlpha(0.7f));
    g.drawLine(cap.getX() + 4.0f, cap.getY() + 0.8f, cap.getRight() - 4.0f, cap.getY() + 0.8f, 0.8f);
    g.setColour(juce::Colour(0xff5f594c));
    g.drawRoundedRectangle(cap, 4.0f, 0.7f);

    // Lamp window along the top of the key.
    const juce::Rectangle<float> lamp(cap.getX() + 9.0f, cap.getY() + 5.0f, cap.getWidth() - 18.0f, 7.0f);
    if (lit)
    {
        // The translucent layers overlap, so the glow is strongest beside the lamp: four layers of
        // 0.09 add up to about 0.31 there, fading to a single layer 5.6 units out.
        for (int i = 4; i >= 1; --i)
        {
            g.setColour(juce::Colour(0xffffb030).withAlpha(0.09f));
            g.fillRoundedRectangle(lamp.expanded(static_cast<float>(i) * 1.4f), 3.0f + i);
        }
        juce::ColourGradient glow(juce::Colour(0xfffff2c0), lamp.getCentreX(), lamp.getCentreY(),
                                  juce::Colour(0xffff9a1a), lamp.getX(), lamp.getY(), true);
        g.setGradientFill(glow);
    }
    else
    {
        juce::ColourGradient dark(juce::Colour(0xff6b4a22), lamp.getCentreX(), lamp.getY(), juce::Colour(0xff2e2012),
                                  lamp.getCentreX(), lamp.getBottom(), false);
        g.setGradientFill(dark);
    }
    g.fillRoundedRectangle(lamp, 2.5f);
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.drawRoundedRectangle(lamp, 2.5f, 0.6f);

    const Lettering::Style letter { lettering.heightForCaps(9.0f), 0.0f, 0.55f, juce::Colour(0xff221f1a) };
    // springTypes needs a label for each key: StringArray returns an empty string past its end, so
    // a shorter list would leave keys blank. The position follows cap, so the letter sinks with
    // the key.
    lettering.drawEngraved(g, geometry::springTypes[key], letter, { cap.getCentreX(), cap.getY() + 26.0f },
                           juce::Colours::white.withAlpha(0.5f));
}

juce::Image renderRow(const Lettering& lettering, int pressedKey)
{
    juce::Image row(juce::Image::ARGB, 900, 100, true, juce::SoftwareImageType());
    juce::Graphics g(row);
    g.addTransform(juce::AffineTransform::scale(geometry::pixelScale));
    juce::ColourGradient recess(juce::Colour(0xff0b0a09), 0.0f, 0.0f, juce::Colour(0xff26231f), 0.0f, rowHeight, false);
    g.setGradientFill(recess);
    g.fillRoundedRectangle(0.0f, 0.0f, geometry::springSwitch.getWidth(), rowHeight, 4.0f);
    for (int key = 0; key < numKeys; ++key)
        paintKey(g, lettering, key, key == pressedKey, key == pressedKey);
    return row;
}
} // namespace

juce::Image renderSpringSwitch(const Lettering& lettering)
{
    juce::Array<juce::Image> rows;
    // -1 equals no key index, so renderRow leaves all six keys up and dark.
    for (int row = 0; row < numRows; ++row)
        rows.add(renderRow(lettering, row < numKeys ? row : -1));
    return stackFrames(rows);
}
} // namespace artgen
