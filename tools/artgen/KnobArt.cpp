/*
 * Renders the frames of one knob into a strip image. Two ways of drawing take turns: per-pixel
 * shading in polar coordinates for the metal, and vector paths for the pointer. renderKnobStrip
 * shades the shadow, bevel and brushed top once, then copies that base into each frame, adds the
 * grip turned to the frame's angle and draws the pointer on top. The light direction is one fixed
 * angle used by all the metal shading, so highlights stay put while grip and pointer turn. Lengths
 * are fractions of the knob's radius, or a few image pixels for soft edges.
 */
#include "KnobArt.h"

#include "Dial.h"
#include "Shading.h"
#include "StripRenderer.h"

#include <cmath>

namespace artgen
{
namespace
{
// The shadow reaches 1.3 radii plus an offset of 0.11 radii downwards, 1.41 in all, so a radius
// above about 70 pixels would cut it off at the frame's edge.
constexpr int frameSize = 200;
constexpr float lightAngle = -25.0f * dial::degrees;
const juce::Colour aluminium { 0xffd2d4d8 };

// A pixel seen from the frame's centre: distance in image pixels, angle in radians by the dial's
// convention, so it can be subtracted directly from lightAngle or a pointer angle.
struct Polar
{
    float distance;
    float angle;
};

Polar polarOf(int x, int y)
{
    // Adding 0.5 measures from the pixel's middle, which keeps the picture symmetrical: columns 99
    // and 100 lie at -0.5 and +0.5.
    const auto dx = static_cast<float>(x) + 0.5f - frameSize * 0.5f;
    const auto dy = static_cast<float>(y) + 0.5f - frameSize * 0.5f;
    // Passing dx first and -dy second makes 0 point up and lets angles grow clockwise, in the
    // range -pi to pi.
    return { std::hypot(dx, dy), std::atan2(dx, -dy) };
}

juce::Colour metal(float brightness)
{
    // Above full brightness the metal washes out towards white, like a
    // specular highlight.
    if (brightness <= 1.0f)
        return scaledBy(aluminium, brightness);
    // A brightness of 1.2 goes halfway to white and 1.4 reaches it.
    return mixColours(aluminium, juce::Colours::white, (brightness - 1.0f) * 2.5f);
}

float faceBrightness(const Polar& p, float faceRadius)
{
    // Squaring the cosine gives two equal bright lobes, towards the light and directly opposite,
    // as on turned metal. The fourth power narrows them: 45 degrees off the axis the sheen has
    // dropped to 0.0625. The rings depend on distance alone, so they come out concentric.
    const auto towardsLight = std::cos(p.angle - lightAngle);
    const auto sheen = std::pow(towardsLight * towardsLight, 4.0f);
    const auto rings = 0.035f * valueNoise(p.distance * 1.3f, 0.5f, 11u)
                       + 0.012f * latticeNoise(static_cast<int>(p.distance * 4.0f), 0, 12u);
    const auto falloff = 0.06f * (p.distance / faceRadius) * (p.distance / faceRadius);
    return 0.72f + 0.22f * sheen + rings - falloff;
}

float bevelBrightness(const Polar& p)
{
    // Unlike the face, the bevel has a single bright side: 1.0 towards the light, 0.16 opposite.
    // It stays at or below 1, so metal never washes it out to white.
    return 0.58f + 0.42f * std::cos(p.angle - lightAngle);
}

// The static part: shadow on the panel, bevel, brushed top.
juce::Image renderKnobBase(float radius)
{
    juce::Image base(juce::Image::ARGB, frameSize, frameSize, true, juce::SoftwareImageType());
    const auto faceRadius = radius * 0.70f;
    const auto gripInner = radius * 0.84f;
    shadePixels(base,
                [&](int x, int y)
                {
                    // The shadow's centre is moved right and down, away from the light at the
                    // upper left. This pass has to come first because the metal is laid over it.
                    const auto shadowDx = static_cast<float>(x) + 0.5f - frameSize * 0.5f - radius * 0.05f;
                    const auto shadowDy = static_cast<float>(y) + 0.5f - frameSize * 0.5f - radius * 0.11f;
                    const auto shadowDistance = std::hypot(shadowDx, shadowDy);
                    const auto shadow = 0.6f * (1.0f - smoothStep(radius * 0.85f, radius * 1.3f, shadowDistance));
                    return juce::Colours::black.withAlpha(shadow);
                });
    shadePixels(base,
                [&](int x, int y)
                {
                    const auto p = polarOf(x, y);
                    if (p.distance > gripInner + 1.0f)
                        return juce::Colours::transparentBlack;
                    const auto face = metal(faceBrightness(p, faceRadius));
                    const auto bevel = metal(bevelBrightness(p));
                    // Blending face into bevel over 1.2 pixels smooths the boundary between them.
                    const auto edge = smoothStep(faceRadius - 0.6f, faceRadius + 0.6f, p.distance);
                    auto colour = mixColours(face, bevel, edge);
                    // A fine dark line where the bevel meets the face.
                    const auto line = 1.0f - std::abs(p.distance - faceRadius) / 1.2f;
                    if (line > 0.0f)
                        colour = mixColours(colour, juce::Colour(0xff55585e), line * 0.6f);
                    // The disc extends half a pixel past the grip's inner edge, so the soft edges
                    // of base and grip overlap and leave no gap.
                    return colour.withAlpha(discCoverage(p.distance, gripInner + 0.5f));
                });
    return base;
}

// The knurled grip ring, turned to the frame's angle.
void paintGrip(juce::Image& frame, float radius, float angle, int numRidges)
{
    const auto inner = radius * 0.84f;
    shadePixels(frame,
                [&](int x, int y)
                {
                    const auto p = polarOf(x, y);
                    if (p.distance < inner - 1.0f || p.distance > radius + 1.0f)
                        return juce::Colours::transparentBlack;
                    // The ridges follow the pointer because the frame's angle is subtracted here
                    // and nowhere else in the grip. A whole number of ridges is needed for the
                    // pattern to close where the pixel angle jumps from pi to -pi.
                    const auto phase = static_cast<float>(numRidges) * (p.angle - angle);
                    const auto slope = std::sin(phase);
                    const auto valley = 0.5f - 0.5f * std::cos(phase);
                    // The slope term lights one flank of each ridge and darkens the other. It
                    // fades out straight towards and away from the light, where only the valley
                    // term still shows the ridges.
                    auto brightness = 0.46f + 0.16f * std::cos(p.angle - lightAngle)
                                      + 0.30f * slope * std::sin(p.angle - lightAngle) - 0.10f * valley;
                    // Darkening the outer tenth by up to 45 % makes the rim appear to curve away.
                    brightness *= 1.0f - 0.45f * smoothStep(radius * 0.9f, radius, p.distance);
                    auto colour = metal(brightness);
                    const auto groove = 1.0f - std::abs(p.distance - inner) / 1.4f;
                    if (groove > 0.0f)
                        colour = mixColours(colour, juce::Colour(0xff303236), groove * 0.8f);
                    const auto alpha = discCoverage(p.distance, radius) * smoothStep(inner - 1.0f, inner, p.distance);
                    return colour.withAlpha(alpha);
                });
}

void paintLinePointer(juce::Graphics& g, float radius, juce::Colour ink)
{
    const auto centre = frameSize * 0.5f;
    const auto width = radius * 0.075f;
    // Drawn pointing up; the caller's rotation turns it. The cut runs from 0.67 to 0.22 of the
    // radius, which keeps it inside the face that ends at 0.70.
    const juce::Rectangle<float> line(centre - width * 0.5f, centre - radius * 0.67f, width, radius * 0.45f);
    // Engraved: a light lip on the lower side, then the filled cut.
    g.setColour(juce::Colours::white.withAlpha(0.45f));
    g.fillRoundedRectangle(line.translated(0.8f, 0.9f), width * 0.5f);
    g.setColour(ink);
    g.fillRoundedRectangle(line, width * 0.5f);
    // The index continues across the grip as a short white mark.
    g.setColour(juce::Colour(0xfff4f1e8));
    g.fillRoundedRectangle(juce::Rectangle<float>(centre - width * 0.6f, centre - radius * 0.99f, width * 1.2f,
                                                  radius * 0.13f),
                           width * 0.4f);
}

void paintBarPointer(juce::Graphics& g, float radius)
{
    const auto centre = frameSize * 0.5f;
    const auto halfWidth = radius * 0.19f;
    // The tip reaches 0.96 of the radius and the tail only 0.66, so the longer, tapered end is the
    // one that reads.
    const auto tip = centre - radius * 0.96f;
    const auto tail = centre + radius * 0.66f;
    juce::Path bar;
    bar.startNewSubPath(centre, tip);
    bar.lineTo(centre + halfWidth, tip + halfWidth * 2.2f);
    bar.lineTo(centre + halfWidth, tail - halfWidth);
    bar.quadraticTo(centre + halfWidth, tail, centre, tail);
    bar.quadraticTo(centre - halfWidth, tail, centre - halfWidth, tail - halfWidth);
    bar.lineTo(centre - halfWidth, tip + halfWidth * 2.2f);
    bar.closeSubPath();
    bar = bar.createPathWithRoundedCorners(radius * 0.06f);

    g.setColour(juce::Colours::black.withAlpha(0.45f));
    g.fillPath(bar, juce::AffineTransform::translation(radius * 0.05f, radius * 0.09f));
    juce::ColourGradient body(juce::Colour(0xff4a4744), centre - halfWidth, 0.0f, juce::Colour(0xff121110),
                              centre + halfWidth, 0.0f, false);
    body.addColour(0.35, juce::Colour(0xff2a2826));
    g.setGradientFill(body);
    g.fillPath(bar);
    g.setColour(juce::Colour(0xff050505));
    g.strokePath(bar, juce::PathStrokeType(1.0f));
    // Painted index line along the pointing half.
    g.setColour(juce::Colour(0xfff4f1e8));
    // The line begins about 0.3 radii below the tip, where the taper is already wider than the
    // line, and stops just short of the centre.
    g.fillRoundedRectangle(juce::Rectangle<float>(centre - radius * 0.035f, tip + halfWidth * 1.6f, radius * 0.07f,
                                                  radius * 0.62f),
                           radius * 0.03f);
}
} // namespace

juce::Image renderKnobStrip(const geometry::KnobPlace& knob)
{
    const auto radius = dial::knobRadius(knob.kind) * geometry::pixelScale;
    const auto base = renderKnobBase(radius);
    // The larger gain knob gets more ridges so that their pitch stays alike: about 4.7 logical
    // pixels at radius 33 and 4.8 at radius 29.
    const auto ridges = knob.kind == geometry::KnobKind::gain ? 44 : 38;
    const auto pointerInk = knob.kind == geometry::KnobKind::gain ? juce::Colour(0xffa3251c) : juce::Colour(0xff141414);
    return renderStrip(frameSize, frameSize, knob.numFrames,
                       [&](juce::Image& frame, int index)
                       {
                           // numFrames must be at least 2, as the angle divides by numFrames - 1.
                           // Three frames give -144, 0 and 144 degrees.
                           const auto angle = dial::frameAngle(knob, index);
                           {
                               // The inner block ends this Graphics before paintGrip writes to the
                               // image's pixels.
                               juce::Graphics g(frame);
                               g.drawImageAt(base, 0, 0);
                           }
                           paintGrip(frame, radius, angle, ridges);
                           juce::Graphics g(frame);
                           g.addTransform(juce::AffineTransform::rotation(angle, frameSize * 0.5f, frameSize * 0.5f));
                           if (knob.kind == geometry::KnobKind::selector)
                               paintBarPointer(g, radius);
                           else
                               paintLinePointer(g, radius, pointerInk);
                       });
}
} // namespace artgen
