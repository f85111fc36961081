#include "engine/TangloDsp.h"

#include "engine/ControlMapping.h"
#include "engine/DecayEnvelope.h"

#include <algorithm>

namespace QVA
{
void TangloDsp::updateSpringImpulse(float value, std::int32_t index)
{
    if (rebuildArmed)
    {
        rebuildSpringImpulse();
        return;
    }

    switch (index)
    {
    case 6:
        springType = springTypeForValue(value);
        // The make-up gain follows at once; the response after the debounce.
        targetValues[springMakeUpGain] = makeUpGainForSpring(springType);
        break;
    case 9: springSize = springSizeForValue(value); break;
    case 10: targetValues[decay] = decayForValue(value); break;
    default: return;
    }
    // Every change restarts the wait; preparation requests nothing.
    if (!needsPrepare)
        rebuildPendingBlocks = 1;
}

void TangloDsp::rebuildSpringImpulse()
{
    const double fs = sampleRate;

    const bool fresh = currentSlot < 0;
    const std::int32_t oldSlot = std::max(currentSlot, 0);
    const std::int32_t newSlot = (oldSlot + 1) % numSlots;
    currentSlot = newSlot;

    const auto d = static_cast<std::int32_t>(0.1 * fs);

    const auto& source =
        impulseResponseBank[static_cast<std::size_t>(std::clamp(springType, 0, springTypeCount - 1) * springSizeCount
                                                     + std::clamp(springSize, 0, springSizeCount - 1))];
    const double decayFactor = targetValues[decay];

    const auto length = std::min(static_cast<std::int32_t>(static_cast<double>(source.size()) * decayFactor),
                                 static_cast<std::int32_t>(source.size()));
    const std::int32_t previous = fresh ? static_cast<std::int32_t>(impulseResponseBank[0].size()) : lastImpulseLength;
    lastImpulseLength = length;

    applyDecayEnvelope(source.data(), workImpulse.data(), length, decayFactor);

    // The new slot waits d samples, then fades in over one second; the old
    // one keeps its input for 1.2 d samples, then loses it over one second,
    // and runs on until its response has rung out.
    outputFadePositions.fill(-d);
    inputFadePositions[static_cast<std::size_t>(currentConvolvers[0])] = -1.2 * d;
    inputFadePositions[static_cast<std::size_t>(currentConvolvers[1])] = -1.2 * d;
    slotRunSamples[static_cast<std::size_t>(oldSlot)] =
        static_cast<std::int32_t>(1.2 * d + (std::max(previous, length) + fs));

    currentConvolvers = {2 * newSlot, 2 * newSlot + 1};
    for (const std::int32_t c : currentConvolvers)
        slotRing[static_cast<std::size_t>(c)].replaceImpulseResponse(workImpulse.data(), silentImpulse.data(),
                                                                     static_cast<std::size_t>(length));

    rebuildArmed = false;
    crossfadeActive = 1;
}
} // namespace QVA
