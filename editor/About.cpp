/*
 * Builds a panel from a picture that fills it and a version label near its upper right corner. The
 * constructor makes the text and sizes the label once; resized() only moves it and relies on that
 * width. The picture covers the panel, so clicks on it reach mouseUp() through a mouse listener.
 */
#include "editor/About.h"

#include "editor/JuceCompat.h"
#include "editor/ProductInfo.h"
#include "resources/FrameworkResources.h"
#include "resources/ProductResources.h"

#include <cmath>

namespace QVA
{
About::About() : juce::Component("About")
{
    setOpaque(true);
    aboutBackground.setImage(juce::ImageCache::getFromMemory(ProductResources::About_png,
                                                             ProductResources::About_pngSize),
                             juce::RectanglePlacement::centred);
    aboutBackground.addMouseListener(this, true);
    addAndMakeVisible(aboutBackground);

    versionText = juce::String("VERSION ") + ProductInfo::version + " BUILD " + ProductInfo::build;

    const auto typeface = juce::Typeface::createSystemTypefaceFor(FrameworkResources::source_sans_pro_otf,
                                                                  FrameworkResources::source_sans_pro_otfSize);
    const auto font = JuceCompat::fontFor(typeface);
    // The width is measured at height 16, while the label takes its font and height from the
    // default 14.
    const auto textWidth = JuceCompat::stringBounds(font.withHeight(16.0f), versionText).getWidth();
    versionLabel.setSize(int(std::ceil(textWidth)), int(font.getHeight()));
    versionLabel.setText(versionText, juce::dontSendNotification);
    versionLabel.setFont(font);
    addAndMakeVisible(versionLabel);
}

About::~About() = default;

void About::mouseUp(const juce::MouseEvent&)
{
    toBack();
}

void About::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}

void About::resized()
{
    aboutBackground.setBounds(getLocalBounds());
    // Keeps the right edge 115 from the panel's: at width 1280 a label 130 wide starts at 1280 -
    // 130 - 115 = 1035.
    versionLabel.setTopLeftPosition(getWidth() - versionLabel.getWidth() - 115, 115);
}
} // namespace QVA
