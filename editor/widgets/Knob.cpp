/*
 * Runs a rotary slider whose value picks a filmstrip frame in sourceArea, with optional
 * right-button callbacks and optional snapping of dragged values. Both callbacks run before the
 * slider's own handling, which still receives the event.
 */
#include "editor/widgets/Knob.h"

#include "editor/ResourceImages.h"
#include "editor/widgets/StripFrame.h"

namespace QVA
{
Knob::Knob(const juce::String& imageName, int frames, juce::Rectangle<int> centre)
    : juce::Slider(juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox),
      area(centre.getX() - centre.getWidth() / 2, centre.getY() - centre.getHeight() / 2, centre.getWidth(),
           centre.getHeight()),
      image(productImage(imageName.toRawUTF8())), numFrames(frames)
{
    frameWidth = image.getWidth();
    frameHeight = numFrames > 0 ? image.getHeight() / numFrames : 0;
    setBounds(area);
}

Knob::~Knob() = default;

void Knob::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() && onRightMouseDown)
        onRightMouseDown(event);
    juce::Slider::mouseDown(event);
}

void Knob::mouseUp(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() && onRightMouseUp)
        onRightMouseUp(event);
    juce::Slider::mouseUp(event);
}

juce::Rectangle<int> Knob::sourceArea() const
{
    const double minimum = getMinimum();
    const double maximum = getMaximum();
    int frame = 0;
    // A range without width would divide by zero, and a single frame needs no position, so both
    // show frame 0.
    if (maximum > minimum && numFrames > 1)
    {
        // With 128 frames over 0 to 1, value 0.5 gives 63.5 and so frame 63.
        const double position = double(numFrames - 1) / (maximum - minimum) * (getValue() - minimum);
        frame = juce::jlimit(0, numFrames - 1, int(position));
    }
    return { 0, frame * frameHeight, frameWidth, frameHeight };
}

void Knob::paint(juce::Graphics& g)
{
    drawStripFrame(g, image, sourceArea(), area.getWidth(), area.getHeight());
}

double Knob::snapValue(double attemptedValue, DragMode)
{
    if (snapMode == 0)
        return attemptedValue;
    // The first match wins, so thresholds must ascend. A matching threshold without a partner in
    // snapValues gives 0, and a value above all thresholds gives 1.
    for (int i = 0; i < snapThresholds.size(); ++i)
        if (attemptedValue <= snapThresholds[i])
            return i < snapValues.size() ? snapValues[i] : 0.0;
    return 1.0;
}
} // namespace QVA
