/*
 * Checks the plug-in information text and the message box that shows it. The text is compared as a
 * whole with one assembled here from the same JUCE system calls, so the tests hold on any machine;
 * only the stream values are spelled out. The last test goes through the menu and finds the box
 * among the desktop windows.
 */
#include "EditorTestSupport.h"

#include "editor/JuceCompat.h"
#include "editor/PluginInfo.h"

namespace QVA::EditorTest
{
namespace
{
// The stream values come in as finished text, so each caller states how a number must look instead
// of repeating the formatting under test.
juce::String expectedText(BaseProcessor& processor, const char* channels, const char* blockSize, const char* rate)
{
    return juce::String("Plugin: Tanglo\nVersion: 3.0.0 BUILD 332\nFormat: ")
           + juce::AudioProcessor::getWrapperTypeDescription(processor.wrapperType)
           + "\n\nOS: " + juce::SystemStats::getOperatingSystemName() + " (" + juce::SystemStats::getCpuModel() + " "
           + juce::SystemStats::getCpuVendor() + ")\n\nHost: " + juce::PluginHostType().getHostDescription()
           + "\n\nChannel Config: " + channels + "\nBlocksize: " + blockSize + " Samples\nSamplerate: " + rate + " Hz";
}

TEST(PluginInfo, BeforeThePreparationEveryStreamValueIsZero)
{
    auto processor = makeProcessor();
    const auto text = pluginInfoText(*processor);
    EXPECT_EQ(text, expectedText(*processor, "0-0", "0", "0"));
    juce::StringArray lines;
    lines.addTokens(text, "\n", "");
    // Eight lines of text and three blank ones, at indices 3, 5 and 7, make 11; the stream values
    // therefore start at index 8.
    EXPECT_EQ(lines.size(), 11);
    for (const int empty : { 3, 5, 7 })
        EXPECT_TRUE(lines[empty].isEmpty()) << empty;
    EXPECT_EQ(lines[7 + 1], "Channel Config: 0-0");
}

struct PreparationCase
{
    juce::AudioChannelSet input;
    double rate;
    int blockSize;
    const char* channels;
    const char* shownRate;
};

TEST(PluginInfo, LastThreeLinesShowTheHostsLastPreparation)
{
    // The second case has a fractional rate: 44100.9 must appear as 44100, cut off and not rounded
    // to 44101. Its mono input gives "1-2".
    const PreparationCase cases[] = {
        { juce::AudioChannelSet::stereo(), 48000.0, 512, "2-2", "48000" },
        { juce::AudioChannelSet::mono(), 44100.9, 64, "1-2", "44100" },
    };
    for (const auto& c : cases)
    {
        auto processor = makeProcessor();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add(c.input);
        layout.outputBuses.add(juce::AudioChannelSet::stereo());
        ASSERT_TRUE(processor->setBusesLayout(layout));
        processor->prepareToPlay(c.rate, c.blockSize);
        // The pointer from toRawUTF8() belongs to a temporary string, which lives until the end of
        // this statement; storing it first would leave it dangling.
        EXPECT_EQ(pluginInfoText(*processor),
                  expectedText(*processor, c.channels, juce::String(c.blockSize).toRawUTF8(), c.shownRate));
    }
}

TEST(PluginInfo, BoxHasTheProductTitleOneOkButtonAndNoIcon)
{
    juce::Component owner;
    const auto options = JuceCompat::makeOptionsOk(juce::MessageBoxIconType::NoIcon, "Tanglo", "text", {}, &owner);
    EXPECT_EQ(options.getTitle(), "Tanglo");
    EXPECT_EQ(options.getMessage(), "text");
    EXPECT_EQ(options.getIconType(), juce::MessageBoxIconType::NoIcon);
    ASSERT_EQ(options.getNumButtons(), 1);
    EXPECT_EQ(options.getButtonText(0), "OK");
    EXPECT_EQ(options.getAssociatedComponent(), &owner);
}

using PluginInfoBox = EditorFixture;

TEST_F(PluginInfoBox, MenuItemShowsTheBoxWithoutWaitingAndWithoutTouchingTheSettings)
{
    auto& e = openEditor(true);
    const int windowsBefore = juce::Desktop::getInstance().getNumComponents();
    e.getMenu().handleMenuResult(pluginInfo);
    pumpMessages(100);
    ASSERT_EQ(juce::Desktop::getInstance().getNumComponents(), windowsBefore + 1);
    // Desktop indices start at 0, so the one window added since the count is expected at index
    // windowsBefore.
    auto* box = dynamic_cast<juce::AlertWindow*>(juce::Desktop::getInstance().getComponent(windowsBefore));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getName(), "Tanglo");
    EXPECT_EQ(box->getNumButtons(), 1);
    // Ends the box and lets the message loop finish with it before the fixture is torn down.
    box->exitModalState(0);
    pumpMessages(50);
    EXPECT_FALSE(settingsFolder().exists());
}
} // namespace
} // namespace QVA::EditorTest
