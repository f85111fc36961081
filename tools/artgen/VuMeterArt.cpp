/*
 * Draws the two halves of a VU meter: the fixed face with its bezel, scale and lettering, and a
 * film strip of needle positions to lay over it. The two are rendered separately and agree only
 * because both take their angles from needleAngle and their centre from vu::pivot. A scale reading
 * passes through deflectionOf and then needleAngle, while a strip frame gives needleAngle its
 * share of full deflection directly. After a change to the pivot or the angles, both must be
 * rendered again.
 */
#include "VuMeterArt.h"

#include "Dial.h"
#include "PanelGeometry.h"
#include "StripRenderer.h"

#include <cmath>

namespace artgen
{
namespace vu
{
// Linear from -47 to +47 degrees, so 0.5 stands upright: -47 + 94 x 0.5 = 0. The value is not
// clamped; anything outside 0..1 turns past the end angles.
float needleAngle(float value)
{
    return (restAngleDegrees + (fullAngleDegrees - restAngleDegrees) * value) * dial::degrees;
}

// Inverts the decibel formula with +3 as the reference: +3 gives 1, 0 gives 10^-0.15 = 0.708 and
// -20 gives 0.071. needleAngle then puts 0 VU at about +19.5 degrees and -20 at about -40.3, so
// the marks crowd together on the left.
float deflectionOf(float vuReading)
{
    return std::pow(10.0f, (vuReading - 3.0f) / 20.0f);
}
} // namespace vu

namespace
{
const juce::Colour scaleInk { 0xff1e1a14 };
const juce::Colour redZone { 0xffb0281c };

struct Mark
{
    float reading;
    // Holds no sign; paintScale adds one minus and one plus at the two ends of the scale.
    const char* text;
};

const Mark numberedMarks[] = { { -20.0f, "20" }, { -10.0f, "10" }, { -7.0f, "7" }, { -5.0f, "5" },
                               { -3.0f, "3" },   { -2.0f, "2" },   { -1.0f, "1" }, { 0.0f, "0" },
                               { 1.0f, "1" },    { 2.0f, "2" },    { 3.0f, "3" } };

void paintFaceLight(juce::Graphics& g, juce::Rectangle<float> area, bool lit)
{
    // The light reaches its outer colour at the top left corner. On a 200 x 100 area that is a
    // radius of about 117, while the bottom corners lie about 108 away and stay slightly lighter.
    const auto centre = area.getCentre().translated(0.0f, 10.0f);
    const auto inner = lit ? juce::Colour(0xfff8e9b4) : juce::Colour(0xffa19984);
    const auto outer = lit ? juce::Colour(0xffd8b868) : juce::Colour(0xff736c5a);
    juce::ColourGradient light(inner, centre.x, centre.y, outer, area.getX(), area.getY(), true);
    g.setGradientFill(light);
    g.fillRect(area);
}

void paintScale(juce::Graphics& g, const Lettering& lettering, juce::Point<float> pivot)
{
    const auto angleOf = [](float reading) { return vu::needleAngle(vu::deflectionOf(reading)); };
    const auto minus = angleOf(-20.0f);
    const auto zero = angleOf(0.0f);
    const auto full = angleOf(3.0f);

    juce::Path arc;
    arc.addCentredArc(pivot.x, pivot.y, vu::scaleRadius, vu::scaleRadius, 0.0f, minus, zero, true);
    g.setColour(scaleInk);
    g.strokePath(arc, juce::PathStrokeType(0.9f));
    juce::Path red;
    // Centred 1.6 further out, the 4-wide stroke spans radius 97.6 to 101.6, so its inner edge
    // lines up with that of the thin ink arc (97.55).
    red.addCentredArc(pivot.x, pivot.y, vu::scaleRadius + 1.6f, vu::scaleRadius + 1.6f, 0.0f, zero, full, true);
    g.setColour(redZone);
    g.strokePath(red, juce::PathStrokeType(4.0f));

    // Fine ticks every dB from -10 and at -15, long ones at the numbers.
    for (float reading = -10.0f; reading <= 3.0f; reading += 1.0f)
    {
        // Steps of 1 are exact in float, so the loop does reach 3. The tick at 0 is still in ink;
        // red starts at 1.
        const auto angle = angleOf(reading);
        g.setColour(reading > 0.0f ? redZone : scaleInk);
        g.drawLine(juce::Line<float>(dial::polar(pivot, vu::scaleRadius, angle),
                                     dial::polar(pivot, vu::scaleRadius + 4.0f, angle)),
                   0.8f);
    }
    const Lettering::Style numbers { lettering.heightForCaps(8.0f), 0.0f, 0.15f, scaleInk };
    for (const auto& mark : numberedMarks)
    {
        const auto angle = angleOf(mark.reading);
        const auto colour = mark.reading > 0.0f ? redZone : scaleInk;
        g.setColour(colour);
        // Longer at both ends and thicker than the fine tick, so it covers one already drawn at
        // the same reading.
        g.drawLine(juce::Line<float>(dial::polar(pivot, vu::scaleRadius - 2.0f, angle),
                                     dial::polar(pivot, vu::scaleRadius + 7.0f, angle)),
                   1.1f);
        auto style = numbers;
        style.colour = colour;
        lettering.draw(g, mark.text, style, dial::polar(pivot, vu::scaleRadius + 14.0f, angle));
    }
    const auto minusMark = dial::polar(pivot, vu::scaleRadius + 14.0f, angleOf(-20.0f)).translated(-11.0f, 0.0f);
    // This sign is not ASCII, which juce::String's plain char constructor expects, hence fromUTF8.
    lettering.draw(g, juce::String::fromUTF8("\xe2\x88\x92"), numbers, minusMark);
    auto plusStyle = numbers;
    plusStyle.colour = redZone;
    lettering.draw(g, "+", plusStyle, dial::polar(pivot, vu::scaleRadius + 14.0f, full).translated(10.0f, 0.0f));

    // A percentage scale under the arc, as on studio meters. Its 100 lies
    // under the movement's cover, so only the marks below it are numbered.
    juce::Path lower;
    const auto lowerRadius = vu::scaleRadius - 12.0f;
    lower.addCentredArc(pivot.x, pivot.y, lowerRadius, lowerRadius, 0.0f, angleOf(-20.0f), full, true);
    g.setColour(scaleInk.withAlpha(0.8f));
    g.strokePath(lower, juce::PathStrokeType(0.6f));
    for (int percent = 20; percent <= 100; percent += 20)
    {
        // Percent is linear in deflection, so it bypasses deflectionOf: 20 lands at -47 + 94 x 0.2
        // = -28.2 degrees, and 100 shares its angle with +3 VU. There is no 0 mark because the arc
        // starts at the -20 reading, about 7 percent.
        const auto angle = vu::needleAngle(static_cast<float>(percent) / 100.0f);
        g.drawLine(juce::Line<float>(dial::polar(pivot, lowerRadius, angle),
                                     dial::polar(pivot, lowerRadius - 3.0f, angle)),
                   0.6f);
        // At radius 78 and 47 degrees the number would sit about 87 down the meter, below the
        // cover's top edge at 84. The tick ends at about 83.4, just above it.
        if (percent == 100)
            continue;
        const Lettering::Style small { lettering.heightForCaps(8.0f), 0.0f, 0.0f, scaleInk.withAlpha(0.8f) };
        lettering.draw(g, juce::String(percent), small, dial::polar(pivot, lowerRadius - 8.0f, angle));
    }
}
} // namespace

// Works from back to front, since each layer partly covers the one before. The frame and its
// shadow lie outside `area`, reaching 11 to the sides and 12.5 below, so the caller must leave
// that margin free.
void paintMeterFace(juce::Graphics& g, const Lettering& lettering, juce::Rectangle<float> area,
                    const juce::String& channel, bool lit)
{
    // Bezel: a dark moulded frame with a soft shadow into the panel.
    for (int i = 4; i >= 1; --i)
    {
        // The layers overlap, so the shadow deepens towards the frame: 7 percent at the outer rim,
        // about 25 percent where all four lie on top of each other.
        g.setColour(juce::Colours::black.withAlpha(0.07f));
        g.fillRoundedRectangle(area.expanded(7.0f + static_cast<float>(i)).translated(0.0f, 1.5f), 6.0f + i);
    }
    juce::ColourGradient bezel(juce::Colour(0xff3a3836), 0.0f, area.getY() - 7.0f, juce::Colour(0xff121110), 0.0f,
                               area.getBottom() + 7.0f, false);
    g.setGradientFill(bezel);
    g.fillRoundedRectangle(area.expanded(7.0f), 6.0f);
    g.setColour(juce::Colour(0xff5a5652));
    g.drawRoundedRectangle(area.expanded(6.5f), 5.5f, 0.6f);

    g.saveState();
    // Keeps the face off the frame. The clip lasts until restoreState, so further face details
    // belong between the two calls.
    g.reduceClipRegion(area.toNearestInt());
    paintFaceLight(g, area, lit);
    // The pivot lies 40 below a 100-high area, so the circle shows only its upper part, with the
    // top of the arc at 140 - 98 = 42.
    const auto pivot = area.getTopLeft() + vu::pivot;
    paintScale(g, lettering, pivot);
    const Lettering::Style vuStyle { lettering.heightForCaps(9.0f), 0.05f, 0.5f, scaleInk };
    lettering.draw(g, "VU", vuStyle, area.getTopLeft() + juce::Point<float>(100.0f, 75.0f));
    const Lettering::Style channelStyle { lettering.heightForCaps(8.0f), 0.2f, 0.2f, scaleInk.withAlpha(0.85f) };
    lettering.draw(g, channel, channelStyle, area.getTopLeft() + juce::Point<float>(22.0f, 76.0f));
    // Glass: the inner shadow of the bezel over the face.
    for (int i = 0; i < 4; ++i)
    {
        // The four rings lie side by side, forming an even border 4 wide. They come last so that
        // they also darken the scale and lettering beneath.
        g.setColour(juce::Colours::black.withAlpha(0.12f));
        g.drawRect(area.reduced(static_cast<float>(i)), 1.0f);
    }
    g.restoreState();
}

juce::Image renderNeedleStrip()
{
    constexpr int frameWidth = 400;
    constexpr int frameHeight = 200;
    constexpr int numFrames = 128;
    return renderStrip(frameWidth, frameHeight, numFrames,
                       [](juce::Image& frame, int index)
                       {
                           // With this scale, the pivot and needle length are in the same logical
                           // units as on the printed face.
                           juce::Graphics g(frame);
                           g.addTransform(juce::AffineTransform::scale(geometry::pixelScale));
                           // Dividing by numFrames - 1 makes the last frame exactly 1: 127 / 127.
                           // Dividing by 128 would stop the needle short of full scale.
                           const auto angle = vu::needleAngle(static_cast<float>(index) / (numFrames - 1));
                           const auto tip = dial::polar(vu::pivot, vu::needleLength, angle);
                           // The line can start 30 from the pivot because even upright that point
                           // is at y = 110, outside the 100-high frame.
                           const auto root = dial::polar(vu::pivot, 30.0f, angle);
                           // Shadow on the face, a little to the right and down.
                           g.setColour(juce::Colours::black.withAlpha(0.18f));
                           const auto offset = juce::Point<float>(2.2f, 2.6f);
                           g.drawLine(juce::Line<float>(root + offset, tip + offset), 1.8f);
                           g.setColour(juce::Colour(0xff0c0b0a));
                           g.drawLine(juce::Line<float>(root, tip), 1.05f);
                           // Cover of the movement along the bottom of the window.
                           const juce::Rectangle<float> cover(0.0f, 84.0f, 200.0f, 16.0f);
                           juce::ColourGradient shade(juce::Colour(0xff3b3935), 0.0f, cover.getY(),
                                                      juce::Colour(0xff161514), 0.0f, cover.getBottom(), false);
                           // Filled after the needle and its shadow, so it hides their lower ends.
                           g.setGradientFill(shade);
                           juce::Path hood;
                           // The extra 6 of height pushes the square lower edge out of the frame;
                           // only the top corners are rounded.
                           hood.addRoundedRectangle(cover.getX(), cover.getY(), cover.getWidth(),
                                                    cover.getHeight() + 6.0f, 5.0f, 5.0f, true, true, false, false);
                           g.fillPath(hood);
                           g.setColour(juce::Colour(0xff6a6660));
                           g.drawLine(cover.getX() + 4.0f, cover.getY() + 0.5f, cover.getRight() - 4.0f,
                                      cover.getY() + 0.5f, 0.6f);
                       });
}
} // namespace artgen
