#include "engine/TangloDsp.h"

#include "engine/BankChoice.h"
#include "engine/ControlMapping.h"
#include "engine/DecayEnvelope.h"
#include "engine/PotTaper.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>
#include <utility>

namespace QVA
{
namespace
{
// Rates the engine can run at: far below any audio rate the pre-delay line
// would be shorter than its own interpolation taps reach, and far above the
// highest studio rates the memory of the converted responses runs into
// gigabytes.
constexpr double lowestSampleRate = 1000.0;
constexpr double highestSampleRate = 768000.0;

bool isUsable(double sampleRate, std::int32_t blockSize, std::int32_t numInputChannels, std::int32_t numOutputChannels)
{
    return sampleRate >= lowestSampleRate && sampleRate <= highestSampleRate && blockSize >= 0 && numInputChannels >= 0
           && numOutputChannels >= 0;
}

// Wet trim by rate: the longer converted responses carry more energy.
double rateGainFor(double fs)
{
    // Each limit belongs to the band above it: 44100 gives 1.0, while 48000 already gives 0.841.
    if (!(fs >= 48000.0))
        return 1.0;
    if (fs < 88200.0)
        return 0.8413951416451951;
    if (fs < 96000.0)
        return 0.47315125896148047;
    if (fs < 176400.0)
        return 0.436515832240166;
    if (fs < 192000.0)
        return 0.3589219346450052;
    return 0.34276778654645035;
}

// Below half a millisecond per block the convolution's own cost per block
// hardly shrinks with the block (each head block still sums the products of
// the head's and the first tail's whole length), so the spread rebuild takes
// a smaller share there, to keep the two together well below the block's time.
double rebuildShareFor(double blockSeconds)
{
    return 0.1 * std::min(1.0, blockSeconds / 0.5e-3);
}

} // namespace

void TangloDsp::prepare(double newSampleRate, std::int32_t newBlockSize, std::int32_t newNumInputChannels,
                        std::int32_t newNumOutputChannels)
{
    if (!isUsable(newSampleRate, newBlockSize, newNumInputChannels, newNumOutputChannels))
    {
        sampleRate = newSampleRate;
        blockSize = newBlockSize;
        numInputChannels = newNumInputChannels;
        numOutputChannels = newNumOutputChannels;
        disable();
        return;
    }

    const bool changed = needsPrepare || !(newSampleRate == sampleRate) || newBlockSize != blockSize
                         || newNumInputChannels != numInputChannels || newNumOutputChannels != numOutputChannels;
    if (changed)
    {
        try
        {
            rebuild(newSampleRate, newBlockSize, newNumInputChannels, newNumOutputChannels);
        }
        catch (const std::bad_alloc&)
        {
            // High rates need about a gigabyte, beyond a 32-bit host's reach:
            // the engine then passes its input until a preparation succeeds.
            releasePreparedMemory();
            disable();
            return;
        }
    }
    resetRunningState();
    configured = true;
}

void TangloDsp::disable()
{
    configured = false;
    needsPrepare = true;
    for (auto& value : meterValues)
        value.store(0.0, std::memory_order_relaxed);
}

void TangloDsp::releasePreparedMemory()
{
    impulseResponseBank.release();
    for (auto& convolver : slotRing)
        convolver.reset();
    for (auto* spectra : { &stagedImpulse.head, &stagedImpulse.firstTail, &stagedImpulse.rest })
        spectra->clear();
    stagedImpulse.work.clear();
    maxImpulseLength = 0;
    for (auto* samples : { &workImpulse, &silentImpulse, &fadedFeedA, &fadedFeedB })
        std::vector<float>().swap(*samples);
    for (auto& output : convolverOutputs)
        std::vector<float>().swap(output);
    for (std::size_t channel = 0; channel < 2; ++channel)
    {
        std::vector<float>().swap(feedBuffers[channel]);
        std::vector<double>().swap(dryBuffers[channel]);
    }
    try
    {
        // Twice, so that the line's previous generation goes as well.
        preDelayLine = createDelayBuffer(std::move(preDelayLine), 0, 0);
        preDelayLine = createDelayBuffer(std::move(preDelayLine), 0, 0);
    }
    catch (const std::bad_alloc&)
    {
        // The line stays as it was; the next preparation re-creates it.
    }
}

void TangloDsp::rebuild(double newSampleRate, std::int32_t newBlockSize, std::int32_t newNumInputChannels,
                        std::int32_t newNumOutputChannels)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;
    numInputChannels = newNumInputChannels;
    numOutputChannels = newNumOutputChannels;
    const double fs = sampleRate;

    stereoOffsetSamples = 12.0 * fs / 1000.0;
    smoothingCoefficient = 1.0 - std::exp(-1.0 / (0.05 * fs));
    numSmoothedValues = smoothedValueCount;
    monoToStereo = numInputChannels == 1 && numOutputChannels == 2;

    preDelayLine = createDelayBuffer(std::move(preDelayLine),
                                     std::min(std::max(numInputChannels, numOutputChannels), 2),
                                     static_cast<std::int32_t>(fs));

    // What a mode change ducks the outputs to (a 20 Hz low-pass at -40 dB),
    // and the meters' 2 Hz smoothing.
    designBiquad(duckCoefficients, FilterType::lowPass, fs, 20.0, 0.71, 0.01);
    designBiquad(meterCoefficients, FilterType::lowPass, fs, 2.0, 0.45, 1.0);

