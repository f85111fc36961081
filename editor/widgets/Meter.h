#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QVA
{
// A component that shows a level from 0 to 1. It repaints only when the level
// really changes, so an idle meter polled by the editor's timer costs nothing.
class Meter : public juce::Component
{
public:
    ~Meter() override;

    virtual void setValue(double newValue);
    double getValue() const noexcept { return value; }

protected:
    explicit Meter(juce::Rectangle<int> bounds);

private:
    double value = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Meter)
};
} // namespace QVA
