/*
 * Paints the frames of the power button, the dry-mute lever and the link button, and joins each
 * set into one image. A frame starts as a transparent canvas from logicalCanvas, gets a transform
 * of pixelScale and is then drawn in logical units from back to front, so the order of the drawing
 * calls decides what covers what. The power and dry-mute frames are stacked by stackFrames, while
 * the link frames are placed by hand in a two-by-two grid. Preview.cpp picks frames by these
 * positions and pixel sizes, so a change here has to be matched there.
 */
#include "ToggleArt.h"

#include "PanelGeometry.h"
#include "StripRenderer.h"

namespace artgen
{
namespace
{
// Rounds to whole image pixels; 22.5 logical units become exactly 45. The image is cleared so that
// areas left unpainted stay transparent, and the software image type has JUCE's own renderer do
// the drawing instead of the platform's.
juce::Image logicalCanvas(float width, float height)
{
    return juce::Image(juce::Image::ARGB, juce::roundToInt(width * geometry::pixelScale),
                       juce::roundToInt(height * geometry::pixelScale), true, juce::SoftwareImageType());
}

void fillChromeRing(juce::Graphics& g, juce::Point<float> centre, float outer, float inner)
{
    juce::Path ring;
    ring.addEllipse(juce::Rectangle<float>(outer * 2.0f, outer * 2.0f).withCentre(centre));
    ring.addEllipse(juce::Rectangle<float>(inner * 2.0f, inner * 2.0f).withCentre(centre));
    // Even-odd filling leaves the inner ellipse open. Both ellipses run the same way round, so
    // non-zero winding would fill them as one solid disc.
    ring.setUsingNonZeroWinding(false);
    juce::ColourGradient chrome(juce::Colour(0xfffbfbfa), centre.x - outer * 0.6f, centre.y - outer,
                                juce::Colour(0xff5c5f63), centre.x + outer * 0.6f, centre.y + outer, false);
    // Two stops close together make the tone drop quickly between 45% and 55% of the way across,
    // which reads as a reflection on metal.
    chrome.addColour(0.45, juce::Colour(0xffb9bcc0));
    chrome.addColour(0.55, juce::Colour(0xff8d9095));
    g.setGradientFill(chrome);
    g.fillPath(ring);
    g.setColour(juce::Colour(0xff3c3e41));
    g.drawEllipse(juce::Rectangle<float>(outer * 2.0f, outer * 2.0f).withCentre(centre), 0.6f);
    g.drawEllipse(juce::Rectangle<float>(inner * 2.0f, inner * 2.0f).withCentre(centre), 0.6f);
}

void paintLens(juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour dark, juce::Colour bright,
               bool lit)
{
    if (lit)
    {
        // Glow spilling over the bezel.
        for (int i = 6; i >= 1; --i)
        {
            // The discs overlap, so the glow builds up towards the lens: six layers of 0.06 reach
            // about 0.31 at its edge. With the power button's radius of 15.5 the widest disc is
            // 25.1, just inside the chrome ring's outer radius of 25.5.
            const auto r = radius + static_cast<float>(i) * 1.6f;
            g.setColour(bright.withAlpha(0.06f));
            g.fillEllipse(juce::Rectangle<float>(r * 2.0f, r * 2.0f).withCentre(centre));
        }
    }
    const auto core = lit ? bright.brighter(0.6f) : dark.brighter(0.25f);
    const auto rim = lit ? bright.darker(0.2f) : dark.darker(0.5f);
    // The radial gradient reaches the rim colour at the distance between its two points, about
    // 1.35 times the lens radius. The left and right edges of the lens therefore get only about
    // three quarters of the way from core to rim.
    juce::ColourGradient lens(core, centre.x, centre.y + radius * 0.1f, rim, centre.x + radius, centre.y + radius,
                              true);
    g.setGradientFill(lens);
    g.fillEllipse(juce::Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(centre));
    // Facets of the jewel.
    g.setColour(juce::Colours::black.withAlpha(lit ? 0.12f : 0.25f));
    for (int i = 0; i < 6; ++i)
    {
        // Angle 0 points straight up because y grows downwards; the other lines follow clockwise
        // in steps of 60 degrees.
        const auto angle = juce::MathConstants<float>::twoPi * static_cast<float>(i) / 6.0f;
        g.drawLine(juce::Line<float>(centre, centre + juce::Point<float>(std::sin(angle), -std::cos(angle)) * radius),
                   0.5f);
    }
    // The rectangle's side is radius, so this circle has half the radius of the lens.
    g.drawEllipse(juce::Rectangle<float>(radius, radius).withCentre(centre), 0.5f);
    // Reflection of the room light.
    g.setColour(juce::Colours::white.withAlpha(lit ? 0.55f : 0.35f));
    g.fillEllipse(juce::Rectangle<float>(radius * 0.7f, radius * 0.4f)
                      .withCentre(centre.translated(-radius * 0.3f, -radius * 0.5f)));
}

juce::Image powerFrame(bool lit)
{
    auto frame = logicalCanvas(55.0f, 55.0f);
    juce::Graphics g(frame);
    g.addTransform(juce::AffineTransform::scale(geometry::pixelScale));
    const juce::Point<float> centre { 27.5f, 27.5f };
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    // The shadow's lower edge is at 27.5 + 1.2 + 26 = 54.7, just within the 55-unit canvas; a
    // larger disc or offset would be cut off.
    g.fillEllipse(juce::Rectangle<float>(52.0f, 52.0f).withCentre(centre.translated(0.6f, 1.2f)));
    fillChromeRing(g, centre, 25.5f, 17.0f);
    g.setColour(juce::Colour(0xff141211));
    g.fillEllipse(juce::Rectangle<float>(34.0f, 34.0f).withCentre(centre));
    paintLens(g, centre, 15.5f, juce::Colour(0xff4a0d08), juce::Colour(0xffff4a26), lit);
    return frame;
}

juce::Image dryMuteFrame(bool up)
{
    auto frame = logicalCanvas(50.0f, 70.0f);
    juce::Graphics g(frame);
    g.addTransform(juce::AffineTransform::scale(geometry::pixelScale));
    const juce::Point<float> centre { 25.0f, 35.0f };

    // Mounting plate with two screws.
    const juce::Rectangle<float> plate(10.0f, 6.0f, 30.0f, 58.0f);
    g.setColour(juce::Colours::black.withAlpha(0.3f));
    g.fillRoundedRectangle(plate.translated(0.6f, 1.2f), 4.0f);
    juce::ColourGradient plateShade(juce::Colour(0xffdfe0e2), plate.getX(), plate.getY(), juce::Colour(0xff8f9296),
                                    plate.getRight(), plate.getBottom(), false);
    g.setGradientFill(plateShade);
    g.fillRoundedRectangle(plate, 4.0f);
    g.setColour(juce::Colour(0xff4d5054));
    g.drawRoundedRectangle(plate, 4.0f, 0.6f);
    for (const auto y : { 11.0f, 59.0f })
    {
        const juce::Rectangle<float> screw(5.0f, 5.0f);
        g.setColour(juce::Colour(0xff6c6f73));
        g.fillEllipse(screw.withCentre({ 25.0f, y }));
        g.setColour(juce::Colour(0xff2a2b2d));
        g.drawLine(22.8f, y, 27.2f, y, 0.8f);
    }

    // Hex nut.
    juce::Path nut;
    // Start angle 0 puts a corner at the top, so the nut spans y = 24.5 to 45.5 and has its flat
    // sides left and right.
    nut.addPolygon(centre, 6, 10.5f, 0.0f);
    juce::ColourGradient nutShade(juce::Colour(0xfff5f5f4), centre.x - 8.0f, centre.y - 8.0f, juce::Colour(0xff606367),
                                  centre.x + 8.0f, centre.y + 9.0f, false);
    g.setGradientFill(nutShade);
    g.fillPath(nut);
    g.setColour(juce::Colour(0xff3e4043));
    g.strokePath(nut, juce::PathStrokeType(0.6f));
    g.setColour(juce::Colour(0xff1a1a1b));
    g.fillEllipse(juce::Rectangle<float>(9.0f, 9.0f).withCentre(centre));

    // The lever, seen from the front and tilted towards the viewer.
    const auto direction = up ? -1.0f : 1.0f;
    // The tip is at y = 10 when up and 60 when down, so the ball of radius 5 hides the screw at
    // that end. In the down position the ball's shadow reaches 60 + 3 + 5 = 68, still inside the
    // 70-unit canvas.
    const auto tipY = centre.y + direction * 25.0f;
    juce::Path lever;
    lever.startNewSubPath(centre.x - 3.2f, centre.y);
    lever.lineTo(centre.x - 2.2f, tipY);
    lever.lineTo(centre.x + 2.2f, tipY);
    lever.lineTo(centre.x + 3.2f, centre.y);
    lever.closeSubPath();
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    g.fillPath(lever, juce::AffineTransform::translation(2.5f, 3.0f));
    g.fillEllipse(juce::Rectangle<float>(10.0f, 10.0f).withCentre({ centre.x + 2.5f, tipY + 3.0f }));
    juce::ColourGradient leverShade(juce::Colour(0xff6d7074), centre.x - 3.2f, 0.0f, juce::Colour(0xff55585c),
                                    centre.x + 3.2f, 0.0f, false);
    // The bright stop at 35% lies left of the lever's axis, in keeping with the plate and nut,
    // which are also lightest on their left side.
    leverShade.addColour(0.35, juce::Colour(0xfffafafa));
    g.setGradientFill(leverShade);
    g.fillPath(lever);
    juce::ColourGradient ball(juce::Colour(0xffffffff), centre.x - 1.5f, tipY - 1.8f, juce::Colour(0xff5e6165),
                              centre.x + 4.0f, tipY + 4.0f, true);
    g.setGradientFill(ball);
    g.fillEllipse(juce::Rectangle<float>(10.0f, 10.0f).withCentre({ centre.x, tipY }));
    g.setColour(juce::Colour(0xff3a3c3f));
    g.drawEllipse(juce::Rectangle<float>(10.0f, 10.0f).withCentre({ centre.x, tipY }), 0.5f);
    return frame;
}

juce::Image linkFrame(bool lit, juce::Colour lamp)
{
    auto frame = logicalCanvas(22.5f, 22.5f);
    juce::Graphics g(frame);
    g.addTransform(juce::AffineTransform::scale(geometry::pixelScale));
    const juce::Rectangle<float> cap(1.5f, 1.5f, 19.5f, 19.5f);
    g.setColour(juce::Colours::black.withAlpha(0.4f));
    // Lit also means pushed in: the shadow shrinks while the cap, its outline and the LED each
    // move down by 0.4. Those three offsets have to stay equal, or the parts drift apart.
    g.fillRoundedRectangle(cap.translated(0.4f, lit ? 0.5f : 1.0f), 3.0f);
    const auto top = lit ? juce::Colour(0xff3e3c3a) : juce::Colour(0xff4c4a47);
    juce::ColourGradient body(top, 0.0f, cap.getY(), juce::Colour(0xff151413), 0.0f, cap.getBottom(), false);
    g.setGradientFill(body);
    g.fillRoundedRectangle(cap.translated(0.0f, lit ? 0.4f : 0.0f), 3.0f);
    g.setColour(juce::Colour(0xff6a6763));
    // Shrinking the outline by 0.4 goes with a corner radius of 3.0 - 0.4 = 2.6, which keeps its
    // corners concentric with those of the cap.
    g.drawRoundedRectangle(cap.reduced(0.4f).translated(0.0f, lit ? 0.4f : 0.0f), 2.6f, 0.5f);
    const auto ledCentre = cap.getCentre().translated(0.0f, lit ? 0.4f : 0.0f);
    if (lit)
    {
        for (int i = 4; i >= 1; --i)
        {
            const auto r = 3.2f + static_cast<float>(i) * 1.3f;
            g.setColour(lamp.withAlpha(0.09f));
            g.fillEllipse(juce::Rectangle<float>(r * 2.0f, r * 2.0f).withCentre(ledCentre));
        }
    }
    // The lamp colour tints the LED in the unlit state too, so the dark amber and dark green
    // frames differ.
    juce::ColourGradient led(lit ? lamp.brighter(0.7f) : lamp.darker(2.2f), ledCentre.x, ledCentre.y,
                             lit ? lamp : lamp.darker(3.2f), ledCentre.x + 3.5f, ledCentre.y + 3.5f, true);
    g.setGradientFill(led);
    g.fillEllipse(juce::Rectangle<float>(7.0f, 7.0f).withCentre(ledCentre));
    g.setColour(juce::Colours::white.withAlpha(lit ? 0.6f : 0.3f));
    g.fillEllipse(juce::Rectangle<float>(2.4f, 1.6f).withCentre(ledCentre.translated(-1.0f, -1.6f)));
    return frame;
}
} // namespace

juce::Image renderPowerButton()
{
    // Row 0 is unlit and row 1 lit; the window preview picks row 1 when powered.
    return stackFrames({ powerFrame(false), powerFrame(true) });
}

juce::Image renderDryMuteSwitch()
{
    // Row 0 has the lever down, row 1 has it up.
    return stackFrames({ dryMuteFrame(false), dryMuteFrame(true) });
}

juce::Image renderLinkButton()
{
    const auto amber = juce::Colour(0xffffa020);
    const auto green = juce::Colour(0xff50e060);
    // The column selects the lamp colour and the row the state, unlit above lit. The cell step of
    // 45 must equal the pixel size of linkFrame's canvas, and no scale is set on this context
    // because the frames are already at full image resolution.
    juce::Image image(juce::Image::ARGB, 90, 90, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    g.drawImageAt(linkFrame(false, amber), 0, 0);
    g.drawImageAt(linkFrame(true, amber), 0, 45);
    g.drawImageAt(linkFrame(false, green), 45, 0);
    g.drawImageAt(linkFrame(true, green), 45, 45);
    return image;
}
} // namespace artgen
