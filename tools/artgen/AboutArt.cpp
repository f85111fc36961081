/*
 * Paints the About picture in layers: a shaded backdrop, then a column of text on the left and a
 * side view of a spring tank on the right. The backdrop is written pixel by pixel in image
 * coordinates, while the rest is drawn through a Graphics scaled by geometry::pixelScale and so
 * uses panel units. The backdrop must come first because it overwrites the whole image. Text is
 * placed by its centre, so the helpers add or subtract half its measured width to line it up with
 * an edge.
 */
#include "AboutArt.h"

#include "PanelGeometry.h"
#include "Shading.h"

#include <cmath>

namespace artgen
{
namespace
{
const juce::Colour ivory { 0xffeae2cc };
const juce::Colour dimIvory { 0xffa69f8d };
const juce::Colour amber { 0xffe8a33a };

void paintBackdrop(juce::Image& image)
{
    // Write-only access is enough because the loops set every pixel and read none.
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    const auto w = static_cast<float>(pixels.width);
    const auto h = static_cast<float>(pixels.height);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
        {
            // Offsets are fractions of the image size, measured from a bright spot 62% across and
            // 45% down.
            const auto dx = (static_cast<float>(x) - w * 0.62f) / w;
            const auto dy = (static_cast<float>(y) - h * 0.45f) / h;
            // Brightness falls with the squared distance from that spot: 1.0 at the spot, and
            // about 0.47 in the upper left corner, from 1 - 0.9 * (0.384 + 0.203).
            const auto vignette = 1.0f - 0.9f * (dx * dx + dy * dy);
            const auto grain = 0.025f * latticeNoise(x, y, 51u);
            pixels.setPixelColour(x, y, scaledBy(juce::Colour(0xff1d1c1b), vignette + grain));
        }
}

// One coiled spring of the tank, drawn as a helix seen from the side.
void paintSpring(juce::Graphics& g, float left, float right, float y, float radius, int turns)
{
    // The far and near halves of the coils are collected apart so that they can be stroked in
    // different colours and widths.
    juce::Path back, front;
    // 24 segments a turn keep the curve smooth; turns must be at least 1, as steps is a divisor
    // below.
    const auto steps = turns * 24;
    for (int i = 0; i <= steps; ++i)
    {
        const auto t = static_cast<float>(i) / static_cast<float>(steps);
        const auto phase = juce::MathConstants<float>::twoPi * static_cast<float>(turns) * t;
        // An even advance plus a sideways sway of half the radius, which makes the wave lean over
        // into loops.
        const auto x = left + (right - left) * t + radius * 0.5f * std::sin(phase);
        const auto py = y + radius * std::cos(phase);
        auto& path = std::sin(phase) > 0.0f ? front : back;
        const auto previousPhase = juce::MathConstants<float>::twoPi * static_cast<float>(turns)
                                   * (static_cast<float>(i - 1) / steps);
        // When the curve passes between front and back, a new sub-path begins; otherwise a line
        // would run from the end of this half's previous stretch across to the new one.
        if (i == 0 || (std::sin(previousPhase) > 0.0f) != (std::sin(phase) > 0.0f))
            path.startNewSubPath(x, py);
        else
            path.lineTo(x, py);
    }
    // Back first, so that the near halves cross over it.
    g.setColour(dimIvory.withAlpha(0.55f));
    g.strokePath(back, juce::PathStrokeType(1.1f));
    g.setColour(ivory);
    g.strokePath(front, juce::PathStrokeType(1.5f));
}

void paintTankDrawing(juce::Graphics& g, const Lettering& lettering, juce::Rectangle<float> area)
{
    g.setColour(dimIvory.withAlpha(0.6f));
    g.drawRoundedRectangle(area, 6.0f, 1.2f);
    const auto inner = area.reduced(28.0f, 26.0f);
    for (const auto side : { inner.getX(), inner.getRight() - 34.0f })
    {
        const juce::Rectangle<float> transducer(side, inner.getY(), 34.0f, inner.getHeight());
        g.setColour(juce::Colour(0xff2e2c2a));
        g.fillRoundedRectangle(transducer, 4.0f);
        g.setColour(dimIvory);
        g.drawRoundedRectangle(transducer, 4.0f, 1.0f);
    }
    // The springs span the gap between the inner edges of the two 34-unit transducers.
    const auto springLeft = inner.getX() + 34.0f;
    const auto springRight = inner.getRight() - 34.0f;
    const auto spacing = inner.getHeight() / 3.0f;
    // Thirds of the height put the two springs at equal distances; they get 24 and 28 turns so
    // that they don't look alike.
    for (int i = 0; i < 2; ++i)
        paintSpring(g, springLeft, springRight, inner.getY() + spacing * static_cast<float>(i + 1), 15.0f, 24 + 4 * i);
    const Lettering::Style caption { lettering.heightForCaps(8.0f), 0.25f, 0.15f, dimIvory };
    // The captions keep to the drawing's width: one starts at its left edge,
    // the other ends at its right edge.
    const auto captionAt = [&](const juce::String& text, float edge, float side)
    {
        // A side of 1 moves the centre right of the edge by half the width, -1 moves it left.
        lettering.draw(g, text, caption,
                       { edge + side * lettering.width(text, caption) * 0.5f, area.getBottom() + 14.0f });
    };
    captionAt("INPUT TRANSDUCER", area.getX(), 1.0f);
    captionAt("PICK-UP", area.getRight(), -1.0f);
}

void paintLeftText(juce::Graphics& g, const Lettering& lettering)
{
    constexpr float left = 95.0f;
    const auto atLeft = [&](const juce::String& text, const Lettering::Style& style, float y) {
        lettering.draw(g, text, style, { left + lettering.width(text, style) * 0.5f, y });
    };

    atLeft("TANGLO", { 78.0f, 0.16f, 2.6f, ivory }, 112.0f);
    g.setColour(amber);
    g.fillRect(left, 150.0f, 64.0f, 3.0f);
    atLeft("SPRING REVERBERATOR", { lettering.heightForCaps(9.0f), 0.38f, 0.45f, ivory }, 178.0f);

    const Lettering::Style body { lettering.heightForCaps(8.5f), 0.02f, 0.0f, dimIvory };
    const char* const lines[] = { "Six spring types in seven lengths each, played back", "by zero-latency convolution.",
                                  "", "Mono, stereo and mono-to-stereo routing, pre-delay,",
                                  "bass cut, three-band equalizer and dry/wet blend." };
    auto y = 222.0f;
    for (const auto* line : lines)
    {
        // An empty entry draws nothing but still takes up a line's height, which leaves the gap
        // between the paragraphs.
        if (*line != 0)
            atLeft(line, body, y);
        y += 24.0f;
    }

    const Lettering::Style maker { 20.0f, 0.3f, 0.9f, ivory };
    atLeft("QUORVANE", maker, 400.0f);
    const Lettering::Style small { lettering.heightForCaps(8.0f), 0.04f, 0.0f, dimIvory };
    atLeft("Audio Instruments", small, 424.0f);
    // The text holds UTF-8 bytes beyond ASCII, which a plain char pointer to String would not
    // decode.
    atLeft(juce::String::fromUTF8(
               "Set in Source Sans Pro \xc2\xb7 \xc2\xa9 2010-2018 Adobe, SIL Open Font License 1.1"),
           small, 470.0f);
    atLeft("Click anywhere to return.", small, 494.0f);
}
} // namespace

juce::Image renderAbout(const Lettering& lettering)
{
    // Left uncleared, since paintBackdrop fills it all.
    juce::Image image(juce::Image::RGB, geometry::panelWidth * 2, geometry::aboutHeight * 2, false,
                      juce::SoftwareImageType());
    paintBackdrop(image);
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(geometry::pixelScale));
    paintLeftText(g, lettering);
    paintTankDrawing(g, lettering, { 640.0f, 150.0f, 560.0f, 190.0f });
    return image;
}
} // namespace artgen
