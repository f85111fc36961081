#include "editor/GuiSizes.h"
#include "editor/JuceCompat.h"
#include "editor/Menu.h"
#include "editor/ReplaceFile.h"

// The three window settings in the settings file: read when an editor is
// built, written whenever one of them is chosen in the menu.
namespace QVA
{
void Menu::loadSettings()
{
    if (!settingsFile.existsAsFile())
    {
        setKnobMode(knobModeLinear);
        setKnobSensitivity(sensitivityNormal);
        setGuiSize(guiSizeM);
        return;
    }

    const auto parsed = juce::JSON::parse(settingsFile.loadFileAsString());

    const auto mode = parsed.getProperty("knob_mode", "linear").toString();
    setKnobMode(mode == "circular" ? knobModeCircular : knobModeLinear);

    const auto sensitivity = parsed.getProperty("knob_sensitivity", "normal").toString();
    setKnobSensitivity(sensitivity == "low"      ? sensitivityLow
                       : sensitivity == "medium" ? sensitivityMedium
                                                 : sensitivityNormal);

    const auto sizeText = parsed.getProperty("gui_size", "m").toString();
    int sizeId = guiSizeM;
    for (const auto& size : guiSizes)
        if (sizeText == size.settingText)
            sizeId = size.id;
    setGuiSize(sizeId);
}

void Menu::saveSettings()
{
    const auto folder = settingsFile.getParentDirectory();
    if (!folder.isDirectory())
    {
        folder.deleteFile();
        folder.createDirectory();
    }

    juce::MemoryOutputStream json;
    json.setNewLineString("\r\n");
    JuceCompat::writeJsonMultiLine(*settings, json);
    // A failed write leaves the previous file as it was.
    replaceFileContent(settingsFile, json.getMemoryBlock());
}
} // namespace QVA
