#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace QVA
{
// A slider drawn as one frame of a vertical filmstrip, frame 0 for the lowest
// value. The frame is truncated, never rounded, from the slider's position in
// its range and drawn at the size of the constructor's rectangle.
class Knob : public juce::Slider
{
public:
    // centre: x and y are the knob's centre point, width and height its size.
    Knob(const juce::String& imageName, int numFrames, juce::Rectangle<int> centre);
    ~Knob() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    double snapValue(double attemptedValue, DragMode dragMode) override;

    // The part of the strip that paint draws for the current value.
    juce::Rectangle<int> sourceArea() const;

    std::function<void(const juce::MouseEvent&)> onRightMouseDown;
    std::function<void(const juce::MouseEvent&)> onRightMouseUp;

    // snapMode 0 leaves drag values alone; otherwise the first threshold not
    // below a value selects the entry of snapValues with the same index.
    int snapMode = 0;
    juce::Array<double> snapValues;
    juce::Array<double> snapThresholds;

private:
    juce::Rectangle<int> area;
    juce::Image image;
    int numFrames;
    int frameWidth = 0;
    int frameHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Knob)
};
} // namespace QVA
