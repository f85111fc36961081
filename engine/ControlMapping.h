#pragma once

#include "engine/BiquadDesigners.h"

#include <cstdint>

namespace QVA
{
// How the engine turns raw parameter values (0..1, or a choice index) into
// its own units. Pure functions of the value and the sample rate.

// Linear input gain: the taper lifted by +8.36 dB, so that Input and Output
// at half travel pass the level through almost unchanged.
double inputGain(double value);

// Second-order high-pass from 10 Hz (value 0) to 1000 Hz (value 1),
// limited below Nyquist.
BiquadCoefficients designBassCut(float value, double sampleRate);

// 0..20 ms linearly over the lower half of the travel, then exponentially
// up to 500 ms. The result never leaves 0..500 ms.
double preDelayMilliseconds(float value);

enum class EqBand
{
    low,
    mid,
    high
};

// -15..+15 dB over the travel. A cut is the exact inverse of the boost of
// the same size, so Low, Mid and High are symmetric around half travel.
BiquadCoefficients designEqBand(EqBand band, float value, double sampleRate);

// Make-up gain of a spring type (limited to the six types).
double makeUpGainForSpring(std::int32_t springType);

// Spring type for a raw Spring value, limited to 0..5.
std::int32_t springTypeForValue(float value);

// Spring size for a raw Spring Size value, limited to 0..6.
std::int32_t springSizeForValue(float value);

// Impulse-response length factor 0.1..1 for a raw Decay value (limited to 0..1).
double decayForValue(float value);
} // namespace QVA
