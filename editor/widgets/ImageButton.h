#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QVA
{
// A push button drawn from a vertical strip: the top frame while released,
// the next one while pressed, stretched over the button.
class ImageButton : public juce::Button
{
public:
    ImageButton(juce::Image image, juce::Rectangle<int> bounds);
    ~ImageButton() override;

    void setImage(juce::Image newImage, int newNumFrames);

    // The part of the strip drawn in the released or pressed state.
    juce::Rectangle<int> sourceArea(bool down) const;

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

private:
    int upFrame = 0;
    int downFrame = 1;
    juce::Image image;
    int numFrames = 1;
    int frameWidth = 0;
    int frameHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ImageButton)
};
} // namespace QVA
