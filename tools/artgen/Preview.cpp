/*
 * Assembles the rendered artwork into flat pictures and saves them as PNG files: the window with
 * power on and off, the About picture, a sheet of strip frames and a sheet of full-size details.
 * writePreviews hands its image set to composeWindow, stripSheet and detailSheet, which look
 * images up by file name and mostly cut single frames out of them through drawFrame. The lookup is
 * std::map::at, so a name that is absent from the set throws. Frame sizes are in image pixels,
 * about twice the logical size of the frame's place in the window.
 */
#include "Preview.h"

#include "PanelGeometry.h"
#include "PngOutput.h"

namespace artgen
{
namespace
{
// Logical height of the bar below the panel: 530 + 29 makes the window 559 high, and the banner at
// y = 532 with a height of 27 ends exactly there.
constexpr int barHeight = 29;

// Treats strip as a grid of equal cells: the source starts at pixel (column * frameWidth, row *
// frameHeight), so row 3 of a strip of 200-pixel frames is read from y = 600. The destination is
// rounded to whole pixels because this drawImage overload takes integers.
void drawFrame(juce::Graphics& g, const juce::Image& strip, int column, int row, int frameWidth, int frameHeight,
               juce::Rectangle<float> destination)
{
    g.drawImage(strip, juce::roundToInt(destination.getX()), juce::roundToInt(destination.getY()),
                juce::roundToInt(destination.getWidth()), juce::roundToInt(destination.getHeight()),
                column * frameWidth, row * frameHeight, frameWidth, frameHeight);
}

juce::Rectangle<float> knobBounds(juce::Point<float> centre)
{
    return juce::Rectangle<float>(geometry::knobBoxSize, geometry::knobBoxSize).withCentre(centre);
}

// Frames the widgets show for the parameters' default values.
int defaultFrame(const juce::String& fileName)
{
    if (fileName == "KnobSpringMode.png")
        return 1;
    if (fileName == "KnobSpringLength.png")
        return 3;
    if (fileName == "KnobBassCut.png")
        return 12;
    if (fileName == "KnobPreDelay.png")
        return 0;
    if (fileName == "KnobDecay.png")
        return 127;
    // Next to the middle of frames 0 to 127; the input, output, EQ and mix knobs all end up here.
    return 63;
}

juce::Image composeWindow(const ImageSet& images, bool powered)
{
    using namespace geometry;
    juce::Image window(juce::Image::RGB, panelWidth, panelHeight + barHeight, true, juce::SoftwareImageType());
    juce::Graphics g(window);
    g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    g.fillAll(juce::Colours::black);
    g.drawImage(images.at(powered ? "Background.png" : "BackgroundOff.png"), { 0.0f, 0.0f, 1280.0f, 530.0f });
    const auto& banner = images.at("banner.png");
    drawFrame(g, banner, 0, 0, 342, 54, { 2.0f, 532.0f, 171.0f, 27.0f });
    drawFrame(g, images.at("settings.png"), 0, 0, 46, 54, { 1234.0f, 531.0f, 23.0f, 27.0f });

    // The toggles are inverted: row 1 shows "on".
    drawFrame(g, images.at("KnobPower.png"), 0, powered ? 1 : 0, 110, 110, powerToggle);
    drawFrame(g, images.at("KnobDryMute.png"), 0, 0, 100, 140, dryMuteToggle);
    // Column 0, row 1 of the 2 x 2 image is the amber lamp, lit. Its 45-pixel cell goes into 22
    // pixels, which is not quite half.
    drawFrame(g, images.at("SwitchLink.png"), 0, 1, 45, 45, linkToggle);
    drawFrame(g, images.at("SwitchSpringType.png"), 0, powered ? 0 : 6, 900, 100, springSwitch);
    for (const auto& knob : knobs)
        drawFrame(g, images.at(knob.fileName), 0, defaultFrame(knob.fileName), 200, 200, knobBounds(knob.centre));
    const auto needleFrame = powered ? 80 : 0;
    drawFrame(g, images.at("VUNeedle.png"), 0, needleFrame, 400, 200, meterA);
    drawFrame(g, images.at("VUNeedle.png"), 0, powered ? 96 : 0, 400, 200, meterB);
    return window;
}

juce::Image stripSheet(const ImageSet& images)
{
    const juce::StringArray strips { "KnobInputA.png", "KnobBassCut.png", "KnobSpringMode.png",
                                     "KnobSpringLength.png" };
    const int columns = 8;
    juce::Image sheet(juce::Image::RGB, columns * 100, (strips.size() + 3) * 100, true, juce::SoftwareImageType());
    juce::Graphics g(sheet);
    g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    g.fillAll(juce::Colour(0xffe4dcc6));
    for (int row = 0; row < strips.size(); ++row)
    {
        const auto& strip = images.at(strips[row]);
        const auto frames = strip.getHeight() / 200;
        for (int column = 0; column < columns; ++column)
        {
            // Spreads a long strip over the eight columns: 128 frames give 0, 18, 36 and so on up
            // to 127. A strip of up to eight frames is shown in order and jmin then repeats its
            // last one, so three frames give 0, 1, 2, 2, 2. The divisor there is frames - 1, so a
            // listed strip needs at least two frames.
            const auto frame = juce::jmin(frames - 1,
                                          column * (frames - 1) / (frames > columns ? columns - 1 : frames - 1));
            drawFrame(g, strip, 0, frame, 200, 200, { column * 100.0f, row * 100.0f, 100.0f, 100.0f });
        }
    }
    auto y = strips.size() * 100.0f;
    const auto& needle = images.at("VUNeedle.png");
    // Backing colours have to stay opaque, because drawImage applies the opacity of the current
    // colour to the images drawn after it.
    g.setColour(juce::Colour(0xfff0e0a8));
    g.fillRect(0.0f, y, 800.0f, 100.0f);
    // Shows frames 0, 42, 84 and 126, so the needle strip must hold at least 127 frames.
    for (int i = 0; i < 4; ++i)
        drawFrame(g, needle, 0, i * 42, 400, 200, { i * 200.0f, y, 200.0f, 100.0f });
    y += 100.0f;
    const auto& springSwitch = images.at("SwitchSpringType.png");
    drawFrame(g, springSwitch, 0, 3, 900, 100, { 0.0f, y, 450.0f, 50.0f });
    drawFrame(g, springSwitch, 0, 6, 900, 100, { 0.0f, y + 50.0f, 450.0f, 50.0f });
    drawFrame(g, images.at("KnobPower.png"), 0, 0, 110, 110, { 460.0f, y, 55.0f, 55.0f });
    drawFrame(g, images.at("KnobPower.png"), 0, 1, 110, 110, { 520.0f, y, 55.0f, 55.0f });
    drawFrame(g, images.at("KnobDryMute.png"), 0, 0, 100, 140, { 580.0f, y, 50.0f, 70.0f });
    drawFrame(g, images.at("KnobDryMute.png"), 0, 1, 100, 140, { 635.0f, y, 50.0f, 70.0f });
    g.drawImage(images.at("SwitchLink.png"), { 700.0f, y, 45.0f, 45.0f });
    y += 100.0f;
    g.setColour(juce::Colours::black);
    g.fillRect(0.0f, y, 800.0f, 100.0f);
    g.drawImage(images.at("banner.png"), { 10.0f, y + 10.0f, 171.0f, 54.0f });
    g.drawImage(images.at("settings.png"), { 200.0f, y + 10.0f, 23.0f, 54.0f });
    return sheet;
}
// Single frames at their full pixel size, to judge the detail.
juce::Image detailSheet(const ImageSet& images)
{
    juce::Image sheet(juce::Image::RGB, 1000, 400, true, juce::SoftwareImageType());
    juce::Graphics g(sheet);
    g.setColour(juce::Colour(0xffe4dcc6));
    g.fillRect(0, 0, 1000, 200);
    g.setColour(juce::Colour(0xff1e1e20));
    g.fillRect(0, 200, 1000, 200);
    const juce::StringArray strips { "KnobInputA.png", "KnobSpringMode.png", "KnobEQLow.png" };
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < strips.size(); ++i)
            drawFrame(g, images.at(strips[i]), 0, row == 0 ? 0 : 1, 200, 200,
                      { i * 200.0f, row * 200.0f, 200.0f, 200.0f });
    // Copies 400 x 400 image pixels one to one, without resampling; they cover the panel from
    // logical (280, 70) to (480, 270).
    g.drawImage(images.at("Background.png"), 600, 0, 400, 400, 560, 140, 400, 400);
    return sheet;
}
} // namespace

void writePreviews(const ImageSet& images, const juce::File& directory)
{
    directory.createDirectory();
    writePng(composeWindow(images, true), directory.getChildFile("window-power-on.png"));
    writePng(composeWindow(images, false), directory.getChildFile("window-power-off.png"));
    writePng(images.at("About.png").rescaled(1280, 529, juce::Graphics::highResamplingQuality),
             directory.getChildFile("about.png"));
    writePng(stripSheet(images), directory.getChildFile("strips.png"));
    writePng(detailSheet(images), directory.getChildFile("detail.png"));
}
} // namespace artgen
