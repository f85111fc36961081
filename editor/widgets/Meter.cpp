#include "editor/widgets/Meter.h"

#include <cmath>
#include <limits>

namespace QVA
{
namespace
{
// Equal within the smallest normal double or within one unit of the last
// place of the larger magnitude; values that are not finite only when identical.
bool nearlyEqual(double a, double b)
{
    if (!std::isfinite(a) || !std::isfinite(b))
        return a == b;
    const double difference = std::abs(a - b);
    return difference <= std::numeric_limits<double>::min()
           || difference <= std::numeric_limits<double>::epsilon() * std::max(std::abs(a), std::abs(b));
}
} // namespace

Meter::Meter(juce::Rectangle<int> bounds)
{
    setBounds(bounds);
}

Meter::~Meter() = default;

void Meter::setValue(double newValue)
{
    if (nearlyEqual(value, newValue))
        return;
    // A level that is not a number shows as silence rather than an undefined frame.
    value = std::isnan(newValue) ? 0.0 : juce::jlimit(0.0, 1.0, newValue);
    repaint();
}
} // namespace QVA
