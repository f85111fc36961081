/*
 * Checks the editor's fixed geometry, child order, parameter bindings, strip frames and preset
 * list against values written out here. The fixture's editor is opened without a desktop window,
 * as none of these checks needs mouse input. The order of toggles and knobs matters beyond
 * stacking: tests pick widgets by those indices and find the meters by counting back from the last
 * child, so an added or moved widget shifts what they refer to.
 */
#include "EditorTestSupport.h"

#include "editor/widgets/Knob.h"
#include "engine/ParameterIndex.h"

namespace QVA::EditorTest
{
namespace
{
using EditorLayout = EditorFixture;

TEST_F(EditorLayout, FixedGeometryOfTheWindowAndTheBar)
{
    // The picture takes 530 of the window's 559 pixels in height and leaves a bar of 29 below it.
    auto& e = openEditor();
    EXPECT_EQ(e.getBounds(), juce::Rectangle<int>(0, 0, 1280, 559));
    EXPECT_EQ(e.getBackground().getBounds(), juce::Rectangle<int>(0, 0, 1280, 530));
    EXPECT_EQ(e.getBannerButton().getBounds(), juce::Rectangle<int>(2, 532, 171, 27));
    EXPECT_EQ(e.getPresetManager().getBounds(), juce::Rectangle<int>(780, 531, 120, 20));
    EXPECT_EQ(e.getSettingsButton().getBounds(), juce::Rectangle<int>(1234, 531, 23, 27));
    EXPECT_EQ(e.getAbout().getBounds(), juce::Rectangle<int>(0, 0, 1280, 530));
    EXPECT_EQ(e.getAboutButton().getBounds(), juce::Rectangle<int>(540, 20, 195, 40));

    e.setSize(800, 300);
    EXPECT_EQ(e.getBounds(), juce::Rectangle<int>(0, 0, 1280, 559)) << "a host cannot resize the window";
}

TEST_F(EditorLayout, BareEditorBaseHasNoMeterTimerAndItsOwnAboutButton)
{
    // The subclass adds nothing to BaseEditor, so the base is checked alone. Its five children are
    // the ones that come first in StackingOrderAndBindings, before the product's widgets.
    struct BareEditor : BaseEditor
    {
        using BaseEditor::BaseEditor;
    };
    BareEditor bare(*processor);
    EXPECT_EQ(bare.getAboutButton().getBounds(), juce::Rectangle<int>(115, 105, 75, 75));
    EXPECT_FALSE(bare.isTimerRunning());
    EXPECT_EQ(bare.getNumChildComponents(), 5);
}

// Back to front: the About panel, the picture, the bar buttons, the about
// area, then the product's widgets in the order they were added.
TEST_F(EditorLayout, StackingOrderAndBindings)
{
    auto& e = openEditor();
    std::vector<juce::Component*> expected = { &e.getAbout(), &e.getBackground(), &e.getBannerButton(),
                                               &e.getSettingsButton(), &e.getAboutButton() };
    for (auto* toggle : e.getToggles())
        expected.push_back(toggle);
    expected.push_back(&e.getSpringSwitch());
    for (auto* knob : e.getKnobs())
        expected.push_back(knob);
    // Five base children, 3 toggles, the switch and 13 knobs make 22, so the editor has 24
    // children with the meters.
    ASSERT_EQ(e.getNumChildComponents(), int(expected.size()) + 2) << "two meters on top";
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(e.getChildComponent(int(i)), expected[i]) << "child " << i;
    EXPECT_EQ(e.getPresetManager().getParentComponent(), nullptr) << "the preset list is never shown";

    // The IDs double as parameter names: getControlParameterIndex finds a widget's parameter
    // through them.
    const juce::StringArray toggleIds { "Power", "Dry Mute", "Link" };
    const juce::StringArray knobIds { "Mode",     "Spring Size", "Input A",   "Input B", "Output A",
                                      "Output B", "Bass Cut",    "Pre Delay", "Decay",   "Low",
                                      "Mid",      "High",        "Mix" };
    // Sizes are asserted first because the loops index the widgets by the length of the ID lists.
    ASSERT_EQ(e.getToggles().size(), toggleIds.size());
    ASSERT_EQ(e.getKnobs().size(), knobIds.size());
    for (int i = 0; i < toggleIds.size(); ++i)
        EXPECT_EQ(e.getToggles()[i]->getComponentID(), toggleIds[i]);
    for (int i = 0; i < knobIds.size(); ++i)
        EXPECT_EQ(e.getKnobs()[i]->getComponentID(), knobIds[i]);
    // Without an ID the switch cannot be matched to a parameter by name as the toggles and knobs
    // are.
    EXPECT_TRUE(e.getSpringSwitch().getComponentID().isEmpty());
}

TEST_F(EditorLayout, WidgetBoundsFollowTheControlTable)
{
    auto& e = openEditor();
    const juce::Rectangle<int> toggleBounds[] = { { 162, 118, 55, 55 }, { 284, 108, 50, 70 }, { 238, 197, 22, 22 } };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(e.getToggles()[i]->getBounds(), toggleBounds[i]);
    EXPECT_EQ(e.getSpringSwitch().getBounds(), juce::Rectangle<int>(415, 248, 450, 50));
    // Listed by knob index, not by place: the first is at the upper right, the second at the lower
    // left. The knobs share one size, so corners are enough.
    const juce::Point<int> knobCorners[] = { { 980, 99 },   { 138, 387 }, { 140, 200 }, { 258, 200 }, { 921, 200 },
                                             { 1040, 200 }, { 268, 387 }, { 397, 387 }, { 526, 387 }, { 654, 387 },
                                             { 782, 387 },  { 912, 387 }, { 1042, 387 } };
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(e.getKnobs()[i]->getBounds(), juce::Rectangle<int>(knobCorners[i].x, knobCorners[i].y, 100, 100));
    EXPECT_EQ(e.getChildComponent(e.getNumChildComponents() - 2)->getBounds().getWidth(), 200);
    EXPECT_EQ(e.getAbout().getVersionLabel().getPosition(), juce::Point<int>(95, 35));
}

TEST_F(EditorLayout, ControlParameterIndexComesFromTheComponentId)
{
    auto& e = openEditor();
    // A missing ID and an ID that names no parameter both give -1, so a caller has to test the
    // result before using it as an index.
    juce::Component unnamed;
    juce::Component unknown;
    unknown.setComponentID("Volume");
    EXPECT_EQ(e.getControlParameterIndex(*e.getToggles()[0]), ParameterIndex::power);
    EXPECT_EQ(e.getControlParameterIndex(*e.getToggles()[1]), ParameterIndex::dryMute);
    EXPECT_EQ(e.getControlParameterIndex(*e.getKnobs()[1]), ParameterIndex::springSize);
    EXPECT_EQ(e.getControlParameterIndex(unnamed), -1);
    EXPECT_EQ(e.getControlParameterIndex(unknown), -1);
}

TEST_F(EditorLayout, ChoiceKnobsShowTheFrameOfTheirChoice)
{
    auto& e = openEditor();
    auto* modeKnob = dynamic_cast<Knob*>(e.getKnobs()[0]);
    auto* sizeKnob = dynamic_cast<Knob*>(e.getKnobs()[1]);
    ASSERT_NE(modeKnob, nullptr);
    ASSERT_NE(sizeKnob, nullptr);
    // Knob frames are 200 pixels high in the strip, twice the size on screen. Nothing has been set
    // yet, so these are the defaults: choice 1 of Mode and choice 3 of Spring Size.
    EXPECT_EQ(modeKnob->sourceArea().getY(), 1 * 200) << "Stereo";
    EXPECT_EQ(sizeKnob->sourceArea().getY(), 3 * 200) << "size 1";
    // Normalised 1.0 is the last of Mode's three choices, index 2, so its frame starts at 400.
    setParameter(*processor, ParameterIndex::mode, 1.0f);
    EXPECT_EQ(modeKnob->sourceArea().getY(), 2 * 200) << "Mono2Stereo";
}

TEST_F(EditorLayout, PresetListHoldsTheFactoryPresetsAndSelectsByPosition)
{
    auto& box = openEditor().getPresetManager().getComboBox();
    ASSERT_EQ(box.getNumItems(), 8);
    for (int i = 0; i < 8; ++i)
    {
        // ComboBox keeps ID 0 for "nothing selected", so IDs run one ahead of positions: the
        // preset at position 0 has ID 1.
        EXPECT_EQ(box.getItemId(i), i + 1);
        EXPECT_EQ(box.getItemText(i), processor->presets[i].name);
    }
    EXPECT_EQ(box.getSelectedId(), 0);
    EXPECT_EQ(box.getText(), "");
    EXPECT_EQ(box.getTextWhenNothingSelected(), "No preset Selected");

    processor->ignoreNextProgramChange = false;
    // Position 2 is the item with ID 3. The synchronous notification lets the processor's program
    // be checked on the next line.
    box.setSelectedItemIndex(2, juce::sendNotificationSync);
    EXPECT_EQ(processor->getCurrentProgram(), 2);
}

// A plain TEST, since it needs neither the fixture's processor nor an editor.
TEST(PresetList, ProcessorWithoutProgramsGivesAnEmptyList)
{
    struct NoPrograms : BaseProcessor
    {
        void createParameters() override {}
    } bare;
    PresetManager manager(bare);
    EXPECT_EQ(manager.getComboBox().getNumItems(), 0);
}
} // namespace
} // namespace QVA::EditorTest
