/*
 * Turns the values of the editor's controls into text and writes it to a file the user picks.
 * savePreset() opens the chooser, whose callback passes the result to writePresetFile(). The
 * controls are read only then, so the file holds their state after the chooser closes, not when it
 * opened.
 */
#include "editor/PresetExport.h"

#include "editor/BaseEditor.h"
#include "editor/Menu.h"
#include "editor/ReplaceFile.h"
#include "processor/BaseProcessor.h"

#include <locale>
#include <sstream>

namespace QVA
{
namespace
{
constexpr const char* lineEnd = "\r\n";

// Six significant digits, no trailing zeros, a full stop whatever the locale.
juce::String formatValue(double value)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    // For example 0.1234567 becomes 0.123457 and 1234567 becomes 1.23457e+06.
    stream << value;
    return stream.str();
}

juce::String choiceName(BaseProcessor& processor, const juce::String& id, int index)
{
    const auto* choice = dynamic_cast<juce::AudioParameterChoice*>(processor.valueTreeState.getParameter(id));
    // A missing parameter, one that is not a choice, or an index outside the list gives an empty
    // name; the exported line then ends after the number and its space.
    if (choice == nullptr || index < 0 || index >= choice->choices.size())
        return {};
    return choice->choices[index];
}
} // namespace

juce::String presetExportText(BaseEditor& editor)
{
    auto& processor = editor.getBaseProcessor();
    juce::String text;
    text << "Preset for " << processor.getName() << lineEnd << lineEnd;

    for (const auto* knob : editor.getKnobs())
        text << knob->getComponentID() << ": " << formatValue(knob->getValue()) << lineEnd;

    for (const auto* toggle : editor.getToggles())
    {
        // The state doubles as the index of the choice's name: a toggle that is on looks up choice
        // 1.
        const int state = toggle->getToggleState() ? 1 : 0;
        text << toggle->getComponentID() << ": " << state << " "
             << choiceName(processor, toggle->getComponentID(), state) << lineEnd;
    }

    for (const auto* slider : editor.getChoiceSliders())
    {
        const int index = int(slider->getValue());
        text << slider->getComponentID() << ": " << index << " "
             << choiceName(processor, slider->getComponentID(), index) << lineEnd;
    }
    return text;
}

void exportPresetTo(BaseEditor& editor, const juce::File& file)
{
    const auto text = presetExportText(editor);
    replaceFileContent(file, juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8()));
}

void Menu::savePreset()
{
    // The chooser is a member because it must outlive this call. Destroying it drops the pending
    // callback, so the captured this is not used once the menu is gone.
    presetChooser = std::make_unique<juce::FileChooser>(
        "Save Preset...", juce::File::getSpecialLocation(juce::File::userDocumentsDirectory), "*.h", true);
    presetChooser->launchAsync(juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                   | juce::FileBrowserComponent::warnAboutOverwriting,
                               [this](const juce::FileChooser& chooser) { writePresetFile(chooser); });
}

void Menu::writePresetFile(const juce::FileChooser& chooser)
{
    const auto file = chooser.getResult();
    if (file == juce::File())
        return;
    exportPresetTo(owner, file);
}
} // namespace QVA
