#pragma once

#include "editor/MenuItemId.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace QVA
{
class BaseEditor;

// The editor's settings menu. It also holds the three window settings, in
// memory and in the settings file, and runs the menu's actions: the links,
// the information box and the export of the control values.
class Menu
{
public:
    explicit Menu(BaseEditor& owner);
    virtual ~Menu();

    // Shows the menu at the mouse; the choice arrives later in handleMenuResult.
    void show();
    // The menu as show() presents it, ticked from the current settings.
    juce::PopupMenu build() const;
    void handleMenuResult(int id);

    // Store the id, apply it to the window and record its text; no save.
    void setKnobMode(int id);
    void setKnobSensitivity(int id);
    void setGuiSize(int id);

    void loadSettings();
    void saveSettings();

    void checkForUpdates();
    void openManual();
    void showPluginInfo();

    // Writes the export of the current control values to the file the
    // chooser returned; a cancelled chooser writes nothing.
    void writePresetFile(const juce::FileChooser& chooser);

    int getKnobMode() const noexcept { return knobMode; }
    int getKnobSensitivity() const noexcept { return knobSensitivity; }
    int getGuiSize() const noexcept { return guiSize; }
    const juce::File& getSettingsFile() const noexcept { return settingsFile; }
    juce::FileChooser* getPresetChooser() const noexcept { return presetChooser.get(); }

protected:
    void savePreset();

private:
    BaseEditor& owner;
    int knobMode = knobModeLinear;
    int knobSensitivity = sensitivityNormal;
    int guiSize = guiSizeM;
    juce::DynamicObject::Ptr settings;
    juce::File settingsFile;
    std::unique_ptr<juce::FileChooser> presetChooser;
    // The pop-up window of this menu while it is open; JUCE deletes it when
    // the menu closes.
    juce::Component::SafePointer<juce::Component> openMenuWindow;

    JUCE_DECLARE_WEAK_REFERENCEABLE(Menu)
    JUCE_DECLARE_NON_COPYABLE(Menu)
};
} // namespace QVA
