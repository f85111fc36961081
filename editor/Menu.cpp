/*
 * Builds the settings menu, opens it without blocking and acts on the chosen item. A choice comes
 * back as one id, which either goes through a setter and is then saved, or starts an action. Each
 * setter keeps three things in step: the id that ticks the menu, the live window, and the text in
 * the settings object that saveSettings writes out.
 */
#include "editor/Menu.h"

#include "editor/BaseEditor.h"
#include "editor/GuiSizes.h"
#include "editor/PlatformPaths.h"

namespace QVA
{
// The settings object starts empty and nothing is read here. loadSettings runs all three setters,
// so after it every property is present for a later save.
Menu::Menu(BaseEditor& editor)
    : owner(editor), settings(new juce::DynamicObject()), settingsFile(PlatformPaths::settingsFile())
{
}

Menu::~Menu()
{
    // Close this editor's own pop-up with it, without a result; menus that
    // other windows have open stay. JUCE has no call that closes one menu, but
    // a menu window closes itself and its sub-menus on the Escape key.
    if (openMenuWindow != nullptr)
        openMenuWindow->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
}

// Sub-menu choices arrive through the same callback as top-level ones, so ids must be unique
// across the whole tree, not just within one sub-menu.
juce::PopupMenu Menu::build() const
{
    const auto addItems =
        [](juce::PopupMenu& menu, std::initializer_list<std::pair<int, const char*>> items, int current)
    {
        for (const auto& [id, text] : items)
            menu.addItem(id, text, true, id == current);
    };

    juce::PopupMenu knobModeMenu;
    addItems(knobModeMenu, { { knobModeLinear, "Linear" }, { knobModeCircular, "Circular" } }, knobMode);

    juce::PopupMenu sensitivityMenu;
    addItems(sensitivityMenu,
             { { sensitivityNormal, "Normal" }, { sensitivityMedium, "Medium" }, { sensitivityLow, "Low" } },
             knobSensitivity);

    juce::PopupMenu guiSizeMenu;
    for (const auto& size : guiSizes)
        guiSizeMenu.addItem(size.id, size.menuText, true, size.id == guiSize);

    juce::PopupMenu menu;
    menu.addSubMenu("Knob Mode", knobModeMenu);
    menu.addSubMenu("Knob Sensitivity", sensitivityMenu);
    menu.addSubMenu("GUI Size", guiSizeMenu);
    menu.addSeparator();
    menu.addItem(MenuItemId::checkForUpdates, "Check for Updates...");
    menu.addItem(MenuItemId::openManual, "Open Manual...");
    menu.addItem(MenuItemId::about, "About...");
    menu.addSeparator();
    menu.addItem(MenuItemId::pluginInfo, "Plugin/DAW Info...");
    menu.addItem(MenuItemId::savePreset, "Save Preset...");
    return menu;
}

void Menu::show()
{
    // A result never reaches a Menu that no longer exists.
    auto* const modalBefore = juce::Component::getCurrentlyModalComponent();
    build().showMenuAsync(juce::PopupMenu::Options(),
                          [menu = juce::WeakReference<Menu>(this)](int result)
                          {
                              // The callback can run after the editor has closed, and the weak
                              // reference is null by then.
                              if (menu != nullptr)
                                  menu->handleMenuResult(result);
                          });
    // The pop-up enters the modal state as it opens, so the new modal
    // component is this menu's window.
    if (auto* const modalNow = juce::Component::getCurrentlyModalComponent(); modalNow != modalBefore)
        openMenuWindow = modalNow;
}

// The range tests rely on the ids of each group being consecutive in MenuItemId. For example, 7
// lies between guiSizeXS (6) and guiSizeXXL (11), so it sets scale 0.9 and saves "s". A menu
// dismissed without a choice gives 0, which matches no branch.
void Menu::handleMenuResult(int id)
{
    if (id >= knobModeLinear && id <= knobModeCircular)
    {
        // The setter comes first because saveSettings writes whatever the settings object holds at
        // that moment.
        setKnobMode(id);
        saveSettings();
    }
    else if (id >= sensitivityNormal && id <= sensitivityLow)
    {
        setKnobSensitivity(id);
        saveSettings();
    }
    else if (id >= guiSizeXS && id <= guiSizeXXL)
    {
        setGuiSize(id);
        saveSettings();
    }
    else if (id == MenuItemId::checkForUpdates)
        checkForUpdates();
    else if (id == MenuItemId::openManual)
        openManual();
    else if (id == MenuItemId::about)
        owner.getAbout().toFront(true);
    else if (id == MenuItemId::pluginInfo)
        showPluginInfo();
    else if (id == MenuItemId::savePreset)
        savePreset();
}

void Menu::setKnobMode(int id)
{
    knobMode = id;
    if (id == knobModeLinear || id == knobModeCircular)
    {
        // Vertical sliders share the knob list and must keep their style. Only knobs already in
        // the list are reached.
        const auto style = id == knobModeCircular ? juce::Slider::Rotary : juce::Slider::RotaryHorizontalVerticalDrag;
        for (auto* knob : owner.getKnobs())
            if (knob->getSliderStyle() != juce::Slider::LinearVertical)
                knob->setSliderStyle(style);
    }
    settings->setProperty("knob_mode", id == knobModeCircular ? "circular" : "linear");
}

void Menu::setKnobSensitivity(int id)
{
    knobSensitivity = id;
    // The distance is the mouse travel in pixels for the full range, so a larger number makes a
    // knob less sensitive: 370 for low against 215 for normal.
    int distance = 215;
    const char* text = "";
    switch (id)
    {
    case sensitivityNormal: text = "normal"; break;
    case sensitivityMedium:
        distance = 290;
        text = "medium";
        break;
    case sensitivityLow:
        distance = 370;
        text = "low";
        break;
    default: break;
    }
    for (auto* knob : owner.getKnobs())
        knob->setMouseDragSensitivity(distance);
    settings->setProperty("knob_sensitivity", text);
}

void Menu::setGuiSize(int id)
{
    guiSize = id;
    const GuiSize& size = guiSizeForId(id);
    // The scale belongs to the JUCE desktop, so it affects every JUCE window that shares it, not
    // only this editor.
    juce::Desktop::getInstance().setGlobalScaleFactor(size.scale);
    settings->setProperty("gui_size", size.settingText);
}
} // namespace QVA
