#pragma once

#include "processor/BaseProcessor.h"

class ParameterLink;

namespace QVA
{
// The product processor: the 17 parameters, the linked Input and Output
// pairs, the factory presets and the product's bus rule. The Link parameter
// switches both links, whoever changes it.
class TangloProcessor : public BaseProcessor, private juce::AudioProcessorValueTreeState::Listener
{
public:
    TangloProcessor() = default;
    ~TangloProcessor() override;

    juce::AudioProcessorEditor* createEditor() override;
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;
    void createParameters() override;
    void createFactoryPresets() override;

    ParameterLink* inputLink = nullptr;
    ParameterLink* outputLink = nullptr;

private:
    void parameterChanged(const juce::String& parameterID, float newValue) override;
};
} // namespace QVA
