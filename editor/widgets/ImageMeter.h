#pragma once

#include "editor/widgets/Meter.h"

namespace QVA
{
// A meter drawn as one of the 128 frames of a vertical filmstrip, scaled to
// the meter's current size.
class ImageMeter : public Meter
{
public:
    ImageMeter(const juce::String& imageName, juce::Rectangle<int> bounds);
    ~ImageMeter() override;

    void paint(juce::Graphics& g) override;

    // Counts the frames from the other end of the strip.
    void setReversed(bool shouldBeReversed) { reversed = shouldBeReversed; }

    // The part of the strip that paint draws for the current value.
    juce::Rectangle<int> sourceArea() const;

private:
    bool reversed = false;
    juce::Image image;
    int numFrames = 128;
    int frameWidth = 0;
    int frameHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ImageMeter)
};
} // namespace QVA