    loadAndConvertImpulseResponses();
    rateGain = rateGainFor(fs);

    const auto blockLength = static_cast<std::size_t>(blockSize);
    for (auto& output : convolverOutputs)
        output.assign(blockLength, 0.0f);
    for (std::size_t channel = 0; channel < 2; ++channel)
    {
        feedBuffers[channel].assign(blockLength, 0.0f);
        dryBuffers[channel].assign(blockLength, 0.0);
    }
    fadedFeedA.assign(blockLength, 0.0f);
    fadedFeedB.assign(blockLength, 0.0f);

    prepareConvolvers();

    needsPrepare = true;
    installStartingSettings();
    installHeldParameters();
    needsPrepare = false;
    loadStartingImpulse();
}

void TangloDsp::loadAndConvertImpulseResponses()
{
    // The responses at a rate never change: every engine at that rate
    // shares one copy, built by the first.
    impulseResponseBank.hold(acquireRateImpulseResponses(sampleRate));
    const BankChoice& choice = impulseResponseBank.responses()->choice;
    bankSampleRate = choice.bankSampleRate;
    convertsImpulseResponses = choice.convert;
    if (choice.convert)
    {
        downFactor = choice.downFactor;
        upFactor = choice.upFactor;
    }
}

void TangloDsp::prepareConvolvers()
{
    currentConvolvers = { 0, 1 };
    headBlockSize = std::bit_ceil(static_cast<std::size_t>(blockSize));
    tailBlockSize = std::max<std::size_t>(2 * headBlockSize, 8192);
    rebuildShareOfBlock = rebuildShareFor(static_cast<double>(blockSize) / sampleRate);

    slotRunSamples.fill(0);
    inputFadePositions.fill(1.0);
    currentSlot = -1;
    outputFadePositions.fill(1.0);

    for (const auto& entry : impulseResponseBank)
        maxImpulseLength = std::max(maxImpulseLength, entry.size());
    silentImpulse.assign(maxImpulseLength, 0.0f);
    workImpulse.assign(maxImpulseLength, 0.0f);

    // The two convolvers of a slot always get the same response, so the
    // second reads the first one's spectra, and a rebuild stages the first's.
    for (std::size_t c = 0; c < slotRing.size(); c += 2)
    {
        slotRing[c].init(headBlockSize, tailBlockSize, workImpulse.data(), maxImpulseLength);
        slotRing[c + 1].initSharingResponse(slotRing[c]);
    }
    slotRing[0].reserveStage(stagedImpulse);
}

// The values the engine was given, also before its first prepare, replace
// the starting settings, so that the first block plays what they show.
void TangloDsp::installHeldParameters()
{
    for (std::int32_t index = 0; index < heldParameterCount; ++index)
        if (heldValueReceived[static_cast<std::size_t>(index)])
            applyParameter(index, heldValues[static_cast<std::size_t>(index)]);
}

// Slot 0 starts with the response of the spring settings as they stand,
// built here rather than on the audio thread. A rebuild that was pending or
// under way would only load the same response again.
void TangloDsp::loadStartingImpulse()
{
    const auto& source = selectedImpulse();
    const double decayFactor = targetValues[decay];
    const std::int32_t length = decayedLength(source, decayFactor);
    applyDecayEnvelope(source.data(), workImpulse.data(), length, decayFactor);
    slotRing[0].replaceImpulseResponse(workImpulse.data(), silentImpulse.data(), static_cast<std::size_t>(length));
    slotRing[1].replaceImpulseResponse(workImpulse.data(), silentImpulse.data(), static_cast<std::size_t>(length));
    lastImpulseLength = length;
    rebuildPendingBlocks = 0;
    rebuildArmed = false;
    springRebuild = {};
}

void TangloDsp::installStartingSettings()
{
    const double fs = sampleRate;

    powerOn.store(true, std::memory_order_relaxed);
    targetValues[power] = 1.0;

    targetValues[inputGainA] = inputGain(0.5);
    targetValues[inputGainB] = inputGain(0.5);
    targetValues[outputGainA] = potTaper(0.5);
    targetValues[outputGainB] = potTaper(0.5);

    targetValues[modeDuck] = 1.0;
    routing = { 0, 1, 2, 1, 2, 1, 0, 1 };
    modeDuckCountdown = static_cast<std::int32_t>(fs);

    springSize = 3;
    updateSpringImpulse(0.0f, 6);
    bassCutCoefficients = designBassCut(0.1f, fs);
    targetValues[preDelaySamples] = 0.0;
    updateSpringImpulse(0.5f, 6);
    updateSpringImpulse(0.0f, 10);

    setEqBand(lowShelf, designEqBand(EqBand::low, 0.5f, fs));
    setEqBand(midPeak, designEqBand(EqBand::mid, 0.5f, fs));
    setEqBand(highShelf, designEqBand(EqBand::high, 0.5f, fs));

    targetValues[linkFlag] = 1.0;
    targetValues[mix] = 0.5;
    targetValues[dryGain] = 1.0;
}

void TangloDsp::resetRunningState()
{
    currentValues = targetValues;

    clearDelayBuffer(*preDelayLine);

    for (auto* states : { &bassCutState, &duckState, &lowShelfState, &midPeakState, &highShelfState })
        states->fill({});
    meterState.fill({});
    for (auto& value : meterValues)
        value.store(0.0, std::memory_order_relaxed);
}
} // namespace QVA
