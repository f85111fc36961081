/*
 * Paints the fixed background of the editor, with lettering, knob scales and meter faces, in a
 * powered and an unpowered version. renderPanel first fills every pixel with a computed surface,
 * then draws edges, screws, legends and scales over it as vector shapes. Positions are logical
 * pixels; only paintSurfaces and the image size deal in real ones. Most legends pass through
 * engrave, which picks the ink from the surface under the text's centre. Tick marks and scale
 * labels take their angles from the same dial functions as the knob frames, so changing those
 * functions moves both together.
 */
#include "PanelArt.h"

#include "Dial.h"
#include "PanelGeometry.h"
#include "Shading.h"
#include "VuMeterArt.h"

#include <cmath>

namespace artgen
{
namespace
{
using namespace geometry;

const juce::Colour enamel { 0xffe4dcc6 };
const juce::Colour panelInk { 0xff1f1c18 };
const juce::Colour panelLip { 0x70ffffff };
const juce::Colour bandColour { 0xff1e1e20 };
const juce::Colour bandInk { 0xffe9e1c9 };
const juce::Colour bandLip { 0x50000000 };
const juce::Colour accentRed { 0xffa3251c };

// The plate spans 36 to 1244 across, which leaves a dark gap of 4 pixels between it and each
// wooden cheek.
const juce::Rectangle<float> panelPlate { 36.0f, 5.0f, 1208.0f, 520.0f };
const juce::Rectangle<float> lowerBand { 74.0f, lowerBandTop, 1132.0f, lowerBandBottom - lowerBandTop };
constexpr float cheekWidth = 32.0f;

// Cap heights of the lettering: names and scales alike read at 100 %.
constexpr float legendCaps = 8.0f;
// None of these heights may go below Lettering::minimumCapHeight, which is 8 as well, or main
// refuses to write the pictures.
constexpr float scaleCaps = 8.0f;
constexpr float signCaps = 12.0f;

bool onBand(juce::Point<float> p)
{
    return lowerBand.contains(p);
}

juce::Colour walnut(float x, float y)
{
    // The warp shifts the grain sideways by an amount that changes slowly down the cheek, so the
    // lines wander instead of running dead straight. The noise varies far faster in x than in y,
    // which stretches the grain vertically.
    const auto warp = 4.0f * valueNoise(y * 0.004f, x * 0.05f, 21u);
    const auto grain = valueNoise(x * 0.22f + warp, y * 0.012f, 22u);
    const auto fibre = latticeNoise(static_cast<int>(x * 2.0f), static_cast<int>(y * 0.25f), 23u);
    auto brightness = 0.82f + 0.22f * grain + 0.04f * fibre;
    // Distance to the nearer long edge of the cheek, with the right cheek mirrored: x = 1270 is 10
    // from the outside and 22 from the inside, giving 10. The last 5 pixels before either edge
    // darken, down to 70 % at the edge itself.
    const auto fromEdge = std::min(x < 640.0f ? x : 1280.0f - x, cheekWidth - (x < 640.0f ? x : 1280.0f - x));
    brightness *= 0.7f + 0.3f * smoothStep(0.0f, 5.0f, fromEdge);
    return scaledBy(juce::Colour(0xff5e3822), brightness);
}

// The tests run from the outside in, and their order matters: the band lies within the plate, so
// it has to be tested before the enamel takes everything that is left.
juce::Colour panelSurface(float x, float y)
{
    if (x < cheekWidth || x >= 1280.0f - cheekWidth)
        return walnut(x, y);
    if (!panelPlate.contains(x, y))
        return juce::Colour(0xff141312);
    if (onBand({ x, y }))
    {
        // Noise that changes slowly in x and quickly in y gives horizontal brush marks.
        const auto brushed = 0.07f * valueNoise(x * 0.015f, y * 2.0f, 31u)
                             + 0.03f * latticeNoise(static_cast<int>(x * 2.0f), static_cast<int>(y * 2.0f), 32u);
        return scaledBy(bandColour, 1.0f + brushed);
    }
    // Equal scales in x and y make the enamel cloudy, with no direction.
    const auto mottle = 0.011f * valueNoise(x * 0.06f, y * 0.06f, 41u)
                        + 0.008f * latticeNoise(static_cast<int>(x * 2.0f), static_cast<int>(y * 2.0f), 42u);
    // The light falls evenly from 1.03 at the top to 0.97 at y = 530.
    const auto light = 1.03f - 0.06f * (y / 530.0f);
    return scaledBy(enamel, light + mottle);
}

void paintSurfaces(juce::Image& image)
{
    // The image is created uncleared, so this loop has to set every pixel. It also overwrites
    // whatever is there, so it must run before any other drawing.
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            pixels.setPixelColour(x, y,
                                  panelSurface((static_cast<float>(x) + 0.5f) / pixelScale,
                                               (static_cast<float>(y) + 0.5f) / pixelScale));
}

void paintPlateEdges(juce::Graphics& g)
{
    g.setColour(juce::Colours::white.withAlpha(0.5f));
    // A line is centred on its coordinates, so the half pixel offset keeps this one inside the
    // plate, covering y = 5 to 6.
    g.drawLine(panelPlate.getX(), panelPlate.getY() + 0.5f, panelPlate.getRight(), panelPlate.getY() + 0.5f, 1.0f);
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    g.drawLine(panelPlate.getX(), panelPlate.getBottom() - 0.5f, panelPlate.getRight(), panelPlate.getBottom() - 0.5f,
               1.0f);
    g.setColour(juce::Colours::black.withAlpha(0.3f));
    g.drawRect(panelPlate, 0.8f);

    // The band is a separate anodised plate set into the panel.
    g.setColour(juce::Colours::black.withAlpha(0.25f));
    g.drawRoundedRectangle(lowerBand.expanded(1.5f).translated(0.0f, 0.8f), 5.0f, 1.4f);
    g.setColour(juce::Colour(0xff5a5a5e));
    g.drawRoundedRectangle(lowerBand.reduced(0.5f), 4.0f, 0.7f);
}

void paintScrew(juce::Graphics& g, juce::Point<float> centre, float slotAngle)
{
    const auto radius = 6.5f;
    g.setColour(juce::Colours::black.withAlpha(0.3f));
    g.fillEllipse(
        juce::Rectangle<float>(radius * 2.0f + 1.5f, radius * 2.0f + 1.5f).withCentre(centre.translated(0.6f, 1.0f)));
    // The gradient is radial and starts above and left of the centre, matching the light on the
    // knobs.
    juce::ColourGradient head(juce::Colour(0xfff2f2f0), centre.x - radius * 0.5f, centre.y - radius * 0.6f,
                              juce::Colour(0xff707274), centre.x + radius, centre.y + radius, true);
    g.setGradientFill(head);
    g.fillEllipse(juce::Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(centre));
    g.setColour(juce::Colour(0xff55575a));
    g.drawEllipse(juce::Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(centre), 0.5f);
    // An offset from the origin rather than a point on the panel; adding and subtracting it gives
    // the two ends of the slot, each 0.85 radii out.
    const auto along = dial::polar({}, radius * 0.85f, slotAngle);
    g.setColour(juce::Colour(0xff2c2d2f));
    g.drawLine(juce::Line<float>(centre - along, centre + along), 1.6f);
    g.setColour(juce::Colours::white.withAlpha(0.5f));
    g.drawLine(juce::Line<float>(centre - along, centre + along).withShortenedStart(0.5f).withShortenedEnd(0.5f), 0.4f);
}

// The type plate riveted to the top right corner.
void paintTypePlate(juce::Graphics& g, const Lettering& lettering, juce::Rectangle<float> area)
{
    g.setColour(juce::Colours::black.withAlpha(0.25f));
    g.fillRoundedRectangle(area.translated(0.6f, 1.2f), 3.0f);
    juce::ColourGradient metal(juce::Colour(0xffd9dadc), area.getX(), area.getY(), juce::Colour(0xffa4a6aa),
                               area.getRight(), area.getBottom(), false);
    metal.addColour(0.5, juce::Colour(0xffc4c6c9));
    g.setGradientFill(metal);
    g.fillRoundedRectangle(area, 3.0f);
    g.setColour(juce::Colour(0xff6b6d71));
    g.drawRoundedRectangle(area, 3.0f, 0.6f);
    g.setColour(juce::Colour(0xff2b2a28));
    g.drawRoundedRectangle(area.reduced(3.0f), 1.5f, 0.5f);
    // The rivets sit 8 pixels in from either end, so the texts between them have to stay clear of
    // that margin.
    for (const auto x : { area.getX() + 8.0f, area.getRight() - 8.0f })
    {
        juce::ColourGradient rivet(juce::Colours::white, x - 1.0f, area.getCentreY() - 1.5f, juce::Colour(0xff77797d),
                                   x + 2.0f, area.getCentreY() + 2.0f, true);
        g.setGradientFill(rivet);
        g.fillEllipse(juce::Rectangle<float>(4.0f, 4.0f).withCentre({ x, area.getCentreY() }));
    }
    const auto ink = juce::Colour(0xff1f1e1c);
    lettering.draw(g, "TYPE 3", { lettering.heightForCaps(10.0f), 0.25f, 0.6f, ink },
                   { area.getCentreX(), area.getY() + 14.0f });
    lettering.draw(g, "TWO CHANNEL", { lettering.heightForCaps(legendCaps), 0.08f, 0.15f, ink },
                   { area.getCentreX(), area.getBottom() - 12.0f });
}

// The two colours belong together and depend on the surface: dark letters with a translucent white
// lip on enamel, cream letters with a translucent black lip on the band.
struct Ink
{
    juce::Colour colour;
    juce::Colour lip;
};

Ink inkAt(juce::Point<float> p)
{
    return onBand(p) ? Ink { bandInk, bandLip } : Ink { panelInk, panelLip };
}

// Legends are sized by the height of their capitals, the measure of how
// well they read on the panel.
void engrave(juce::Graphics& g, const Lettering& lettering, const juce::String& text, float capHeight,
             juce::Point<float> centre, float tracking = 0.12f, float weight = 0.25f)
{
    // One point decides for the whole text, so a legend across the band's edge would keep a single
    // ink.
    const auto ink = inkAt(centre);
    lettering.drawEngraved(g, text, { lettering.heightForCaps(capHeight), tracking, weight, ink.colour }, centre,
                           ink.lip);
}

// A scale label around a dial, pushed out along its angle until the edge of
// its box nearest the dial's centre lies at innerRadius.
void engraveOnDial(juce::Graphics& g, const Lettering& lettering, const juce::String& text, float capHeight,
                   juce::Point<float> centre, float innerRadius, float angle)
{
    // Tracking and weight must equal those passed to engrave below, or the measured width would
    // not be that of the drawn text. The colour stays empty because engrave chooses it.
    const Lettering::Style style { lettering.heightForCaps(capHeight), 0.0f, 0.2f, {} };
    const auto halfWidth = lettering.width(text, style) * 0.5f;
    // How far the label's box extends from its centre towards the dial. For a box 12 wide and 8
    // high this is 4 at the top of the dial, 6 at the side and about 6.8 at 144 degrees.
    const auto reach = std::abs(std::sin(angle)) * halfWidth + std::abs(std::cos(angle)) * capHeight * 0.5f;
    engrave(g, lettering, text, capHeight, dial::polar(centre, innerRadius + reach, angle), 0.0f, 0.2f);
}

// A longer label beside a dial: it starts at the point on the right half,
// ends there on the left half, and sits above the point at the top and
// below it at the bottom, so it never reaches back over the scale.
void engraveBeside(juce::Graphics& g, const Lettering& lettering, const juce::String& text, float capHeight,
                   juce::Point<float> at, float angle)
{
    // As in engraveOnDial, these values have to match the engrave call at the end.
    const Lettering::Style style { lettering.heightForCaps(capHeight), 0.05f, 0.2f, {} };
    const auto halfWidth = lettering.width(text, style) * 0.5f;
    const auto side = std::sin(angle);
    const auto up = std::cos(angle);
    auto centre = at;
    // 0.35 is the sine of about 20 degrees: a label closer than that to straight up or down stays
    // centred in x, and one that close to sideways stays centred in y. At 144 degrees both shifts
    // apply, so the text starts at the point and hangs below it; at 0 it only moves up by half its
    // height.
    if (std::abs(side) > 0.35f)
        centre.x += side > 0.0f ? halfWidth : -halfWidth;
    if (std::abs(up) > 0.35f)
        centre.y += up > 0.0f ? -capHeight * 0.5f : capHeight * 0.5f;
    engrave(g, lettering, text, capHeight, centre, 0.05f, 0.2f);
}

void paintTick(juce::Graphics& g, juce::Point<float> centre, float inner, float outer, float angle, float thickness)
{
    // The ink is taken at the dial's centre, not at the tick, so all marks of one knob share a
    // colour.
    g.setColour(inkAt(centre).colour);
    g.drawLine(juce::Line<float>(dial::polar(centre, inner, angle), dial::polar(centre, outer, angle)), thickness);
}

void paintKnobScale(juce::Graphics& g, const Lettering& lettering, const KnobPlace& knob)
{
    const auto radius = dial::knobRadius(knob.kind);
    // Logical pixels here, while the knob strip multiplies the same radius by pixelScale. A radius
    // of 29 puts the ticks between 33 and 38 and the labels from 40.5 outwards.
    const auto tickInner = radius + 4.0f;
    const auto tickOuter = radius + 9.0f;
    const auto labelRadius = tickOuter + 2.5f;
    const auto c = knob.centre;
    // The Mode knob is recognised only by having three choices, so another selector with three
    // positions would get its names and layout too.
    const auto isMode = knob.scale == KnobScale::choices && knob.numFrames == 3;

    if (knob.scale == KnobScale::choices)
    {
        // The chosen list needs an entry for each frame, since the loop indexes it by frame
        // number.
        const auto& names = isMode ? modeChoices : springSizeChoices;
        for (int i = 0; i < knob.numFrames; ++i)
        {
            const auto angle = dial::selectorAngle(i, knob.numFrames);
            paintTick(g, c, tickInner, tickOuter - 1.0f, angle, 1.4f);
            if (isMode)
                engraveBeside(g, lettering, names[i], scaleCaps, dial::polar(c, labelRadius - 1.0f, angle), angle);
            else
                engraveOnDial(g, lettering, names[i], scaleCaps, c, labelRadius - 1.0f, angle);
        }
    }
    else
    {
        // 21 ticks stand 14.4 degrees apart. The even steps are longer and thicker and fall on the
        // angles of the numbers 0 to 10, which are 28.8 degrees apart.
        for (int step = 0; step <= 20; ++step)
        {
            const auto angle = dial::continuousAngle(static_cast<float>(step) / 20.0f);
            const auto major = step % 2 == 0;
            paintTick(g, c, tickInner, major ? tickOuter : tickOuter - 2.5f, angle, major ? 1.1f : 0.7f);
        }
        if (knob.scale == KnobScale::zeroToTen)
        {
            for (int number = 0; number <= 10; ++number)
            {
                const auto angle = dial::continuousAngle(static_cast<float>(number) / 10.0f);
                engraveOnDial(g, lettering, juce::String(number), scaleCaps, c, labelRadius, angle);
            }
        }
        else if (knob.scale == KnobScale::boostCut)
        {
            // The string holds bytes outside ASCII, hence fromUTF8. The two signs mark the ends of
            // the sweep and 0 its middle, straight up.
            engraveOnDial(g, lettering, juce::String::fromUTF8("\xe2\x88\x92"), signCaps, c, labelRadius,
                          dial::sweepStart);
            engraveOnDial(g, lettering, "+", signCaps, c, labelRadius, dial::sweepEnd);
            engraveOnDial(g, lettering, "0", scaleCaps, c, labelRadius, 0.0f);
        }
        else
        {
            // This branch takes every scale not named above, so a new KnobScale value would be
            // labelled DRY and WET until it gets a branch of its own.
            engraveBeside(g, lettering, "DRY", scaleCaps, dial::polar(c, labelRadius - 1.0f, dial::sweepStart),
                          dial::sweepStart);
            engraveBeside(g, lettering, "WET", scaleCaps, dial::polar(c, labelRadius - 1.0f, dial::sweepEnd),
                          dial::sweepEnd);
        }
    }
    // The Mode knob's choices fill the space below it, so its name goes on top.
    const auto legendY = isMode ? c.y - labelRadius - scaleCaps - 12.0f : c.y + labelRadius + 10.5f;
    // With a knob radius of 29 the name is centred 51 pixels below the knob's centre, or 60.5
    // above it for Mode.
    engrave(g, lettering, knob.legend, legendCaps, { c.x, legendY }, 0.12f, 0.3f);
}

// A bracket over a group of controls with its name set into the line.
void paintGroupBracket(juce::Graphics& g, const Lettering& lettering, const juce::String& name, float left, float right,
                       float y)
{
    // The bracket always uses the band's colours instead of asking inkAt, so it belongs on the
    // band.
    const Lettering::Style style { lettering.heightForCaps(legendCaps), 0.25f, 0.25f, bandInk };
    // The 6 extra pixels are the gap between name and line on either side. A name 60 wide over 150
    // to 612 stops the line at 345 and resumes it at 417. The name has to leave room: on a bracket
    // 80 wide, one wider than 68 would make the two halves overlap.
    const auto halfText = lettering.width(name, style) * 0.5f + 6.0f;
    const auto middle = (left + right) * 0.5f;
    g.setColour(bandInk.withAlpha(0.8f));
    g.drawLine(left, y, middle - halfText, y, 0.8f);
    g.drawLine(middle + halfText, y, right, y, 0.8f);
    // Short stubs turn down at both ends, so the bracket opens towards the controls below.
    g.drawLine(left, y, left, y + 5.0f, 0.8f);
    g.drawLine(right, y, right, y + 5.0f, 0.8f);
    lettering.drawEngraved(g, name, style, { middle, y }, bandLip);
}

void paintTitle(juce::Graphics& g, const Lettering& lettering)
{
    const auto centre = productName.getCentre();
    // 33 is a font height, whereas the smaller texts here give the height of their capitals.
    lettering.drawEngraved(g, "TANGLO", { 33.0f, 0.22f, 1.3f, panelInk }, centre.translated(0.0f, -2.0f), panelLip);
    g.setColour(accentRed);
    g.fillRect(juce::Rectangle<float>(150.0f, 1.6f).withCentre(centre.translated(0.0f, 17.5f)));
    // Only x follows productName; the height of this line is fixed.
    lettering.drawEngraved(g, "SPRING  REVERBERATOR", { lettering.heightForCaps(legendCaps), 0.3f, 0.3f, panelInk },
                           { centre.x, 73.0f }, panelLip);
}

void paintMaker(juce::Graphics& g, const Lettering& lettering)
{
    lettering.drawEngraved(g, "QUORVANE", { lettering.heightForCaps(10.0f), 0.3f, 0.9f, panelInk }, { 132.0f, 34.0f },
                           panelLip);
    lettering.drawEngraved(g, "AUDIO  INSTRUMENTS", { lettering.heightForCaps(legendCaps), 0.12f, 0.2f, panelInk },
                           { 132.0f, 54.0f }, panelLip);
    // The plate ends at x = 1212, short of the corner screw, whose head starts at 1219.5.
    paintTypePlate(g, lettering, { 1088.0f, 16.0f, 124.0f, 46.0f });
}

void paintToggleLegends(juce::Graphics& g, const Lettering& lettering)
{
    engrave(g, lettering, "POWER", legendCaps, { powerToggle.getCentreX(), powerToggle.getY() - 12.0f }, 0.12f, 0.3f);
    // The height comes from the power toggle, so both names stand on one line even if the toggles
    // differ in size.
    engrave(g, lettering, "DRY MUTE", legendCaps, { dryMuteToggle.getCentreX(), powerToggle.getY() - 12.0f }, 0.12f,
            0.3f);
    // The lever up mutes the dry signal.
    engrave(g, lettering, "ON", legendCaps, { dryMuteToggle.getRight() + 13.0f, dryMuteToggle.getY() + 12.0f }, 0.1f,
            0.2f);
    engrave(g, lettering, "OFF", legendCaps, { dryMuteToggle.getRight() + 15.0f, dryMuteToggle.getBottom() - 12.0f },
            0.1f, 0.2f);
    engrave(g, lettering, "LINK", legendCaps, { linkToggle.getCentreX(), linkToggle.getY() - 9.0f }, 0.1f, 0.25f);
    // A seat ring for the link button and the power button's collar.
    g.setColour(juce::Colours::black.withAlpha(0.25f));
    g.drawRoundedRectangle(linkToggle.expanded(2.0f), 4.0f, 1.0f);
    g.setColour(juce::Colours::black.withAlpha(0.18f));
    // The shadow goes down first; the collar then covers all but its rim and shows as a ring 1.5
    // pixels wide around the button's bounds.
    g.fillEllipse(powerToggle.expanded(3.0f).translated(0.0f, 1.0f));
    g.setColour(juce::Colour(0xff2a2724));
    g.fillEllipse(powerToggle.expanded(1.5f));

    engrave(g, lettering, "SPRING TYPE", legendCaps, { springSwitch.getCentreX(), springSwitch.getY() - 13.0f }, 0.12f,
            0.3f);
    // Midway between the two meters, so one legend serves both.
    const auto meterCentre = (meterA.getCentreX() + meterB.getCentreX()) * 0.5f;
    engrave(g, lettering, "OUTPUT LEVEL", legendCaps, { meterCentre, meterA.getBottom() + 18.0f }, 0.2f, 0.2f);
}

void paintSwitchRecess(juce::Graphics& g)
{
    g.setColour(juce::Colours::black.withAlpha(0.3f));
    // Growing by 3 and moving down by 1 leaves 2 pixels showing above the switch, 3 at the sides
    // and 4 below.
    g.fillRoundedRectangle(springSwitch.expanded(3.0f).translated(0.0f, 1.0f), 5.0f);
}
} // namespace

// The powered flag reaches only the two meter faces; everything else is drawn alike in both
// versions.
juce::Image renderPanel(const Lettering& lettering, bool powered)
{
    // The factor 2 must agree with pixelScale, which maps the drawing onto this image. Skipping
    // the clear is fine because paintSurfaces fills it all.
    juce::Image image(juce::Image::RGB, panelWidth * 2, panelHeight * 2, false, juce::SoftwareImageType());
    paintSurfaces(image);

    juce::Graphics g(image);
    // From here on coordinates are logical pixels. The transform stays in force for all later
    // calls, including the meter faces.
    g.addTransform(juce::AffineTransform::scale(pixelScale));
    paintPlateEdges(g);
    paintScrew(g, { 54.0f, 24.0f }, 0.6f);
    paintScrew(g, { 1226.0f, 24.0f }, -0.3f);
    paintScrew(g, { 54.0f, 506.0f }, 1.2f);
    paintScrew(g, { 1226.0f, 506.0f }, 0.2f);
    paintTitle(g, lettering);
    paintMaker(g, lettering);
    paintToggleLegends(g, lettering);
    paintSwitchRecess(g);
    // The same table that main renders the knob strips from, so a knob added there gets both its
    // strip and its printed scale.
    for (const auto& knob : knobs)
        paintKnobScale(g, lettering, knob);
    paintGroupBracket(g, lettering, "REVERB", 150.0f, 612.0f, 372.0f);
    paintGroupBracket(g, lettering, "EQUALIZER", 668.0f, 998.0f, 372.0f);
    paintGroupBracket(g, lettering, "BLEND", 1052.0f, 1132.0f, 372.0f);
    paintMeterFace(g, lettering, meterA, "A", powered);
    paintMeterFace(g, lettering, meterB, "B", powered);
    return image;
}
} // namespace artgen
