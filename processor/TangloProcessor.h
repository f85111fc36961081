#pragma once

#include "processor/BaseProcessor.h"

#include <memory>

class ParameterLink;

namespace QVA
{
// The product processor: the 17 parameters, the linked Input and Output
// pairs, the factory presets and the product's bus rule. The Link parameter
// switches both links, whoever changes it.
class TangloProcessor : public BaseProcessor, private juce::AudioProcessorValueTreeState::Listener
{
public:
    TangloProcessor();
    ~TangloProcessor() override;

    juce::AudioProcessorEditor* createEditor() override;
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;
    void createParameters() override;
    void createFactoryPresets() override;

    std::unique_ptr<ParameterLink> inputLink;
    std::unique_ptr<ParameterLink> outputLink;

private:
    void parameterChanged(const juce::String& parameterID, float newValue) override;
};
} // namespace QVA
