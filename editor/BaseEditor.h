#pragma once

#include "editor/About.h"
#include "editor/Menu.h"
#include "editor/PresetManager.h"
#include "editor/widgets/ImageButton.h"
#include "editor/widgets/Meter.h"
#include "editor/widgets/TransparentButton.h"

#include <functional>
#include <juce_audio_processors/juce_audio_processors.h>

namespace QVA
{
class BaseProcessor;

// The framework's plug-in window: the background picture with a black bar
// under it holding the banner and settings buttons, the hidden About panel
// and the settings menu. A product editor adds its widgets through the
// adders, in stacking order, and each is bound to a parameter by index.
// Once a meter exists the engine's meters are polled every 41 ms.
class BaseEditor : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    using ParameterCallback = std::function<void(float)>;

    explicit BaseEditor(BaseProcessor& processor);
    ~BaseEditor() override;

    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    int getControlParameterIndex(juce::Component& component) override;
    void timerCallback() override;

    // The editor takes ownership of every widget handed to an adder.
    void addKnob(juce::Slider* slider, int parameterIndex);
    void addToggle(juce::Button* button, int parameterIndex);
    void addMeter(Meter* meter, int meterIndex);
    // The callback runs at once with the current value, then on every change.
    void addParameterCallback(int parameterIndex, ParameterCallback callback);

    BaseProcessor& getBaseProcessor() noexcept { return processor; }
    Menu& getMenu() noexcept { return menu; }
    About& getAbout() noexcept { return about; }
    juce::ImageComponent& getBackground() noexcept { return background; }
    ImageButton& getSettingsButton() noexcept { return settingsButton; }
    ImageButton& getBannerButton() noexcept { return bannerButton; }
    TransparentButton& getAboutButton() noexcept { return aboutButton; }
    PresetManager& getPresetManager() noexcept { return presetManager; }
    const juce::OwnedArray<juce::Slider>& getKnobs() const noexcept { return knobs; }
    const juce::OwnedArray<juce::Button>& getToggles() const noexcept { return toggles; }
    const juce::OwnedArray<juce::Slider>& getChoiceSliders() const noexcept { return choiceSliders; }

    static constexpr int meterPeriodMs = 41;

private:
    BaseProcessor& processor;
    const int bottomBarHeight = 29;
    Menu menu;
    int editorWidth = 1280;
    int editorHeight = 559;
    juce::ImageComponent background;
    ImageButton settingsButton { {}, {} };
    TransparentButton aboutButton;
    ImageButton bannerButton { {}, {} };
    PresetManager presetManager;
    About about;
    // Each attachment list follows its widget list, so attachments go first.
    juce::OwnedArray<juce::Slider> knobs;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachments;
    juce::OwnedArray<juce::Button> toggles;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachments;
    juce::HashMap<int, Meter*> meters;
    // Sliders bound to choice parameters; the preset export writes them.
    juce::OwnedArray<juce::Slider> choiceSliders;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> choiceSliderAttachments;
    juce::OwnedArray<juce::ParameterAttachment> parameterCallbacks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BaseEditor)
};
} // namespace QVA
