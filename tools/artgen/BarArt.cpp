/*
 * Draws the banner and the settings gear for the bar, each as an up frame and a pressed frame that
 * differ only in colour. Both are painted in scaled units on a transparent image, and stackFrames
 * joins each pair into one picture.
 */
#include "BarArt.h"

#include "PanelGeometry.h"
#include "StripRenderer.h"

#include <cmath>

namespace artgen
{
namespace
{
const juce::Colour up { 0xffb8b2a4 };
const juce::Colour pressed { 0xfff2ead2 };

juce::Image bannerFrame(const Lettering& lettering, bool down)
{
    juce::Image frame(juce::Image::ARGB, 342, 54, true, juce::SoftwareImageType());
    juce::Graphics g(frame);
    g.addTransform(juce::AffineTransform::scale(geometry::pixelScale));
    const auto colour = down ? pressed : up;
    // The maker's mark: a coil in a ring.
    const juce::Point<float> mark { 14.0f, 13.5f };
    g.setColour(colour);
    g.drawEllipse(juce::Rectangle<float>(20.0f, 20.0f).withCentre(mark), 1.4f);
    juce::Path coil;
    for (int i = 0; i <= 60; ++i)
    {
        const auto t = static_cast<float>(i) / 60.0f;
        // 25.13 is about four full turns (8 pi), so the coil shows four loops.
        const auto x = mark.x - 6.0f + 12.0f * t + 1.4f * std::sin(t * 25.13f);
        const auto y = mark.y + 3.6f * std::cos(t * 25.13f);
        if (i == 0)
            coil.startNewSubPath(x, y);
        else
            coil.lineTo(x, y);
    }
    g.strokePath(coil, juce::PathStrokeType(1.0f));
    const Lettering::Style name { lettering.heightForCaps(8.5f), 0.32f, 0.7f, colour };
    lettering.draw(g, "QUORVANE", name, { 30.0f + lettering.width("QUORVANE", name) * 0.5f, 13.5f });
    return frame;
}

juce::Image gearFrame(bool down)
{
    juce::Image frame(juce::Image::ARGB, 46, 54, true, juce::SoftwareImageType());
    juce::Graphics g(frame);
    g.addTransform(juce::AffineTransform::scale(geometry::pixelScale));
    const juce::Point<float> centre { 11.5f, 13.5f };
    constexpr int teeth = 8;
    juce::Path gear;
    for (int i = 0; i < teeth * 4; ++i)
    {
        // Four points a tooth, 32 in all. The half-step shift puts points 0 and 1 at about -5.6
        // and +5.6 degrees, so the first tooth points straight up.
        const auto angle = juce::MathConstants<float>::twoPi * (static_cast<float>(i) - 0.5f) / (teeth * 4.0f);
        // Points 0 and 1 of each four form the tip, 2 and 3 the gap.
        const auto radius = (i % 4 == 0 || i % 4 == 1) ? 8.6f : 6.6f;
        const juce::Point<float> p { centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle) };
        if (i == 0)
            gear.startNewSubPath(p);
        else
            gear.lineTo(p);
    }
    gear.closeSubPath();
    // Rounded before the hub is added, so only the teeth are affected.
    gear = gear.createPathWithRoundedCorners(0.8f);
    gear.addEllipse(juce::Rectangle<float>(5.6f, 5.6f).withCentre(centre));
    // Even-odd filling turns the inner circle into a hole.
    gear.setUsingNonZeroWinding(false);
    g.setColour(down ? pressed : up);
    g.fillPath(gear);
    return frame;
}
} // namespace

juce::Image renderBanner(const Lettering& lettering)
{
    // Up comes first, pressed second; the gear keeps the same order.
    return stackFrames({ bannerFrame(lettering, false), bannerFrame(lettering, true) });
}

juce::Image renderSettingsGear()
{
    return stackFrames({ gearFrame(false), gearFrame(true) });
}
} // namespace artgen
