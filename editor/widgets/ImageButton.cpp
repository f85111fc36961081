/*
 * Draws a button from the frame that sourceArea picks; setImage derives the frame size from the
 * image and its frame count.
 */
#include "editor/widgets/ImageButton.h"

#include "editor/widgets/StripFrame.h"

namespace QVA
{
ImageButton::ImageButton(juce::Image newImage, juce::Rectangle<int> bounds) : juce::Button("ImageButton")
{
    setBounds(bounds);
    setImage(newImage, 1);
}

ImageButton::~ImageButton() = default;

void ImageButton::setImage(juce::Image newImage, int newNumFrames)
{
    numFrames = newNumFrames;
    // Image comparison looks at whether the pixel data is shared, not at the pixels.
    if (newImage != image)
        image = newImage;
    // A frame count of 0 gives empty frames instead of a division by zero.
    frameHeight = numFrames > 0 ? image.getHeight() / numFrames : 0;
    frameWidth = image.getWidth();
    repaint();
}

juce::Rectangle<int> ImageButton::sourceArea(bool down) const
{
    const int frame = down ? downFrame : upFrame;
    return { 0, frame * frameHeight, frameWidth, frameHeight };
}

void ImageButton::paintButton(juce::Graphics& g, bool, bool down)
{
    drawStripFrame(g, image, sourceArea(down), getWidth(), getHeight());
}
} // namespace QVA
