#include "engine/TangloDsp.h"

#include "engine/ControlMapping.h"
#include "engine/DecayEnvelope.h"

#include <algorithm>
#include <bit>

namespace QVA
{
namespace
{
// Estimated cost of the spread rebuild's pieces in nanoseconds. The
// estimates only set the pace (so it is the same on every machine and in
// offline rendering); the benchmark checks what a block really costs.
constexpr std::int32_t envelopeSlice = 1024;
constexpr double envelopeCostPerSample = 10.0;

// A transform's or a copy's fixed part dominates at the small head sizes.
double transformCost(std::size_t transformSize)
{
    const auto n = static_cast<double>(transformSize);
    return 4000.0 + n * static_cast<double>(std::bit_width(transformSize)) / 8.0;
}

constexpr double productCostPerBin = 3.0;
} // namespace

void TangloDsp::updateSpringImpulse(float value, std::int32_t index)
{
    if (rebuildArmed)
    {
        startSpringImpulseRebuild();
        return;
    }

    switch (index)
    {
    case ParameterIndex::spring:
        springType = springTypeForValue(value);
        // The make-up gain follows at once; the response after the debounce.
        targetValues[springMakeUpGain] = makeUpGainForSpring(springType);
        break;
    case ParameterIndex::springSize: springSize = springSizeForValue(value); break;
    case ParameterIndex::decay: targetValues[decay] = decayForValue(value); break;
    default: return;
    }
    // Every change restarts the wait; preparation requests nothing.
    if (!needsPrepare)
        rebuildPendingBlocks = 1;
}

const std::vector<float>& TangloDsp::selectedImpulse() const
{
    return impulseResponseBank[static_cast<std::size_t>(std::clamp(springType, 0, springTypeCount - 1) * springSizeCount
                                                        + std::clamp(springSize, 0, springSizeCount - 1))];
}

std::int32_t TangloDsp::decayedLength(const std::vector<float>& source, double decayFactor) const
{
    return std::min(static_cast<std::int32_t>(static_cast<double>(source.size()) * decayFactor),
                    static_cast<std::int32_t>(source.size()));
}

// Takes the settings of the end of the debounce; changes after it start a
// new debounce and a later rebuild, as they would after an unspread one.
void TangloDsp::startSpringImpulseRebuild()
{
    rebuildArmed = false;
    SpringRebuild& r = springRebuild;
    r = {};
    r.active = true;
    r.source = &selectedImpulse();
    r.decayFactor = targetValues[decay];
    r.length = decayedLength(*r.source, r.decayFactor);
    const std::int32_t newSlot = (std::max(currentSlot, 0) + 1) % numSlots;
    r.segmentCount = slotRing[static_cast<std::size_t>(2 * newSlot)].stagedSegmentCount(
        static_cast<std::size_t>(r.length));
}

void TangloDsp::advanceSpringImpulseRebuild(std::int32_t numSamples)
{
    SpringRebuild& r = springRebuild;
    const std::int32_t newSlot = (std::max(currentSlot, 0) + 1) % numSlots;
    auto& first = slotRing[static_cast<std::size_t>(2 * newSlot)];
    auto& second = slotRing[static_cast<std::size_t>(2 * newSlot + 1)];
    const auto length = static_cast<std::size_t>(r.length);
    const std::size_t restSteps = std::max<std::size_t>(tailBlockSize / headBlockSize, 1);
    const double restStepCost = (2.0 * transformCost(2 * tailBlockSize)
                                 + static_cast<double>(maxImpulseLength / tailBlockSize)
                                       * static_cast<double>(tailBlockSize + 1) * productCostPerBin)
                                / static_cast<double>(restSteps);

    r.workAllowed += static_cast<double>(numSamples) / sampleRate * 1e9 * rebuildShareOfBlock;
    // A piece starts only once the allowance covers its estimate, so that a
    // large one is not stacked onto small ones in the same block.
    const auto affords = [&r](double cost) { return r.workDone + cost <= r.workAllowed; };
    while (true)
    {
        if (r.envelopeDone < r.length)
        {
            const std::int32_t to = std::min(r.envelopeDone + envelopeSlice, r.length);
            const double cost = envelopeCostPerSample * (to - r.envelopeDone);
            if (!affords(cost))
                return;
            applyDecayEnvelope(r.source->data(), workImpulse.data(), r.length, r.decayFactor, r.envelopeDone, to);
            r.workDone += cost;
            r.envelopeDone = to;
        }
        else if (r.segmentsStaged < r.segmentCount)
        {
            const double cost = transformCost(first.stagedSegmentTransformSize(length, r.segmentsStaged));
            if (!affords(cost))
                return;
            first.stageSegment(stagedImpulse, workImpulse.data(), silentImpulse.data(), length, r.segmentsStaged);
            r.workDone += cost;
            ++r.segmentsStaged;
        }
        else if (first.pendingRestSteps() > 0 || second.pendingRestSteps() > 0)
        {
            // Rest work still due on the old response is finished first, as
            // an in-place replacement would.
            if (!affords(restStepCost))
                return;
            (first.pendingRestSteps() > 0 ? first : second).runPendingRestStep();
            r.workDone += restStepCost;
        }
        else
        {
            installSpringImpulse();
            return;
        }
    }
}

void TangloDsp::installSpringImpulse()
{
    const double fs = sampleRate;
    SpringRebuild& r = springRebuild;
    r.active = false;

    const std::int32_t oldSlot = std::max(currentSlot, 0);
    const std::int32_t newSlot = (oldSlot + 1) % numSlots;
    currentSlot = newSlot;

    const auto d = static_cast<std::int32_t>(0.1 * fs);
    const std::int32_t length = r.length;
    const std::int32_t previous = lastImpulseLength;
    lastImpulseLength = length;

    // The new slot waits d samples, then fades in over one second; the old
    // one keeps its input for 1.2 d samples, then loses it over one second,
    // and runs on until its response has rung out.
    outputFadePositions.fill(-d);
    inputFadePositions[static_cast<std::size_t>(currentConvolvers[0])] = -1.2 * d;
    inputFadePositions[static_cast<std::size_t>(currentConvolvers[1])] = -1.2 * d;
    slotRunSamples[static_cast<std::size_t>(oldSlot)] = static_cast<std::int32_t>(1.2 * d
                                                                                  + (std::max(previous, length) + fs));

    currentConvolvers = { 2 * newSlot, 2 * newSlot + 1 };
    // The second convolver reads the first's spectra and follows its install.
    slotRing[static_cast<std::size_t>(currentConvolvers[0])].installStage(stagedImpulse,
                                                                          static_cast<std::size_t>(length));

    crossfadeActive = 1;
}
} // namespace QVA
