/*
 * Turns the level held by Meter into a row of a 128-frame strip and paints it at the component's
 * size.
 */
#include "editor/widgets/ImageMeter.h"

#include "editor/ResourceImages.h"
#include "editor/widgets/StripFrame.h"

namespace QVA
{
ImageMeter::ImageMeter(const juce::String& imageName, juce::Rectangle<int> bounds)
    : Meter(bounds), image(productImage(imageName.toRawUTF8()))
{
    frameWidth = image.getWidth();
    frameHeight = image.getHeight() / numFrames;
}

ImageMeter::~ImageMeter() = default;

juce::Rectangle<int> ImageMeter::sourceArea() const
{
    // Truncates: level 0.5 gives 63.5 and so frame 63, and only level 1.0 reaches 127.
    int frame = int(double(float(numFrames - 1)) * getValue());
    if (reversed)
        frame = numFrames - 1 - frame;
    return { 0, frame * frameHeight, frameWidth, frameHeight };
}

void ImageMeter::paint(juce::Graphics& g)
{
    drawStripFrame(g, image, sourceArea(), getWidth(), getHeight());
}
} // namespace QVA
