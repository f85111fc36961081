#include "engine/TangloDsp.h"

#include "engine/ScopedFlushDenormals.h"

#include <algorithm>
#include <cmath>

namespace QVA
{
namespace
{
// Convolver output scaling, as a float.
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
    const double x = q / fs;
    if (x < 0.0)
        return 1.0;
    if (x > 1.0)
        return 0.0;
    return 1.0 - x;
}

// Debounce length: about half a second in samples.
std::int32_t debounceSamples(double fs)
{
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
    const std::int32_t numIn = std::min(numInputChannels, 2);
    const std::int32_t numOut = std::min(numOutputChannels, 2);
    for (std::int32_t done = 0; done < numSamples;)
    {
        const std::int32_t n = std::min(blockSize, numSamples - done);
        const Sample* in[2] {};
        Sample* out[2] {};
        for (std::int32_t c = 0; c < numIn; ++c)
            in[c] = inputs[c] + done;
        for (std::int32_t c = 0; c < numOut; ++c)
            out[c] = outputs[c] + done;
        processBlock(n, in, out);
        done += n;
    }
}

template <typename Sample>
void TangloDsp::passThrough(std::int32_t numSamples, const Sample* const* inputs, Sample* const* outputs) const
{
    const std::int32_t numOut = std::min(numOutputChannels, 2);
    for (std::int32_t o = 0; o < numOut; ++o)
    {
        const std::int32_t source = (numInputChannels == 1 && numOutputChannels == 2) ? 0 : o;
        if (source < numInputChannels)
        {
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
    const double fs = sampleRate;
    const RoutingTable& R = routing;
    const std::int32_t numFeeds = std::min(R.numFeeds, numOutputChannels);
    const std::int32_t inputsPerFeed = std::min(R.inputsPerFeed, numOutputChannels);
    const std::int32_t numWet = std::min(R.numWetChannels, numOutputChannels);
    const std::int32_t numRead = std::min(numInputChannels, 2);
    const std::int32_t numOut = std::min(numOutputChannels, 2);
    const double feedWeight = inputsPerFeed > 0 ? 1.0 / inputsPerFeed : 0.0;
    const std::array<double, 2> feedGains {currentValues[inputGainA], currentValues[inputGainB]};

    // Input stage: the whole input is read before any output is written.
    for (std::int32_t i = 0; i < numSamples; ++i)
    {
        std::array<double, 2> x {};
        for (std::int32_t c = 0; c < numRead; ++c)
            x[static_cast<std::size_t>(c)] = static_cast<double>(inputs[c][i]);
        if (monoToStereo)
            x[1] = x[0];
        dryBuffers[0][static_cast<std::size_t>(i)] = x[0];
        dryBuffers[1][static_cast<std::size_t>(i)] = x[1];
        x = {usableInput(x[0]), usableInput(x[1])};

        for (std::int32_t j = 0; j < numFeeds; ++j)
        {
            double s = 0.0;
            for (std::int32_t k = j; k < j + inputsPerFeed && k < 2; ++k)
                s += x[static_cast<std::size_t>(k)] * feedWeight;
            const auto rounded = static_cast<float>(s * feedGains[static_cast<std::size_t>(j)]);
            const double y = runBiquad(bassCutCoefficients, bassCutState[static_cast<std::size_t>(j)], rounded);
            feedBuffers[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = static_cast<float>(y);
        }
    }

    if (crossfadeActive > 0)
        runOldSlots(numSamples);

    const auto length = static_cast<std::size_t>(numSamples);
    for (std::int32_t c = 0; c < numWet; ++c)
    {
        const auto convolver = static_cast<std::size_t>(currentConvolvers[static_cast<std::size_t>(c)]);
        const auto& feed = feedBuffers[static_cast<std::size_t>(c == 0 ? R.feedForWet0 : R.feedForWet1)];
        slotRing[convolver].process(feed.data(), convolverOutputs[convolver].data(), length);
    }

    // Output stage, sample by sample.
    const bool crossfading = crossfadeActive > 0;
    std::array<double, 2> meterLevels {meterValues[0].load(std::memory_order_relaxed),
                                       meterValues[1].load(std::memory_order_relaxed)};
    for (std::int32_t i = 0; i < numSamples; ++i)
    {
        const auto at = static_cast<std::size_t>(i);
        for (std::size_t k = 0; k < numSmoothedValues; ++k)
            currentValues[k] += (targetValues[k] - currentValues[k]) * smoothingCoefficient;
        const auto& cv = currentValues;

        std::array<double, 2> wet {};
        for (std::int32_t c = 0; c < numWet; ++c)
        {
            const auto channel = static_cast<std::size_t>(c);
            const std::int32_t playing = currentConvolvers[channel];
            double w = 0.0;
            if (!crossfading)
                w = static_cast<double>(convolverOutputs[static_cast<std::size_t>(playing)][at] * convolutionScale);
            else
            {
                for (std::int32_t s = 0; s < numSlots; ++s)
                {
                    const std::int32_t convolver = 2 * s + c;
                    double term = static_cast<double>(convolverOutputs[static_cast<std::size_t>(convolver)][at]
                                                      * convolutionScale);
                    if (convolver == playing)
                        term *= std::min(std::max(outputFadePositions[channel] / fs, 0.0), 1.0);
                    w += term;
                }
                outputFadePositions[channel] += 1.0;
            }

            writeDelayBuffer(*preDelayLine, c, w);
            const double delay = cv[preDelaySamples] + (c == 1 ? stereoOffsetSamples : 0.0);
            double y = readDelayBuffer(*preDelayLine, c, delay);
            advanceDelayBuffer(*preDelayLine, c);

            y = runBiquad(cv[lowShelf], cv[lowShelf + 1], cv[lowShelf + 2], cv[lowShelf + 3], cv[lowShelf + 4],
                          lowShelfState[channel], y);
            y = runBiquad(cv[midPeak], cv[midPeak + 1], cv[midPeak + 2], cv[midPeak + 3], cv[midPeak + 4],
                          midPeakState[channel], y);
            y = runBiquad(cv[highShelf], cv[highShelf + 1], cv[highShelf + 2], cv[highShelf + 3],
                          cv[highShelf + 4], highShelfState[channel], y);
            wet[channel] = y * rateGain * cv[springMakeUpGain];
        }

        std::array<double, 2> meterInputs {};
        std::array<bool, 2> written {};
        for (std::int32_t o = 0; o < numOut; ++o)
        {
            const auto channel = static_cast<std::size_t>(o);
            // The untouched input reaches only this sample's output.
            const double d = dryBuffers[channel][at];
            const double dry = usableInput(d) * cv[o == 0 ? inputGainA : inputGainB] * cv[dryGain];
            double v = dry + (wet[static_cast<std::size_t>(o == 0 ? R.wetForOutput0 : R.wetForOutput1)] - dry) * cv[mix];
            v *= cv[o == 0 ? outputGainA : outputGainB];
            const double lp = runBiquad(duckCoefficients, duckState[channel], v);
            if (cv[modeDuck] > 0.0)
            {
                if (modeDuckCountdown <= 1)
                    targetValues[modeDuck] = 0.0;
                modeDuckCountdown = std::max(modeDuckCountdown - 1, 0);
            }
            v = v + (lp - v) * cv[modeDuck];
            meterInputs[channel] = v * meterScale;
            written[channel] = true;
            outputs[o][i] = static_cast<Sample>(d + (v - d) * cv[power]);
        }

        for (std::size_t k = 0; k < 2; ++k)
        {
            const auto followed = static_cast<std::size_t>(k == 0 ? R.wetForOutput0 : R.wetForOutput1);
            const double x = followed < 2 && written[followed] ? std::abs(meterInputs[followed]) : 0.0;
            MeterState& m = meterState[k];
            const BiquadCoefficients& b = meterCoefficients;
            const double y = b.b0 * x + b.b1 * m.x1 + b.b2 * m.x2 - b.a1 * m.y1 - b.a2 * m.y2;
            m.x2 = m.x1;
            m.x1 = x;
            m.y2 = m.y1;
            m.y1 = std::clamp(y, 0.0, 1.0);
            meterLevels[k] = y;
        }
    }
    meterValues[0].store(meterLevels[0], std::memory_order_relaxed);
    meterValues[1].store(meterLevels[1], std::memory_order_relaxed);

    runRebuildDebounce(numSamples);
}

void TangloDsp::runOldSlots(std::int32_t numSamples)
{
    const double fs = sampleRate;
    const RoutingTable& R = routing;
    const std::int32_t numWet = std::min(R.numWetChannels, numOutputChannels);
    const auto length = static_cast<std::size_t>(numSamples);
    const auto& feedA = feedBuffers[static_cast<std::size_t>(R.feedForWet0)];
    const auto& feedB = feedBuffers[static_cast<std::size_t>(R.feedForWet1)];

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
