/*
 * Shows a slider's value as one of twelve equal rows of a strip; value and power state are read in
 * sourceArea at each paint.
 */
#include "editor/TangloSwitch.h"

#include "editor/ResourceImages.h"
#include "editor/widgets/StripFrame.h"

namespace QVA
{
TangloSwitch::TangloSwitch(const juce::String& imageName, juce::Rectangle<int> bounds)
    : juce::Slider(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox), image(productImage(imageName.toRawUTF8()))
{
    frameWidth = image.getWidth();
    frameHeight = image.getHeight() / 12;
    setBounds(bounds);
}

TangloSwitch::~TangloSwitch() = default;

juce::Rectangle<int> TangloSwitch::sourceArea() const
{
    // Value 2 draws the third row; row 6 follows the six keys' rows 0 to 5.
    const int row = powered ? int(getValue()) : unlitRow;
    return { 0, row * frameHeight, frameWidth, frameHeight };
}

void TangloSwitch::paint(juce::Graphics& g)
{
    drawStripFrame(g, image, sourceArea(), getWidth(), getHeight());
}
} // namespace QVA
