#pragma once

#include "Lettering.h"

namespace artgen
{
// The two VU meters: their faces are printed on the panel (lit or dark with
// the power), the needle strip is drawn over them by the editor. Both use the
// same pivot and angles, in logical pixels of the 200 x 100 meter area.
namespace vu
{
inline const juce::Point<float> pivot { 100.0f, 140.0f };
constexpr float scaleRadius = 98.0f;
constexpr float needleLength = 120.0f;
constexpr float restAngleDegrees = -47.0f;
constexpr float fullAngleDegrees = 47.0f;

// Needle angle (radians, 0 up, clockwise) for a meter value of 0..1, the
// deflection being proportional to the level as in a classic VU meter.
float needleAngle(float value);

// The deflection of a VU reading, 1 being +3 VU at full scale.
float deflectionOf(float vuReading);
} // namespace vu

void paintMeterFace(juce::Graphics& g, const Lettering& lettering, juce::Rectangle<float> area,
                    const juce::String& channel, bool lit);

// 128 frames of 400 x 200 pixels: the needle from rest (frame 0) to full
// scale (frame 127) with its shadow, under the pivot's cover.
juce::Image renderNeedleStrip();
} // namespace artgen
