#include "engine/TangloDsp.h"

#include "engine/BlockSplitting.h"
#include "engine/ScopedFlushDenormals.h"

#include <algorithm>
#include <cmath>

namespace QVA
{
namespace
{
// The responses are stored peaking near full scale, which makes the plain
// convolution far louder than the dry signal; this trim (about -37 dB, in
// single precision) sets the wet level the make-up gains and Mix assume.
constexpr float convolutionScale = 0.014f;
// +14.5 dB from the output level to the meters.
constexpr double meterScale = 5.3088444423098835;

// An input sample beyond this (60 dB above full scale), infinite or not a
// number is silence to everything that keeps state: otherwise one such
// sample would live on in the convolver histories and filters for good.
constexpr double largestUsableInput = 1000.0;

double usableInput(double x)
{
    return std::abs(x) <= largestUsableInput ? x : 0.0;
}

// Weight of an old slot's input, q samples after its fade began.
double inputFade(double q, double fs)
{
    // A negative q is the hold before the fade and gives full weight. At 48000 Hz, q = -5760 gives
    // 1, q = 24000 gives 0.5 and q = 48000 gives 0.
    const double x = q / fs;
    if (x < 0.0)
        return 1.0;
    if (x > 1.0)
        return 0.0;
    return 1.0 - x;
}

// The sum of the input channels k = j .. j + inputsPerFeed - 1 that make feed j.
double feedInput(const std::array<double, 2>& x, std::int32_t j, std::int32_t inputsPerFeed, double weight)
{
    double s = 0.0;
    for (std::int32_t k = j; k < j + inputsPerFeed && k < 2; ++k)
        s += x[static_cast<std::size_t>(k)] * weight;
    return s;
}

// Debounce length: about half a second in samples.
std::int32_t debounceSamples(double fs)
{
    // The count doubles with the rate bands, so 48000, 96000 and 192000 Hz give the same 0.512 s.
    if (fs <= 50000.0)
        return 24576;
    if (fs <= 100000.0)
        return 49152;
    return 98304;
}
} // namespace

void TangloDsp::process(std::int32_t numSamples, const float* const* inputs, float* const* outputs)
{
    processAudio(numSamples, inputs, outputs);
}

void TangloDsp::process(std::int32_t numSamples, const double* const* inputs, double* const* outputs)
{
    processAudio(numSamples, inputs, outputs);
}

template <typename Sample>
void TangloDsp::processAudio(std::int32_t numSamples, const Sample* const* inputs, Sample* const* outputs)
{
    if (numSamples <= 0)
        return;
    if (!configured || blockSize < 1)
    {
        passThrough(numSamples, inputs, outputs);
        return;
    }

    const ScopedFlushDenormals flushDenormals;
    // A block longer than the prepared one is processed in prepared-size parts.
    processInPieces(numSamples, blockSize, inputs, numInputChannels, outputs, numOutputChannels,
                    [this](std::int32_t n, const Sample* const* in, Sample* const* out) { processBlock(n, in, out); });
}

template <typename Sample>
void TangloDsp::passThrough(std::int32_t numSamples, const Sample* const* inputs, Sample* const* outputs) const
{
    const std::int32_t numOut = std::min(numOutputChannels, 2);
    for (std::int32_t o = 0; o < numOut; ++o)
    {
        // A mono input feeds both outputs of a stereo pair; otherwise an output without an input
        // of its own is filled with silence.
        const std::int32_t source = (numInputChannels == 1 && numOutputChannels == 2) ? 0 : o;
        if (source < numInputChannels)
        {
            // When the host processes in place the samples are already there, and std::copy must
            // not be given a destination that is the start of its own source.
            if (inputs[source] != outputs[o])
                std::copy(inputs[source], inputs[source] + numSamples, outputs[o]);
        }
        else
            std::fill(outputs[o], outputs[o] + numSamples, Sample(0));
    }
}

template <typename Sample>
void TangloDsp::processBlock(std::int32_t numSamples, const Sample* const* inputs, Sample* const* outputs)
{
    needsPrepare = false;
    readInputs(numSamples, inputs);
    if (crossfadeActive > 0)
        runOldSlots(numSamples);
    runPlayingSlot(numSamples);
    runOutputStage(numSamples, outputs);
    runRebuildDebounce(numSamples);
}

std::int32_t TangloDsp::wetChannelCount() const
{
    return std::min(routing.numWetChannels, numOutputChannels);
}

// Routing and bass cut: the dry copy of the input and the filtered feeds.
// The whole input is read here, before any output is written.
template <typename Sample>
void TangloDsp::readInputs(std::int32_t numSamples, const Sample* const* inputs)
{
    const std::int32_t numFeeds = std::min(routing.numFeeds, numOutputChannels);
    const std::int32_t inputsPerFeed = std::min(routing.inputsPerFeed, numOutputChannels);
    const std::int32_t numRead = std::min(numInputChannels, 2);
    const double feedWeight = inputsPerFeed > 0 ? 1.0 / inputsPerFeed : 0.0;
    // The gains as they stand at the start of the block: they move only in
    // the output stage.
    const std::array<double, 2> feedGains { currentValues[inputGainA], currentValues[inputGainB] };

    for (std::int32_t i = 0; i < numSamples; ++i)
    {
        const auto at = static_cast<std::size_t>(i);
        std::array<double, 2> x {};
        for (std::int32_t c = 0; c < numRead; ++c)
            x[static_cast<std::size_t>(c)] = static_cast<double>(inputs[c][i]);
        if (monoToStereo)
            x[1] = x[0];
        dryBuffers[0][at] = x[0];
        dryBuffers[1][at] = x[1];
        x = { usableInput(x[0]), usableInput(x[1]) };

        for (std::int32_t j = 0; j < numFeeds; ++j)
        {
            const auto feed = static_cast<std::size_t>(j);
            const auto gained = static_cast<float>(feedInput(x, j, inputsPerFeed, feedWeight) * feedGains[feed]);
            feedBuffers[feed][at] = static_cast<float>(runBiquad(bassCutCoefficients, bassCutState[feed], gained));
        }
    }
}

// Old slots still ringing out convolve their fading feeds.
void TangloDsp::runOldSlots(std::int32_t numSamples)
{
    const double fs = sampleRate;
    const std::int32_t numWet = wetChannelCount();
    const auto length = static_cast<std::size_t>(numSamples);
    const auto& feedA = feedBuffers[static_cast<std::size_t>(routing.feedForWet0)];
    const auto& feedB = feedBuffers[static_cast<std::size_t>(routing.feedForWet1)];

    crossfadeActive = 0;
    for (std::int32_t s = 0; s < numSlots; ++s)
    {
        auto& runSamples = slotRunSamples[static_cast<std::size_t>(s)];
        if (runSamples <= 0)
            continue;
        crossfadeActive += runSamples;
        runSamples -= numSamples;

        const auto first = static_cast<std::size_t>(2 * s);
        const double pA = inputFadePositions[first];
        const double pB = inputFadePositions[first + 1];
        for (std::size_t i = 0; i < length; ++i)
        {
            fadedFeedA[i] = static_cast<float>(inputFade(pA + static_cast<double>(i), fs) * feedA[i]);
            fadedFeedB[i] = static_cast<float>(inputFade(pB + static_cast<double>(i), fs) * feedB[i]);
        }
        inputFadePositions[first] += numSamples;
        inputFadePositions[first + 1] += numSamples;

        if (2 * s != currentConvolvers[0])
        {
            slotRing[first].process(fadedFeedA.data(), convolverOutputs[first].data(), length);
            slotRing[first + 1].process(fadedFeedB.data(), convolverOutputs[first + 1].data(), length);
        }
        else if (numWet <= 1)
        {
            // The playing slot still runs down from an earlier use: its
            // second convolver, which plays no wet channel, takes the fade.
            const auto second = static_cast<std::size_t>(currentConvolvers[1]);
            slotRing[second].process(fadedFeedB.data(), convolverOutputs[second].data(), length);
        }
    }
}

// The playing slot convolves the unfaded feeds, one convolver per wet channel.
void TangloDsp::runPlayingSlot(std::int32_t numSamples)
{
    const auto length = static_cast<std::size_t>(numSamples);
    for (std::int32_t c = 0; c < wetChannelCount(); ++c)
    {
        const auto convolver = static_cast<std::size_t>(currentConvolvers[static_cast<std::size_t>(c)]);
        const auto& feed = feedBuffers[static_cast<std::size_t>(c == 0 ? routing.feedForWet0 : routing.feedForWet1)];
        slotRing[convolver].process(feed.data(), convolverOutputs[convolver].data(), length);
    }
}

// The per-sample chain: smoothing, the wet channels, the outputs, the meters.
template <typename Sample>
void TangloDsp::runOutputStage(std::int32_t numSamples, Sample* const* outputs)
{
    const std::int32_t numWet = wetChannelCount();
    const std::int32_t numOut = std::min(numOutputChannels, 2);
    const bool crossfading = crossfadeActive > 0;
    std::array<double, 2> meterLevels { meterValues[0].load(std::memory_order_relaxed),
                                        meterValues[1].load(std::memory_order_relaxed) };
    for (std::int32_t i = 0; i < numSamples; ++i)
    {
        const auto at = static_cast<std::size_t>(i);
        smoothControls();

        std::array<double, 2> wet {};
        for (std::int32_t c = 0; c < numWet; ++c)
            wet[static_cast<std::size_t>(c)] = wetSample(c, at, crossfading);

        MeterInputs meterInputs;
        for (std::int32_t o = 0; o < numOut; ++o)
        {
            const auto channel = static_cast<std::size_t>(o);
            // The untouched input reaches only this sample's output.
            const double d = dryBuffers[channel][at];
            const auto source = static_cast<std::size_t>(o == 0 ? routing.wetForOutput0 : routing.wetForOutput1);
            const double v = duckOutput(o, mixOutput(o, wet[source], d));
            meterInputs.levels[channel] = v * meterScale;
            meterInputs.written[channel] = true;
            outputs[o][i] = static_cast<Sample>(d + (v - d) * currentValues[power]);
        }
        meterLevels = runMeters(meterInputs);
    }
    meterValues[0].store(meterLevels[0], std::memory_order_relaxed);
    meterValues[1].store(meterLevels[1], std::memory_order_relaxed);
}

inline void TangloDsp::smoothControls()
{
    for (std::size_t k = 0; k < numSmoothedValues; ++k)
        currentValues[k] += (targetValues[k] - currentValues[k]) * smoothingCoefficient;
}

// One wet channel's sample: gathered from the slots, pre-delayed, equalised
// and raised by the make-up gain.
inline double TangloDsp::wetSample(std::int32_t c, std::size_t at, bool crossfading)
{
    const double w = crossfading ? gatherFadingWet(c, at) : playingWet(c, at);
    const double y = equalise(static_cast<std::size_t>(c), preDelay(c, w));
    return y * rateGain * currentValues[springMakeUpGain];
}

inline double TangloDsp::playingWet(std::int32_t c, std::size_t at) const
{
    const auto playing = static_cast<std::size_t>(currentConvolvers[static_cast<std::size_t>(c)]);
    return static_cast<double>(convolverOutputs[playing][at] * convolutionScale);
}

// While slots crossfade, every slot's output is summed, the playing one's
// faded in; a slot that did not run still holds its last block.
inline double TangloDsp::gatherFadingWet(std::int32_t c, std::size_t at)
{
    const auto channel = static_cast<std::size_t>(c);
    const std::int32_t playing = currentConvolvers[channel];
    double w = 0.0;
    for (std::int32_t s = 0; s < numSlots; ++s)
    {
        const std::int32_t convolver = 2 * s + c;
        double term = static_cast<double>(convolverOutputs[static_cast<std::size_t>(convolver)][at] * convolutionScale);
        if (convolver == playing)
            term *= std::min(std::max(outputFadePositions[channel] / sampleRate, 0.0), 1.0);
        w += term;
    }
    outputFadePositions[channel] += 1.0;
    return w;
}

// Wet channel 1 always lies stereoOffsetSamples behind wet channel 0.
inline double TangloDsp::preDelay(std::int32_t c, double w)
{
    DelayBuffer& line = *preDelayLine;
    writeDelayBuffer(line, c, w);
    const double delay = currentValues[preDelaySamples] + (c == 1 ? stereoOffsetSamples : 0.0);
    const double y = readDelayBuffer(line, c, delay);
    advanceDelayBuffer(line, c);
    return y;
}

// The EQ band whose five smoothed coefficients start at `first`.
inline double TangloDsp::runEqBand(std::size_t first, BiquadState& state, double x) const
{
    const auto& cv = currentValues;
    return runBiquad(cv[first], cv[first + 1], cv[first + 2], cv[first + 3], cv[first + 4], state, x);
}

inline double TangloDsp::equalise(std::size_t channel, double y)
{
    y = runEqBand(lowShelf, lowShelfState[channel], y);
    y = runEqBand(midPeak, midPeakState[channel], y);
    return runEqBand(highShelf, highShelfState[channel], y);
}

// Dry and wet mixed, then the output gain.
inline double TangloDsp::mixOutput(std::int32_t o, double wet, double d) const
{
    const auto& cv = currentValues;
    const double dry = usableInput(d) * cv[o == 0 ? inputGainA : inputGainB] * cv[dryGain];
    const double v = dry + (wet - dry) * cv[mix];
    return v * cv[o == 0 ? outputGainA : outputGainB];
}

// Masks a Mode change: the output glides toward its low-passed, attenuated
// copy and back once the countdown, which falls once per output per sample,
// has run out. The low-pass runs on every sample, ducked or not.
inline double TangloDsp::duckOutput(std::int32_t o, double v)
{
    const double lp = runBiquad(duckCoefficients, duckState[static_cast<std::size_t>(o)], v);
    if (currentValues[modeDuck] > 0.0)
    {
        if (modeDuckCountdown <= 1)
            targetValues[modeDuck] = 0.0;
        modeDuckCountdown = std::max(modeDuckCountdown - 1, 0);
    }
    return v + (lp - v) * currentValues[modeDuck];
}

// Each meter follows the output its routing names (0 for one not written).
inline std::array<double, 2> TangloDsp::runMeters(const MeterInputs& inputs)
{
    std::array<double, 2> levels {};
    for (std::size_t k = 0; k < 2; ++k)
    {
        const auto followed = static_cast<std::size_t>(k == 0 ? routing.wetForOutput0 : routing.wetForOutput1);
        const double x = followed < 2 && inputs.written[followed] ? std::abs(inputs.levels[followed]) : 0.0;
        MeterState& m = meterState[k];
        const BiquadCoefficients& b = meterCoefficients;
        const double y = b.b0 * x + b.b1 * m.x1 + b.b2 * m.x2 - b.a1 * m.y1 - b.a2 * m.y2;
        m.x2 = m.x1;
        m.x1 = x;
        m.y2 = m.y1;
        // The needle stops at full scale and so does the filter's memory:
        // after an overload the meter falls back as from full scale instead
        // of staying pinned at the stop.
        m.y1 = std::clamp(y, 0.0, 1.0);
        levels[k] = y;
    }
    return levels;
}

void TangloDsp::runRebuildDebounce(std::int32_t numSamples)
{
    if (rebuildPendingBlocks > 0)
    {
        const std::int32_t limit = debounceSamples(sampleRate) / numSamples;
        if (rebuildPendingBlocks < limit)
            ++rebuildPendingBlocks;
        else if (!springRebuild.active)
        {
            rebuildArmed = true;
            updateSpringImpulse(0.0f, 0);
            rebuildPendingBlocks = 0;
        }
        // A change that settles while a rebuild is under way starts its own
        // at the end of the first block after that one's install.
    }
    if (springRebuild.active)
        advanceSpringImpulseRebuild(numSamples);
}
} // namespace QVA
