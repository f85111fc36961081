#pragma once

#include "editor/BaseEditor.h"
#include "editor/TangloSwitch.h"

#include <memory>

namespace QVA
{
class TangloProcessor;

// The product's window: three toggles, the spring-type switch, thirteen
// knobs and two VU needles on the background, which shows its power-off
// picture while Power is off.
class TangloEditor : public BaseEditor
{
public:
    explicit TangloEditor(TangloProcessor& processor);
    ~TangloEditor() override;

    TangloSwitch& getSpringSwitch() noexcept { return *springSwitch; }

private:
    void onPowerChanged(float value);

    juce::Image backgroundOn;
    juce::Image backgroundOff;
    std::unique_ptr<TangloSwitch> springSwitch;
    // Declared after the switch, so it lets go of the switch first.
    std::unique_ptr<juce::SliderParameterAttachment> springSwitchAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TangloEditor)
};
} // namespace QVA
