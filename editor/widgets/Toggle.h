#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace QVA
{
// An on/off button drawn from an image of two rows, one per state. By
// default the top row shows "on"; an inverted toggle shows "off" on top.
class Toggle : public juce::ToggleButton
{
public:
    Toggle(const juce::String& imageName, juce::Rectangle<int> bounds);
    ~Toggle() override;

    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

    void setInverted(bool shouldBeInverted) { inverted = shouldBeInverted; }
    void setNumColumns(int newNumColumns);
    void setColumn(int newColumn);

    // The part of the image that paint draws for the current state.
    juce::Rectangle<int> sourceArea() const;

    std::function<void(const juce::MouseEvent&)> onDoubleClick;

private:
    bool inverted = false;
    juce::Image image;
    int frameWidth = 0;
    int frameHeight = 0;
    int numColumns = 1;
    int column = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Toggle)
};
} // namespace QVA
