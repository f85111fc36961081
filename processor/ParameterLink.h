#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>

// Couples two parameters of a value-tree state: while enabled, a change of one
// moves the other by the same normalised amount, inside a change gesture, on
// the thread that made the change.
class ParameterLink : public juce::AudioProcessorValueTreeState::Listener,
                      private juce::AudioProcessorParameter::Listener
{
public:
    ParameterLink(juce::AudioProcessorValueTreeState& state, const juce::String& firstId, const juce::String& secondId);
    ~ParameterLink() override;

    void parameterChanged(const juce::String& parameterID, float newValue) override;

    // While held (the calls nest), neither parameter moves its partner; a
    // change is only remembered. Releasing the last hold takes both current
    // values as the last ones seen, so the next move keeps the distance the
    // pair has then.
    void hold();
    void release();

    std::atomic<bool> busy { false };
    std::atomic<bool> enabled { false };
    juce::AudioProcessorValueTreeState* valueTreeState;
    juce::String idA;
    juce::String idB;
    std::atomic<float> lastValues[2];
    std::int32_t mode = 1;

private:
    float currentValue(const juce::String& id) const;

    // Only the gestures of the two parameters are followed, to tell a host's
    // write (made outside any gesture) from the plug-in's own moves.
    void parameterValueChanged(int parameterIndex, float newValue) override;
    void parameterGestureChanged(int parameterIndex, bool gestureIsStarting) override;

    std::atomic<int> holds { 0 };
    std::atomic<int> openGestures[2] {};
};
