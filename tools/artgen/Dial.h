#pragma once

#include "PanelGeometry.h"

#include <cmath>
#include <numbers>

// The angles a knob's pointer takes, shared by the knob strips and by the
// scales printed on the panel so that the two always agree. Angles are in
// radians, 0 pointing up, growing clockwise.
namespace artgen::dial
{
constexpr float degrees = std::numbers::pi_v<float> / 180.0f;

// Every knob sweeps the 288 degrees of a JUCE rotary slider's default arc,
// leaving the gap at the bottom, so that in circular mode the pointer stays
// under the mouse and the scale marks are where a drag sets their values.
constexpr float sweepStart = -144.0f * degrees;
constexpr float sweepEnd = 144.0f * degrees;

inline float continuousAngle(float proportion)
{
    return sweepStart + (sweepEnd - sweepStart) * proportion;
}

// Selector detents spread evenly across the sweep, like the values of the
// slider behind them.
inline float selectorAngle(int position, int numPositions)
{
    return continuousAngle(static_cast<float>(position) / static_cast<float>(numPositions - 1));
}

inline float frameAngle(const geometry::KnobPlace& knob, int frame)
{
    if (knob.scale == geometry::KnobScale::choices)
        return selectorAngle(frame, knob.numFrames);
    return continuousAngle(static_cast<float>(frame) / static_cast<float>(knob.numFrames - 1));
}

// Point at a distance from a centre in the direction of a dial angle.
inline juce::Point<float> polar(juce::Point<float> centre, float radius, float angle)
{
    return { centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle) };
}

// Radius of a knob's top, in logical pixels.
inline float knobRadius(geometry::KnobKind kind)
{
    switch (kind)
    {
    case geometry::KnobKind::gain: return 33.0f;
    case geometry::KnobKind::control: return 29.0f;
    case geometry::KnobKind::selector: return 29.0f;
    }
    return 29.0f;
}
} // namespace artgen::dial
