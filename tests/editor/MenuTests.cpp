/*
 * Checks what the settings menu shows and what its results do to the editor. Most tests either
 * build the PopupMenu without opening it and copy it into Entry values, or pass an item id
 * straight to handleMenuResult() and look at knobs, scale, child order and ticks. The last ones
 * open real menu windows and follow what becomes of them when an editor closes. The desktop scale
 * is shared by the process, while ticks belong to one editor.
 */
#include "EditorTestSupport.h"

#include "editor/MenuItemId.h"
#include "engine/ParameterIndex.h"

namespace QVA::EditorTest
{
namespace
{
using SettingsMenu = EditorFixture;

// A copy of one menu item, with its sub-menu copied the same way, so that the tests can still
// compare entries once the PopupMenu is gone.
struct Entry
{
    juce::String text;
    int id;
    bool ticked;
    bool separator;
    std::vector<Entry> subMenu;
};

// Walks the menu in display order and calls itself for sub-menus. It also expects each item to be
// enabled, so a greyed-out item fails whichever test reads the menu.
std::vector<Entry> entriesOf(const juce::PopupMenu& menu)
{
    std::vector<Entry> entries;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back({ item.text, item.itemID, item.isTicked, item.isSeparator,
                            item.subMenu != nullptr ? entriesOf(*item.subMenu) : std::vector<Entry> {} });
        EXPECT_TRUE(item.isEnabled) << item.text;
    }
    return entries;
}

// Looks one level down, at the sub-menu items, and ignores ticks on the main level. The result
// keeps menu order: with one tick per sub-menu, index 0 is the knob mode, 1 the sensitivity and 2
// the GUI size.
juce::StringArray tickedItems(const juce::PopupMenu& menu)
{
    juce::StringArray ticked;
    for (const auto& entry : entriesOf(menu))
        for (const auto& item : entry.subMenu)
            if (item.ticked)
                ticked.add(item.text);
    return ticked;
}

TEST_F(SettingsMenu, ItemsInOrderWithDefaultTicks)
{
    const auto entries = entriesOf(openEditor().getMenu().build());
    // Items that lead to a sub-menu and separators are expected to carry id 0; an empty text marks
    // the places where a separator must be.
    const std::vector<std::pair<juce::String, int>> main = { { "Knob Mode", 0 },
                                                             { "Knob Sensitivity", 0 },
                                                             { "GUI Size", 0 },
                                                             { "", 0 },
                                                             { "Check for Updates...", 12 },
                                                             { "Open Manual...", 13 },
                                                             { "About...", 14 },
                                                             { "", 0 },
                                                             { "Plugin/DAW Info...", 15 },
                                                             { "Save Preset...", 16 } };
    ASSERT_EQ(entries.size(), main.size());
    for (size_t i = 0; i < main.size(); ++i)
    {
        EXPECT_EQ(entries[i].text, main[i].first) << i;
        EXPECT_EQ(entries[i].id, main[i].second) << i;
        EXPECT_EQ(entries[i].separator, main[i].first.isEmpty()) << i;
        EXPECT_FALSE(entries[i].ticked) << i;
    }
    const std::vector<std::vector<juce::String>> subMenus = { { "Linear", "Circular" },
                                                              { "Normal", "Medium", "Low" },
                                                              { "XS (80%)", "S (90%)", "M (100%)", "L (110%)",
                                                                "XL (150%)", "XXL (200%)" } };
    // Ids run on from one sub-menu to the next: 1 and 2, then 3 to 5, then 6 to 11. That is why
    // the first action item above has id 12.
    int id = 1;
    for (size_t m = 0; m < subMenus.size(); ++m)
    {
        ASSERT_EQ(entries[m].subMenu.size(), subMenus[m].size());
        for (size_t i = 0; i < subMenus[m].size(); ++i, ++id)
        {
            EXPECT_EQ(entries[m].subMenu[i].text, subMenus[m][i]);
            EXPECT_EQ(entries[m].subMenu[i].id, id);
        }
    }
    EXPECT_EQ(tickedItems(editor->getMenu().build()), (juce::StringArray { "Linear", "Normal", "M (100%)" }));
}

TEST_F(SettingsMenu, CircularGivesEveryKnobTheRotaryStyleButLeavesTheSwitchAndVerticalSliders)
{
    auto& e = openEditor();
    // Turns knob 4 into a vertical slider before the mode changes, as the one knob whose style
    // both modes must leave alone.
    e.getKnobs()[4]->setSliderStyle(juce::Slider::LinearVertical);
    e.getMenu().handleMenuResult(knobModeCircular);
    for (int i = 0; i < e.getKnobs().size(); ++i)
        EXPECT_EQ(e.getKnobs()[i]->getSliderStyle(), i == 4 ? juce::Slider::LinearVertical : juce::Slider::Rotary) << i;
    EXPECT_EQ(e.getSpringSwitch().getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_EQ(tickedItems(e.getMenu().build()), (juce::StringArray { "Circular", "Normal", "M (100%)" }));

    e.getMenu().handleMenuResult(knobModeLinear);
    for (int i = 0; i < e.getKnobs().size(); ++i)
        EXPECT_EQ(e.getKnobs()[i]->getSliderStyle(),
                  i == 4 ? juce::Slider::LinearVertical : juce::Slider::RotaryHorizontalVerticalDrag)
            << i;
}

TEST_F(SettingsMenu, SensitivitySetsTheDragDistanceOfEveryKnob)
{
    auto& e = openEditor();
    // Unlike the knob mode, the sensitivity must also reach a knob that is a vertical slider.
    e.getKnobs()[0]->setSliderStyle(juce::Slider::LinearVertical);
    // Normal comes last on purpose: the check after the loop starts from its 215 pixels.
    const std::pair<int, int> cases[] = { { sensitivityLow, 370 },
                                          { sensitivityMedium, 290 },
                                          { sensitivityNormal, 215 } };
    for (const auto& [id, distance] : cases)
    {
        e.getMenu().handleMenuResult(id);
        for (auto* knob : e.getKnobs())
            EXPECT_EQ(knob->getMouseDragSensitivity(), distance) << id;
    }
    // 42 is not the id of a sensitivity. The distance must be 215 afterwards, which holds both if
    // the call is ignored and if it falls back to normal.
    e.getMenu().setKnobSensitivity(42);
    EXPECT_EQ(e.getKnobs()[0]->getMouseDragSensitivity(), 215);
}

TEST_F(SettingsMenu, LowSensitivityNeeds370PixelsForTheFullRange)
{
    auto& e = openEditor(true);
    e.getMenu().handleMenuResult(sensitivityLow);
    auto* knob = e.getKnobs()[12];
    // Starts the knob at the bottom of its range, so that the value after the drag equals the
    // share of the range covered.
    setParameter(*processor, ParameterIndex::mix, 0.0f);
    Mouse mouse(e);
    const auto start = knob->getBounds().getCentre();
    mouse.press(start);
    // 100 pixels to the right and 85 up (y grows downwards) add up to 185, half of the 370 for the
    // full range, so the knob should end near 0.5.
    mouse.dragTo(start.translated(100, -85));
    mouse.release(start.translated(100, -85));
    EXPECT_NEAR(knob->getValue(), 185.0 / 370.0, 0.01) << "horizontal and vertical movement combine";
}

TEST_F(SettingsMenu, GuiSizeSetsTheGlobalScale)
{
    auto& e = openEditor();
    const std::pair<int, float> cases[] = { { guiSizeXS, 0.8f }, { guiSizeS, 0.9f },  { guiSizeM, 1.0f },
                                            { guiSizeL, 1.1f },  { guiSizeXL, 1.5f }, { guiSizeXXL, 2.0f } };
    for (const auto& [id, factor] : cases)
    {
        e.getMenu().handleMenuResult(id);
        EXPECT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), factor) << id;
        EXPECT_EQ(e.getBounds(), juce::Rectangle<int>(0, 0, 1280, 559)) << "the logical size never changes";
    }
}

