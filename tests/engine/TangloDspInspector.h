/*
 * Gives tests static functions that reach straight into the members of a TangloDsp passed by
 * reference; the struct holds no state of its own. Most functions read, but the meter and rebuild
 * setters write, and convolver hands out a mutable reference. Functions that return references or
 * pointers show the live engine: what they refer to changes as the engine runs, so a test that
 * needs an earlier value must copy it.
 */
#pragma once

#include "engine/TangloDsp.h"

namespace QVA
{
// Read access to the engine's inner state for the tests.
struct TangloDspInspector
{
    using S = TangloDsp::SmoothedValue;

    // v is one of the S indices. The target is where a smoothed value is heading and current is
    // where it stands now, so comparing the two shows whether smoothing is still under way.
    static double target(const TangloDsp& e, std::size_t v) { return e.targetValues[v]; }
    static double current(const TangloDsp& e, std::size_t v) { return e.currentValues[v]; }
    static const auto& targets(const TangloDsp& e) { return e.targetValues; }
    static const auto& currents(const TangloDsp& e) { return e.currentValues; }
    // Reads -1 after a full preparation and until the first rebuild, which moves it to 1.
    static std::int32_t currentSlot(const TangloDsp& e) { return e.currentSlot; }
    static const auto& currentConvolvers(const TangloDsp& e) { return e.currentConvolvers; }
    static std::int32_t rebuildPendingBlocks(const TangloDsp& e) { return e.rebuildPendingBlocks; }
    static std::int32_t modeDuckCountdown(const TangloDsp& e) { return e.modeDuckCountdown; }
    static std::int32_t crossfadeActive(const TangloDsp& e) { return e.crossfadeActive; }
    static std::int32_t springType(const TangloDsp& e) { return e.springType; }
    static std::int32_t springSize(const TangloDsp& e) { return e.springSize; }
    static std::int32_t lastImpulseLength(const TangloDsp& e) { return e.lastImpulseLength; }
    static const auto& slotRunSamples(const TangloDsp& e) { return e.slotRunSamples; }
    static const auto& inputFadePositions(const TangloDsp& e) { return e.inputFadePositions; }
    static const auto& outputFadePositions(const TangloDsp& e) { return e.outputFadePositions; }
    // The bank belongs to the response set the engine holds, and preparing at another rate can
    // free that set, so don't keep this reference across a prepare. responses() must not be null
    // here.
    static const ImpulseResponseBank& bank(const TangloDsp& e) { return e.impulseResponseBank.responses()->bank; }
    // Compare these addresses to tell whether two engines share one copy.
    static const RateImpulseResponses* responses(const TangloDsp& e) { return e.impulseResponseBank.responses(); }
    static std::size_t maxImpulseLength(const TangloDsp& e) { return e.maxImpulseLength; }
    static double bankSampleRate(const TangloDsp& e) { return e.bankSampleRate; }
    static bool converts(const TangloDsp& e) { return e.convertsImpulseResponses; }
    static std::int32_t downFactor(const TangloDsp& e) { return e.downFactor; }
    static std::int32_t upFactor(const TangloDsp& e) { return e.upFactor; }
    static double rateGain(const TangloDsp& e) { return e.rateGain; }
    static double stereoOffsetSamples(const TangloDsp& e) { return e.stereoOffsetSamples; }
    static double smoothingCoefficient(const TangloDsp& e) { return e.smoothingCoefficient; }
    static bool monoToStereo(const TangloDsp& e) { return e.monoToStereo; }
    static const DelayBuffer& preDelayLine(const TangloDsp& e) { return *e.preDelayLine; }
    static std::size_t headBlockSize(const TangloDsp& e) { return e.headBlockSize; }
    static std::size_t tailBlockSize(const TangloDsp& e) { return e.tailBlockSize; }
    static const TangloDsp::RoutingTable& routing(const TangloDsp& e) { return e.routing; }
    static const BiquadCoefficients& duckCoefficients(const TangloDsp& e) { return e.duckCoefficients; }
    static const BiquadCoefficients& meterCoefficients(const TangloDsp& e) { return e.meterCoefficients; }
    static const BiquadCoefficients& bassCutCoefficients(const TangloDsp& e) { return e.bassCutCoefficients; }
    // This is the stored value as it is, whereas getMeter reads 0.0 for a stored NaN and 1.0 for
    // infinity.
    static double meterValue(const TangloDsp& e, int k) { return e.meterValues[static_cast<std::size_t>(k)].load(); }
    static void setMeterValue(TangloDsp& e, int k, double v) { e.meterValues[static_cast<std::size_t>(k)].store(v); }
    // The equaliser, bass cut and duck filters keep two state values each, the meters keep past
    // inputs and outputs, hence the two loops. A NaN counts as not zero. A filter added to the
    // engine has to be added here too, or a missed reset goes unnoticed.
    static bool filterStatesAreZero(const TangloDsp& e)
    {
        for (const auto* states :
             { &e.bassCutState, &e.duckState, &e.lowShelfState, &e.midPeakState, &e.highShelfState })
            for (const auto& s : *states)
                if (s.s1 != 0.0 || s.s2 != 0.0)
                    return false;
        for (const auto& m : e.meterState)
            if (m.x1 != 0.0 || m.x2 != 0.0 || m.y1 != 0.0 || m.y2 != 0.0)
                return false;
        return true;
    }
    // Tells a rebuild in progress from one that is merely waiting, which rebuildPendingBlocks
    // shows.
    static bool rebuildUnderWay(const TangloDsp& e) { return e.springRebuild.active; }
    // Lets every rebuild run whole at the end of the block that starts it.
    static void unspreadRebuilds(TangloDsp& e) { e.rebuildShareOfBlock = 1e30; }
    // Writes the same field as unspreadRebuilds, so the later of the two calls wins.
    static void setRebuildShare(TangloDsp& e, double share) { e.rebuildShareOfBlock = share; }
    // Convolver c of the ring, to probe the response it holds.
    static fftconvolver::TwoStageFFTConvolver& convolver(TangloDsp& e, int c)
    {
        // A negative c would turn into a huge index in the cast. Samples run through the returned
        // convolver alter the engine under test.
        return e.slotRing[static_cast<std::size_t>(c)];
    }
};
} // namespace QVA
