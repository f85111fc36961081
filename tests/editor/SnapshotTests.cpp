/*
 * Draws the editor into images, saves them as PNG files and compares regions pixel by pixel.
 * Nothing is compared with stored pictures: the checks look at differences between the states of
 * one run, plus the size and the black bar.
 */
#include "EditorTestSupport.h"

#include "engine/ParameterIndex.h"

namespace QVA::EditorTest
{
namespace
{
using WindowSnapshot = EditorFixture;

juce::Image snapshot(juce::Component& window, const juce::String& name)
{
    // A scale of 1.0 gives one image pixel per logical pixel, so component coordinates can be used
    // directly in the checks.
    const auto image = window.createComponentSnapshot(window.getLocalBounds(), true, 1.0f);
    const juce::File folder(TANGLO_EDITOR_SNAPSHOT_DIR);
    folder.createDirectory();
    const auto file = folder.getChildFile(name + ".png");
    // FileOutputStream appends to an existing file, so an old picture has to be removed first.
    file.deleteFile();
    juce::FileOutputStream stream(file);
    juce::PNGImageFormat().writeImageToStream(image, stream);
    return image;
}

bool samePixels(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    // The right and bottom edges are exclusive, so neighbouring areas share no pixels.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}

// Saves the whole window with Power on, with Power off and with the About
// panel in front, and checks what a user would see change between them.
TEST_F(WindowSnapshot, PowerAndAboutPanelChangeWhatTheWindowShows)
{
    auto& e = openEditor();
    const auto on = snapshot(e, "window-power-on");
    ASSERT_EQ(on.getWidth(), 1280);
    ASSERT_EQ(on.getHeight(), 559);

    setParameter(*processor, ParameterIndex::power, 0.0f);
    const auto off = snapshot(e, "window-power-off");
    e.getAbout().toFront(false);
    const auto about = snapshot(e, "window-about");

    // The bar starts at 530 and is 29 high, which reaches the window's lower edge at 559.
    const juce::Rectangle<int> bar(0, 530, 1280, 29);
    const juce::Rectangle<int> emptyBar(400, 532, 300, 27);
    for (int x = emptyBar.getX(); x < emptyBar.getRight(); x += 7)
        EXPECT_EQ(on.getPixelAt(x, 545), juce::Colours::black) << "the bar is black at " << x;

    EXPECT_FALSE(samePixels(on, off, { 0, 0, 1280, 530 })) << "the power-off picture differs";
    EXPECT_FALSE(samePixels(on, about, { 0, 0, 1280, 530 })) << "the About panel covers the picture";
    EXPECT_TRUE(samePixels(on, about, bar)) << "the bar stays as it was";
}
} // namespace
} // namespace QVA::EditorTest
