/*
 * Fills a combo box with the processor's named presets and passes the user's choice to
 * setCurrentProgram().
 */
#include "editor/PresetManager.h"

#include "processor/BaseProcessor.h"

namespace QVA
{
PresetManager::PresetManager(BaseProcessor& owner) : processor(owner)
{
    comboBox.setTextWhenNothingSelected("No preset Selected");
    for (int i = 0; i < processor.getNumPrograms(); ++i)
    {
        // The item id is the preset's number plus one, as a combo box keeps id 0 for no selection;
        // preset number 0 gets id 1.
        const auto& preset = processor.presets[i];
        // Slots without a name or number stand for no preset.
        if (preset.name.isNotEmpty() && preset.index + 1 != 0)
            comboBox.addItem(preset.name, preset.index + 1);
    }
    comboBox.onChange = [this] { processor.setCurrentProgram(comboBox.getSelectedItemIndex()); };
    addAndMakeVisible(comboBox);
}

PresetManager::~PresetManager() = default;

void PresetManager::resized()
{
    comboBox.setBounds(getLocalBounds());
}
} // namespace QVA
