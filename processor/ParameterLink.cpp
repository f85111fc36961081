#include "processor/ParameterLink.h"

ParameterLink::ParameterLink(juce::AudioProcessorValueTreeState& state, const juce::String& firstId,
                             const juce::String& secondId)
    : valueTreeState(&state), idA(firstId), idB(secondId)
{
    lastValues[0].store(0.0f, std::memory_order_relaxed);
    lastValues[1].store(0.0f, std::memory_order_relaxed);
}

float ParameterLink::currentValue(const juce::String& id) const
{
    return valueTreeState->getParameter(id)->getValue();
}

void ParameterLink::parameterChanged(const juce::String& parameterID, float newValue)
{
    auto* sender = valueTreeState->getParameter(parameterID);
    const float n = sender->convertTo0to1(newValue);
    const bool senderIsA = parameterID == idA;
    auto& senderLast = lastValues[senderIsA ? 0 : 1];

    // Claiming busy in one step lets only one thread move a partner at a
    // time; the partner's echo of our own move, or a change on another thread
    // meanwhile, is only remembered.
    if (! enabled.load(std::memory_order_relaxed) || holds.load(std::memory_order_relaxed) > 0
        || busy.exchange(true, std::memory_order_relaxed))
    {
        senderLast.store(n, std::memory_order_relaxed);
        return;
    }

    auto* partner = valueTreeState->getParameter(senderIsA ? idB : idA);
    const float last = senderLast.load(std::memory_order_relaxed);
    const float p = partner->getValue();

    float target = n;
    if (mode == 1)
        target = (n - last) + p;
    else if (mode == 2)
        target = p - (n - last);

    senderLast.store(n, std::memory_order_relaxed);

    // The parameter would clamp the target anyway; clamping first keeps the
    // value the host is told within 0..1.
    partner->beginChangeGesture();
    partner->setValueNotifyingHost(juce::jlimit(0.0f, 1.0f, target));
    partner->endChangeGesture();

    busy.store(false, std::memory_order_relaxed);
}

void ParameterLink::hold()
{
    holds.fetch_add(1, std::memory_order_relaxed);
}

void ParameterLink::release()
{
    if (holds.fetch_sub(1, std::memory_order_relaxed) == 1)
    {
        lastValues[0].store(currentValue(idA), std::memory_order_relaxed);
        lastValues[1].store(currentValue(idB), std::memory_order_relaxed);
    }
}
