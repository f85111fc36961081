#include "engine/TangloDsp.h"

#include "engine/ControlMapping.h"
#include "engine/PotTaper.h"

#include <array>

namespace QVA
{
namespace
{
// Routing rows for Mode "Mono", "Stereo" and "Mono2Stereo".
constexpr std::array<TangloDsp::RoutingTable, 3> routingRows { {
    { 0, 0, 1, 2, 1, 1, 0, 0 },
    { 0, 1, 2, 1, 2, 1, 0, 1 },
    { 0, 1, 1, 2, 2, 2, 0, 0 },
} };
} // namespace

void TangloDsp::setParameter(std::int32_t index, float value)
{
    if (index >= 0 && index < heldParameterCount)
    {
        heldValues[static_cast<std::size_t>(index)] = value;
        heldValueReceived[static_cast<std::size_t>(index)] = true;
    }
    if (configured)
        applyParameter(index, value);
}

void TangloDsp::applyParameter(std::int32_t index, float value)
{
    const double fs = sampleRate;
    switch (index)
    {
    case ParameterIndex::power:
        powerOn.store(value > 0.5f, std::memory_order_relaxed);
        targetValues[power] = value > 0.5f ? 1.0 : 0.0;
        break;
    case ParameterIndex::inputA: targetValues[inputGainA] = inputGain(value); break;
    case ParameterIndex::inputB: targetValues[inputGainB] = inputGain(value); break;
    case ParameterIndex::outputA: targetValues[outputGainA] = potTaper(value); break;
    case ParameterIndex::outputB: targetValues[outputGainB] = potTaper(value); break;
    case ParameterIndex::mode: setMode(value); break;
    case ParameterIndex::spring:
    case ParameterIndex::springSize:
    case ParameterIndex::decay: updateSpringImpulse(value, index); break;
    case ParameterIndex::bassCut: bassCutCoefficients = designBassCut(value, fs); break;
    case ParameterIndex::preDelay: targetValues[preDelaySamples] = preDelayMilliseconds(value) * fs / 1000.0; break;
    case ParameterIndex::low: setEqBand(lowShelf, designEqBand(EqBand::low, value, fs)); break;
    case ParameterIndex::mid: setEqBand(midPeak, designEqBand(EqBand::mid, value, fs)); break;
    case ParameterIndex::high: setEqBand(highShelf, designEqBand(EqBand::high, value, fs)); break;
    case ParameterIndex::mix: targetValues[mix] = value; break;
    case ParameterIndex::link: targetValues[linkFlag] = value > 0.5f ? 1.0 : 0.0; break;
    case ParameterIndex::dryMute: targetValues[dryGain] = value > 0.5f ? 0.0 : 1.0; break;
    default: break;
    }
}

void TangloDsp::setMode(float value)
{
    // Every Mode message ducks the outputs, also one that keeps the routing;
    // the new routing starts with the next block, under the duck.
    targetValues[modeDuck] = 1.0;
    // The fraction is cut off, so 1.9 picks row 1; a value outside the range keeps the old row.
    if (value >= 0.0f && value < 3.0f)
        routing = routingRows[static_cast<std::size_t>(value)];
    // processBlock counts this down once per written output: at 48000 Hz with two outputs the duck
    // holds for 24000 samples, half a second.
    modeDuckCountdown = static_cast<std::int32_t>(sampleRate);
}

// The order b0, b1, a1, b2, a2 is the one in which processBlock hands the smoothed values to
// runBiquad, so both must change together.
void TangloDsp::setEqBand(std::size_t firstCoefficient, const BiquadCoefficients& k)
{
    targetValues[firstCoefficient + 0] = k.b0;
    targetValues[firstCoefficient + 1] = k.b1;
    targetValues[firstCoefficient + 2] = k.a1;
    targetValues[firstCoefficient + 3] = k.b2;
    targetValues[firstCoefficient + 4] = k.a2;
}
} // namespace QVA
