/*
 * Opens the real editor on a new processor in each test, then clicks, drags or sets parameters and
 * checks what the widgets, menus, About panel and meters do. Tests that use Mouse open the editor
 * with true, because its events go in through the window's peer. Parameter values are written and
 * read normalised to 0..1, so a choice is its index divided by the highest index. Widgets drawn
 * from a strip of frames are checked by the top edge of the frame in use.
 */
#include "EditorTestSupport.h"

#include "editor/widgets/ImageMeter.h"
#include "engine/BaseDsp.h"
#include "engine/ParameterIndex.h"
#include "processor/ParameterLink.h"
#include "resources/ProductResources.h"

namespace QVA::EditorTest
{
namespace
{
using EditorBehaviour = EditorFixture;

// Uses the same 0..1 scale as setParameter, so choice 3 of 0..5 reads as 0.6.
float valueOf(BaseProcessor& processor, int index)
{
    return processor.valueTreeState.getParameter(processor.parameterIds[index])->getValue();
}

// Closes any open menu and lets it go, so the next check starts afresh.
bool menuWasOpen()
{
    // The dismissal itself reports whether a menu was up. Pumping messages then lets the closed
    // menu finish before the next click.
    const bool open = juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages(50);
    return open;
}

TEST_F(EditorBehaviour, PowerSwapsTheBackgroundAndUnlightsTheSwitch)
{
    // Both values are set before the editor exists, so the first checks cover the state it opens
    // in and the later ones how it follows a change.
    setParameter(*processor, ParameterIndex::power, 0.0f);
    setParameter(*processor, ParameterIndex::spring, 2.0f / 5.0f);
    auto& e = openEditor();
    // JUCE compares images by their shared pixel data, not pixel by pixel, so the checks hold only
    // if the editor's picture comes from the same ImageCache entry.
    const auto onImage = juce::ImageCache::getFromMemory(ProductResources::Background_png,
                                                         ProductResources::Background_pngSize);
    const auto offImage = juce::ImageCache::getFromMemory(ProductResources::BackgroundOff_png,
                                                          ProductResources::BackgroundOff_pngSize);
    EXPECT_TRUE(e.getBackground().getImage() == offImage) << "opened with Power off";
    // Frames are 100 pixels high in the switch's strip. The one at 600 is unlit; choice 2, set
    // above as 2/5, is drawn from 200 once Power is on.
    EXPECT_EQ(e.getSpringSwitch().sourceArea().getY(), 6 * 100);

    setParameter(*processor, ParameterIndex::power, 1.0f);
    EXPECT_TRUE(e.getBackground().getImage() == onImage);
    EXPECT_EQ(e.getSpringSwitch().sourceArea().getY(), 2 * 100) << "Spring C lit";
}

TEST_F(EditorBehaviour, SwitchTakesClicksWhileUnlitAndAltOrDoubleClickSelectsSpringA)
{
    setParameter(*processor, ParameterIndex::power, 0.0f);
    auto& e = openEditor(true);
    Mouse mouse(e);
    // Six keys share 450 pixels, 75 each. Key 3 starts at 415 + 225 = 640, so its middle is x 677;
    // y 273 is halfway down the switch.
    const int keyWidth = 450 / 6;
    mouse.click({ 415 + 3 * keyWidth + keyWidth / 2, 273 });
    EXPECT_FLOAT_EQ(valueOf(*processor, ParameterIndex::spring), 3.0f / 5.0f) << "Spring D";
    EXPECT_EQ(e.getSpringSwitch().sourceArea().getY(), 6 * 100) << "stays unlit while Power is off";
    setParameter(*processor, ParameterIndex::power, 1.0f);
    EXPECT_EQ(e.getSpringSwitch().sourceArea().getY(), 3 * 100) << "D lights with Power";

    // The click lands on key 5 while choice 3 is set, so a result of 0 can come neither from a
    // plain click nor from the earlier value.
    mouse.click({ 415 + 5 * keyWidth + keyWidth / 2, 273 },
                juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);
    EXPECT_EQ(valueOf(*processor, ParameterIndex::spring), 0.0f) << "Alt-click";

    mouse.click({ 415 + 4 * keyWidth + keyWidth / 2, 273 });
    // Asserted, because the double click below proves something only if the value is away from 0
    // first.
    ASSERT_FLOAT_EQ(valueOf(*processor, ParameterIndex::spring), 4.0f / 5.0f);
    mouse.doubleClick({ 415 + 4 * keyWidth + keyWidth / 2, 273 });
    EXPECT_EQ(valueOf(*processor, ParameterIndex::spring), 0.0f) << "double click";
}

TEST_F(EditorBehaviour, LinkParameterSwitchesBothLinks)
{
    setParameter(*processor, ParameterIndex::link, 0.0f);
    openEditor();
    EXPECT_FALSE(processor->inputLink->enabled);
    EXPECT_FALSE(processor->outputLink->enabled);

    setParameter(*processor, ParameterIndex::inputA, 0.8f);
    // Nothing here sets Input B, so 0.5 is the value it has in a new processor.
    EXPECT_FLOAT_EQ(valueOf(*processor, ParameterIndex::inputB), 0.5f) << "Input B stays while unlinked";

    setParameter(*processor, ParameterIndex::link, 1.0f);
    EXPECT_TRUE(processor->inputLink->enabled);
    EXPECT_TRUE(processor->outputLink->enabled);

    // With the window gone, only the processor's own handling of the parameter can switch the
    // links.
    closeEditor();
    setParameter(*processor, ParameterIndex::link, 0.0f);
    EXPECT_FALSE(processor->inputLink->enabled) << "the processor follows Link without a window too";
}

TEST_F(EditorBehaviour, ControlsDriveTheirParametersAndFollowThem)
{
    auto& e = openEditor(true);
    Mouse mouse(e);

    auto* power0 = e.getToggles()[0];
    mouse.click(power0->getBounds().getCentre());
    EXPECT_EQ(valueOf(*processor, ParameterIndex::power), 0.0f);
    EXPECT_FALSE(power0->getToggleState());

    setParameter(*processor, ParameterIndex::dryMute, 1.0f);
    EXPECT_TRUE(e.getToggles()[1]->getToggleState());

    // Knob Input A from 0 upwards: half the drag distance gives half the range.
    auto* knob = e.getKnobs()[2];
    // The drag goes up 215 / 2 = 107 pixels in integer division. With 215 pixels for the whole
    // range that gives 0.498, inside the 0.01 tolerance.
    setParameter(*processor, ParameterIndex::inputA, 0.0f);
    const auto centre = knob->getBounds().getCentre();
    mouse.press(centre);
    mouse.dragTo(centre.translated(0, -215 / 2));
    mouse.release(centre.translated(0, -215 / 2));
    EXPECT_NEAR(valueOf(*processor, ParameterIndex::inputA), 0.5f, 0.01f);

    // The synchronous notification runs the knob's listeners inside setValue, so the parameter can
    // be read at once without pumping messages.
    knob->setValue(0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(valueOf(*processor, ParameterIndex::inputA), 0.25f);
}

TEST_F(EditorBehaviour, RightClickOpensTheMenuOnlyOnTheBackgroundAndTheBar)
{
    auto& e = openEditor(true);
    Mouse mouse(e);
    const auto right = juce::ModifierKeys::rightButtonModifier;

    mouse.click({ 60, 40 }, right);
    EXPECT_TRUE(menuWasOpen()) << "background";
    mouse.click({ 600, 545 }, right);
    EXPECT_TRUE(menuWasOpen()) << "empty part of the bar";

    mouse.click({ 60, 40 });
    EXPECT_FALSE(menuWasOpen()) << "left click on the background";

    // The topmost child is the last one, the second meter.
    const std::pair<const char*, juce::Component*> others[] = { { "knob", e.getKnobs()[3] },
                                                                { "toggle", e.getToggles()[1] },
                                                                { "meter",
                                                                  e.getChildComponent(e.getNumChildComponents() - 1) },
                                                                { "switch", &e.getSpringSwitch() } };
    for (const auto& [name, widget] : others)
    {
        // menuWasOpen also closes what it finds, so a menu opened by one widget cannot fail the
        // check of the next.
        mouse.click(widget->getBounds().getCentre(), right);
        EXPECT_FALSE(menuWasOpen()) << name;
    }

    // The panel now covers the point that opened the menu above. Passing false raises it without
    // taking the keyboard focus.
    e.getAbout().toFront(false);
    mouse.click({ 60, 40 }, right);
    EXPECT_FALSE(menuWasOpen()) << "About panel";
}

TEST_F(EditorBehaviour, SettingsButtonOpensTheMenu)
{
    auto& e = openEditor(true);
    Mouse mouse(e);
    mouse.click(e.getSettingsButton().getBounds().getCentre());
    EXPECT_TRUE(menuWasOpen());
}

TEST_F(EditorBehaviour, AboutPanelComesToTheFrontAndGoesBackOnAClickOnItsPicture)
{
    auto& e = openEditor(true);
    Mouse mouse(e);
    auto& about = e.getAbout();
    // JUCE paints children in index order, so the last one is in front and index 0 is behind the
    // picture.
    const auto isFront = [&] { return e.getIndexOfChildComponent(&about) == e.getNumChildComponents() - 1; };
    const auto isBack = [&] { return e.getIndexOfChildComponent(&about) == 0; };
    ASSERT_TRUE(isBack());

    const juce::Point<int> aboutArea { 540 + 90, 40 };
    mouse.click(aboutArea);
    EXPECT_TRUE(isFront());
    // The raised panel covers the about button, out of the mouse's reach. triggerClick posts its
    // click as a message, hence the pumping before the check.
    e.getAboutButton().triggerClick();
    pumpMessages(20);
    EXPECT_TRUE(isFront()) << "twice in a row stays in front";

    // The label's bounds are relative to the panel; they work as window coordinates because the
    // panel sits at (0, 0).
    const auto label = about.getVersionLabel().getBounds().getCentre();
    mouse.click(label);
    EXPECT_TRUE(isFront()) << "a click on the version label leaves it";

    EXPECT_EQ(e.getComponentAt(e.getSettingsButton().getBounds().getCentre()), &e.getSettingsButton())
        << "the bar stays usable";

    for (const auto button : { juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier,
                               juce::ModifierKeys::middleButtonModifier })
    {
        // The round before sent the panel to the back, so each round raises it again.
        about.toFront(false);
        mouse.click({ 300, 400 }, button);
        EXPECT_TRUE(isBack()) << "button " << int(button);
    }
}

TEST_F(EditorBehaviour, AboutPanelShowsTheVersionInAFourteenPixelLabel)
{
    auto& label = openEditor().getAbout().getVersionLabel();
    EXPECT_EQ(label.getText(), "VERSION 3.0.0 BUILD 332");
    EXPECT_EQ(label.getHeight(), 14);
    EXPECT_FLOAT_EQ(label.getFont().getHeight(), 14.0f);
    EXPECT_EQ(label.getFont().getTypefaceName(), "Source Sans Pro");
    EXPECT_GT(label.getWidth(), label.getFont().getStringWidth(label.getText())) << "sized for the text at 16 pixels";

    // On its own the panel keeps the label's right edge at x 1165, however wide the text is.
    // Inside the editor the label sits at (95, 35) instead.
    About panel;
    panel.setBounds(0, 0, 1280, 530);
    EXPECT_EQ(panel.getVersionLabel().getPosition(), juce::Point<int>(1165 - panel.getVersionLabel().getWidth(), 115));
}

TEST_F(EditorBehaviour, MetersFollowTheEngineEvery41Milliseconds)
{
    auto& e = openEditor();
    EXPECT_TRUE(e.isTimerRunning());
    EXPECT_EQ(e.getTimerInterval(), 41);

    auto* meterA = dynamic_cast<ImageMeter*>(e.getChildComponent(e.getNumChildComponents() - 2));
    auto* meterB = dynamic_cast<ImageMeter*>(e.getChildComponent(e.getNumChildComponents() - 1));
    ASSERT_NE(meterA, nullptr);
    ASSERT_NE(meterB, nullptr);
    EXPECT_EQ(meterA->getBounds(), juce::Rectangle<int>(425, 92, 200, 100));
    EXPECT_EQ(meterB->getBounds(), juce::Rectangle<int>(648, 92, 200, 100));

    // Values away from rest make the first callback move both needles. They are set before the
    // counters are attached, so these repaints are not counted.
    meterA->setValue(0.6);
    meterB->setValue(0.4);
    RepaintCounter repaintsA(*meterA);
    RepaintCounter repaintsB(*meterB);

    // A freshly created engine reads silence: both needles fall to rest once.
    e.timerCallback();
    EXPECT_EQ(meterA->getValue(), processor->dsp->getMeter(0));
    EXPECT_EQ(meterB->getValue(), processor->dsp->getMeter(1));
    const int afterFirst = repaintsA.count() + repaintsB.count();
    EXPECT_EQ(afterFirst, 2);
    // No audio is processed between the calls, so the levels stay the same. No messages are pumped
    // either, so the editor's own timer cannot add a call.
    e.timerCallback();
    e.timerCallback();
    EXPECT_EQ(repaintsA.count() + repaintsB.count(), afterFirst) << "unchanged levels do not repaint";
}

TEST_F(EditorBehaviour, ParameterCallbackRunsOnceBeforeTheAdderReturns)
{
    auto& e = openEditor();
    std::vector<float> calls;
    setParameter(*processor, ParameterIndex::mode, 0.0f);
    e.addParameterCallback(ParameterIndex::mode, [&](float value) { calls.push_back(value); });
    // Adding the callback has already run it once with the current value, 0. The assertion also
    // keeps calls[0] from being read out of an empty vector.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], 0.0f);
    setParameter(*processor, ParameterIndex::mode, 1.0f);
    ASSERT_EQ(calls.size(), 2u);
    // Mode has three choices, 0 to 2, so the normalised 1.0 arrives as 2.
    EXPECT_EQ(calls[1], 2.0f) << "values in the parameter's own range";
}
} // namespace
} // namespace QVA::EditorTest
