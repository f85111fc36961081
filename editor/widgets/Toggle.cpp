/*
 * Draws a two-state button from an image with one row per state and one or more columns;
 * sourceArea picks the frame from state, inversion and column.
 */
#include "editor/widgets/Toggle.h"

#include "editor/ResourceImages.h"
#include "editor/widgets/StripFrame.h"

namespace QVA
{
Toggle::Toggle(const juce::String& imageName, juce::Rectangle<int> bounds) : image(productImage(imageName.toRawUTF8()))
{
    frameWidth = image.getWidth();
    frameHeight = image.getHeight() / 2;
    setBounds(bounds);
}

Toggle::~Toggle() = default;

void Toggle::setNumColumns(int newNumColumns)
{
    // A count below 1 is refused, which keeps the width calculation from dividing by zero.
    if (newNumColumns == numColumns || newNumColumns < 1)
        return;
    numColumns = newNumColumns;
    frameWidth = image.getWidth() / numColumns;
}

void Toggle::setColumn(int newColumn)
{
    if (newColumn == column)
        return;
    column = newColumn;
    repaint();
}

juce::Rectangle<int> Toggle::sourceArea() const
{
    // On and not inverted, or off and inverted, gives the top row.
    const bool topRow = getToggleState() == !inverted;
    return { frameWidth * column, topRow ? 0 : frameHeight, frameWidth, frameHeight };
}

void Toggle::paint(juce::Graphics& g)
{
    drawStripFrame(g, image, sourceArea(), getWidth(), getHeight());
}

void Toggle::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (onDoubleClick)
        onDoubleClick(event);
    juce::Button::mouseDown(event);
}
} // namespace QVA