TEST_F(SettingsMenu, ScaleIsSharedButEachInstanceKeepsItsOwnTick)
{
    auto& first = openEditor();
    auto otherProcessor = makeProcessor();
    TangloEditor second(*otherProcessor);
    second.getMenu().handleMenuResult(guiSizeXXL);
    EXPECT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), 2.0f);
    // Only the second editor chose a size, so the first still ticks M although the shared scale is
    // now 2.0.
    EXPECT_EQ(tickedItems(first.getMenu().build())[2], "M (100%)");
    EXPECT_EQ(tickedItems(second.getMenu().build())[2], "XXL (200%)");
}

TEST_F(SettingsMenu, AboutItemRaisesThePanelAndDismissingChangesNothing)
{
    auto& e = openEditor();
    // JUCE reports 0 when a menu is dismissed without a choice; the panel must then stay at child
    // index 0, behind the other children.
    e.getMenu().handleMenuResult(0);
    EXPECT_EQ(e.getIndexOfChildComponent(&e.getAbout()), 0);
    e.getMenu().handleMenuResult(MenuItemId::about);
    EXPECT_EQ(e.getIndexOfChildComponent(&e.getAbout()), e.getNumChildComponents() - 1);
    EXPECT_FALSE(settingsFolder().exists());
}

TEST_F(SettingsMenu, ResultOfAMenuLeftOpenNeverReachesAClosedEditor)
{
    auto& e = openEditor(true);
    e.getMenu().show();
    pumpMessages(20);
    closeEditor();
    pumpMessages(300);
    // dismissAllActiveMenus() returns true if it found a menu open, so false proves that closing
    // the editor had already taken the menu away.
    EXPECT_FALSE(juce::PopupMenu::dismissAllActiveMenus()) << "the menu closed with its editor";
    EXPECT_FALSE(settingsFolder().exists());
}

// Counts visible desktop components with the name JUCE gives its menu windows. A menu that is
// hidden but not yet deleted does not count.
int openMenuWindows()
{
    int open = 0;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent(i); window->getName() == "menu" && window->isVisible())
            ++open;
    return open;
}

// Menus open and close synchronously, so no message loop runs between the
// steps: JUCE itself closes every menu of a process that loses the keyboard
// focus, which a window of another process on the same display may take.
TEST_F(SettingsMenu, ClosingAnEditorLeavesTheMenuOfAnotherWindowOpen)
{
    auto& e = openEditor(true);
    auto otherProcessor = makeProcessor();
    auto other = std::make_unique<TangloEditor>(*otherProcessor);
    other->addToDesktop(juce::ComponentPeer::windowIsTemporary);
    other->setVisible(true);

    other->getMenu().show();
    e.getMenu().show();
    ASSERT_EQ(openMenuWindows(), 2);
    closeEditor();
    EXPECT_EQ(openMenuWindows(), 1) << "only the closed editor's menu went";

    // Clears the other editor's menu left from the first half and opens a fresh one, so the count
    // starts from exactly one again.
    juce::PopupMenu::dismissAllActiveMenus();
    other->getMenu().show();
    EXPECT_EQ(openMenuWindows(), 1);
    other.reset();
    EXPECT_EQ(openMenuWindows(), 0) << "a menu closes with its editor";
    // Gives results still waiting in the message queue time to arrive before looking for a
    // settings file they might have written.
    pumpMessages(300);
    EXPECT_FALSE(settingsFolder().exists()) << "no result was acted on";
}
} // namespace
} // namespace QVA::EditorTest
