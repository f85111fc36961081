#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QVA
{
// The six-key spring-type switch: a horizontal slider drawn as one row of a
// strip, the row of the chosen key while powered, the all-unlit row otherwise.
class TangloSwitch : public juce::Slider
{
public:
    TangloSwitch(const juce::String& imageName, juce::Rectangle<int> bounds);
    ~TangloSwitch() override;

    void paint(juce::Graphics& g) override;

    void setPowered(bool isPowered) noexcept { powered = isPowered; }
    bool isPowered() const noexcept { return powered; }

    // The row of the strip that paint draws.
    juce::Rectangle<int> sourceArea() const;

    static constexpr int unlitRow = 6;

private:
    bool powered = true;
    juce::Image image;
    int frameWidth = 0;
    int frameHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TangloSwitch)
};
} // namespace QVA
