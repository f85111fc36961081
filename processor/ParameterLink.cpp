#include "processor/ParameterLink.h"

ParameterLink::ParameterLink(juce::AudioProcessorValueTreeState& state, const juce::String& firstId,
                             const juce::String& secondId)
    : valueTreeState(&state), idA(firstId), idB(secondId)
{
    lastValues[0].store(0.0f, std::memory_order_relaxed);
    lastValues[1].store(0.0f, std::memory_order_relaxed);
    valueTreeState->getParameter(idA)->addListener(this);
    valueTreeState->getParameter(idB)->addListener(this);
}

ParameterLink::~ParameterLink()
{
    valueTreeState->getParameter(idA)->removeListener(this);
    valueTreeState->getParameter(idB)->removeListener(this);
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
    if (!enabled.load(std::memory_order_relaxed) || holds.load(std::memory_order_relaxed) > 0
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
    const float partnerValue = juce::jlimit(0.0f, 1.0f, target);
    partner->beginChangeGesture();
    partner->setValueNotifyingHost(partnerValue);

    // A sender changed outside any gesture is a host's write (program and
    // state loads hold the links). JUCE's VST 2 wrapper does not report such
    // a write back to the host: it drops the first value report made on the
    // host's thread during it, and that is the partner's report just made.
    // Reporting the partner again lets the host hear it; the value-tree state
    // ignores the repeat, as the value is unchanged, so no link runs again.
    // Moves made inside a gesture (the editor's) are reported once, as before.
    if (openGestures[senderIsA ? 0 : 1].load(std::memory_order_relaxed) <= 0)
        partner->sendValueChangedMessageToListeners(partnerValue);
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

void ParameterLink::parameterValueChanged(int, float)
{
}

void ParameterLink::parameterGestureChanged(int parameterIndex, bool gestureIsStarting)
{
    const bool isA = parameterIndex == valueTreeState->getParameter(idA)->getParameterIndex();
    openGestures[isA ? 0 : 1].fetch_add(gestureIsStarting ? 1 : -1, std::memory_order_relaxed);
}
