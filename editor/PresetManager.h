#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QVA
{
class BaseProcessor;

// A drop-down list of the processor's factory presets that selects the
// current program. Filled once from the presets that exist when it is made.
class PresetManager : public juce::Component
{
public:
    explicit PresetManager(BaseProcessor& processor);
    ~PresetManager() override;

    void resized() override;

    juce::ComboBox& getComboBox() noexcept { return comboBox; }

private:
    BaseProcessor& processor;
    juce::ComboBox comboBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetManager)
};
} // namespace QVA
