#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QVA
{
// The About panel: a full-size picture with the version text. The editor
// keeps it behind the background and brings it to the front on request; a
// release on the picture sends it back.
class About : public juce::Component
{
public:
    About();
    ~About() override;

    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label& getVersionLabel() noexcept { return versionLabel; }

private:
    juce::Label versionLabel;
    juce::ImageComponent aboutBackground { "AboutBackground" };
    juce::String versionText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(About)
};
} // namespace QVA
