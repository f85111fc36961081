#include "engine/convolver/TwoStageFFTConvolver.h"

#include <algorithm>
#include <cmath>

namespace fftconvolver
{
namespace
{
std::size_t nextPowerOfTwo(std::size_t n)
{
    std::size_t p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

void addTo(float* output, const float* source, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        output[i] += source[i];
}

// Rough cost of one transform of size n relative to the products of one
// segment over its n/2 + 1 bins; only steers how the rest's work is sliced.
double transformCostInSegments(std::size_t n)
{
    return 0.35 * std::log2(static_cast<double>(n));
}
} // namespace

TwoStageFFTConvolver::~TwoStageFFTConvolver()
{
    reset();
}

void TwoStageFFTConvolver::reset()
{
    headBlockSize = tailBlockSize = 0;
    headLength = firstTailLength = restLength = initLength = 0;
    headConvolver.reset();
    firstTailConvolver.reset();
    restConvolver.reset();
    firstTailOutput.clear();
    firstTailReady.clear();
    restOutput.clear();
    restReady.clear();
    tailInput.clear();
    restInput.clear();
    resampleInput.clear();
    resampleOutput.clear();
    tailInputFill = readyPosition = 0;
    hasFirstTail = hasRest = false;
    restStepBins.clear();
    restStepCount = nextRestStep = 0;
    restPending = false;
}

bool TwoStageFFTConvolver::init(std::size_t headSize, std::size_t tailSize, const float* ir,
                                std::size_t irLength)
{
    reset();
    if (headSize == 0 || tailSize == 0)
        return false;
    if (irLength == 0)
        return true;

    headBlockSize = nextPowerOfTwo(std::min(headSize, tailSize));
    tailBlockSize = nextPowerOfTwo(std::max(headSize, tailSize));
    initLength = irLength;
    const std::size_t H = headBlockSize;
    const std::size_t T = tailBlockSize;

    headLength = std::min(T, irLength);
    headConvolver.init(H, ir, headLength);

    if (irLength > T)
    {
        firstTailLength = std::min(T, irLength - T);
        firstTailConvolver.init(H, ir + T, firstTailLength);
        firstTailOutput.resize(T);
        firstTailReady.resize(T);
        hasFirstTail = true;
    }
    if (irLength > 2 * T)
    {
        restLength = irLength - 2 * T;
        restConvolver.init(T, ir + 2 * T, restLength);
        restOutput.resize(T);
        restReady.resize(T);
        restInput.resize(T);
        hasRest = true;
        restStepCount = T / H;
        restStepBins.assign(restStepCount + 1, 0);
        planRestSteps();
    }
    if (firstTailReady.size() > 0 || restReady.size() > 0)
        tailInput.resize(T);
    tailInputFill = 0;
    readyPosition = 0;
    return true;
}

// Slices the history products over the steps so that every step costs about
// the same, the first and the last step also carrying one transform each.
void TwoStageFFTConvolver::planRestSteps()
{
    const std::size_t steps = restStepCount;
    const std::size_t bins = restConvolver.getBinCount();
    const std::size_t segments = restConvolver.getSegmentCount();
    const double products = segments > 1 ? static_cast<double>(segments - 1) : 0.0;
    const double transform = transformCostInSegments(2 * tailBlockSize);

    // Extra work per step: e(0) = transform, e(last) = transform + 1 (own
    // product and overlap), 0 otherwise. Fill the product work up to a level.
    auto extra = [&](std::size_t s) {
        double e = 0.0;
        if (s == 0)
            e += transform;
        if (s + 1 == steps)
            e += transform + 1.0;
        return e;
    };
    double level = 0.0;
    if (steps == 1)
        level = products;
    else if (steps == 2)
        level = (products + 2.0 * transform + 1.0) / 2.0;
    else
    {
        level = products / static_cast<double>(steps - 2);
        if (level > transform)
            level = (products + transform) / static_cast<double>(steps - 1);
        if (level > transform + 1.0)
            level = (products + 2.0 * transform + 1.0) / static_cast<double>(steps);
    }

    double cumulative = 0.0;
    restStepBins[0] = 0;
    for (std::size_t s = 0; s < steps; ++s)
    {
        cumulative += std::max(0.0, level - extra(s));
        const double share = products > 0.0 ? std::min(1.0, cumulative / products) : 1.0;
        // Slice borders on whole vectors of bins.
        std::size_t border = static_cast<std::size_t>(share * static_cast<double>(bins) / 16.0 + 0.5) * 16;
        border = std::clamp(border, restStepBins[s], bins);
        restStepBins[s + 1] = border;
    }
    restStepBins[steps] = bins;
}

void TwoStageFFTConvolver::runRestStep()
{
    const std::size_t step = nextRestStep;
    if (step == 0)
        restConvolver.beginBlock(restInput.data());
    restConvolver.accumulateHistory(restStepBins[step], restStepBins[step + 1]);
    ++nextRestStep;
    if (nextRestStep == restStepCount)
    {
        restConvolver.finishBlock(restOutput.data());
        restPending = false;
    }
}

void TwoStageFFTConvolver::startBackgroundProcessing()
{
    nextRestStep = 0;
    restPending = true;
}

void TwoStageFFTConvolver::waitForBackgroundProcessing()
{
    while (restPending)
        runRestStep();
}

void TwoStageFFTConvolver::process(const float* input, float* output, std::size_t length)
{
    headConvolver.process(input, output, length);
    if (tailInput.size() == 0 || length == 0)
        return;

    const std::size_t H = headBlockSize;
    const std::size_t T = tailBlockSize;
    std::size_t done = 0;
    while (done < length)
    {
        const std::size_t count = std::min(length - done, H - (tailInputFill % H));
        if (firstTailReady.size() > 0)
            addTo(output + done, firstTailReady.data() + readyPosition, count);
        if (restReady.size() > 0)
            addTo(output + done, restReady.data() + readyPosition, count);
        readyPosition += count;

        std::copy(input + done, input + done + count, tailInput.data() + tailInputFill);
        tailInputFill += count;
        const bool headBlockDone = tailInputFill % H == 0;

        if (firstTailReady.size() > 0 && headBlockDone)
        {
            const std::size_t start = tailInputFill - H;
            firstTailConvolver.process(tailInput.data() + start, firstTailOutput.data() + start, H);
            if (tailInputFill == T)
                firstTailReady.swap(firstTailOutput);
        }

        if (hasRest && headBlockDone)
        {
            if (restPending)
                runRestStep();
            if (tailInputFill == T)
            {
                waitForBackgroundProcessing();
                restReady.swap(restOutput);
                std::copy(tailInput.data(), tailInput.data() + T, restInput.data());
                startBackgroundProcessing();
            }
        }

        if (tailInputFill == T)
        {
            tailInputFill = 0;
            readyPosition = 0;
        }
        done += count;
    }
}

bool TwoStageFFTConvolver::replaceImpulseResponse(const float* newIr, const float* silentIr,
                                                  std::size_t length)
{
    length = std::min(length, initLength);
    if (length == 0)
        return true;

    // Rest work already under way belongs to the old IR: finish it with that IR.
    if (hasRest)
        waitForBackgroundProcessing();

    const std::size_t T = tailBlockSize;
    headLength = std::min(T, length);
    headConvolver.replaceImpulseResponse(newIr, headLength);

    if (length > T)
    {
        firstTailLength = std::min(T, length - T);
        firstTailConvolver.replaceImpulseResponse(newIr + T, firstTailLength);
    }
    else if (hasFirstTail)
        firstTailConvolver.replaceImpulseResponse(silentIr + T, firstTailLength);

    if (length > 2 * T)
    {
        restLength = length - 2 * T;
        restConvolver.replaceImpulseResponse(newIr + 2 * T, restLength);
    }
    else if (hasRest)
        restConvolver.replaceImpulseResponse(silentIr + 2 * T, restLength);

    if (hasRest)
        planRestSteps();
    return true;
}
} // namespace fftconvolver
