#include "engine/convolver/TwoStageFFTConvolver.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace fftconvolver
{
namespace
{
void addTo(float* output, const float* source, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        output[i] += source[i];
}
} // namespace

TwoStageFFTConvolver::~TwoStageFFTConvolver()
{
    reset();
}

void TwoStageFFTConvolver::reset()
{
    if (responseOwner != nullptr)
        responseOwner->responseSharer = nullptr;
    responseOwner = nullptr;
    if (TwoStageFFTConvolver* sharer = std::exchange(responseSharer, nullptr))
        sharer->reset();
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
    restStepCount = nextRestStep = restWork = 0;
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

    headBlockSize = std::bit_ceil(std::min(headSize, tailSize));
    tailBlockSize = std::bit_ceil(std::max(headSize, tailSize));
    initLength = irLength;
    const std::size_t H = headBlockSize;
    const std::size_t T = tailBlockSize;

    headLength = std::min(T, irLength);
    headConvolver.init(H, ir, headLength);

    if (irLength > T)
    {
        firstTailLength = std::min(T, irLength - T);
        firstTailConvolver.init(H, ir + T, firstTailLength);
        hasFirstTail = true;
    }
    if (irLength > 2 * T)
    {
        restLength = irLength - 2 * T;
        restConvolver.init(T, ir + 2 * T, restLength);
        hasRest = true;
    }
    allocateTailBuffers();
    return true;
}

bool TwoStageFFTConvolver::initSharingResponse(TwoStageFFTConvolver& owner)
{
    reset();
    if (owner.headBlockSize == 0 || &owner == this)
        return false;
    if (owner.responseSharer != nullptr)
        owner.responseSharer->reset();
    headBlockSize = owner.headBlockSize;
    tailBlockSize = owner.tailBlockSize;
    headLength = owner.headLength;
    firstTailLength = owner.firstTailLength;
    restLength = owner.restLength;
    initLength = owner.initLength;
    hasFirstTail = owner.hasFirstTail;
    hasRest = owner.hasRest;
    headConvolver.initSharingResponse(owner.headConvolver);
    if (hasFirstTail)
        firstTailConvolver.initSharingResponse(owner.firstTailConvolver);
    if (hasRest)
        restConvolver.initSharingResponse(owner.restConvolver);
    allocateTailBuffers();
    responseOwner = &owner;
    owner.responseSharer = this;
    return true;
}

void TwoStageFFTConvolver::allocateTailBuffers()
{
    const std::size_t T = tailBlockSize;
    if (hasFirstTail)
    {
        firstTailOutput.resize(T);
        firstTailReady.resize(T);
    }
    if (hasRest)
    {
        restOutput.resize(T);
        restReady.resize(T);
        restInput.resize(T);
        restConvolver.enableBlockWork();
        restStepCount = T / headBlockSize;
    }
    if (firstTailReady.size() > 0 || restReady.size() > 0)
        tailInput.resize(T);
    tailInputFill = 0;
    readyPosition = 0;
}

void TwoStageFFTConvolver::runRestStep()
{
    const std::size_t step = nextRestStep;
    // 64-bit products: work times steps passes 2^32 for tiny head blocks.
    const auto share = [&](std::size_t s) {
        return static_cast<std::size_t>(static_cast<std::uint64_t>(restWork) * s / restStepCount);
    };
    const std::size_t from = share(step);
    const std::size_t to = share(step + 1);
    restConvolver.runBlockWork(restInput.data(), restOutput.data(), from, to);
    ++nextRestStep;
    if (nextRestStep == restStepCount)
        restPending = false;
}

void TwoStageFFTConvolver::startBackgroundProcessing()
{
    restWork = restConvolver.blockWorkUnits();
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

    // Rest work already under way belongs to the old IR: finish it with that
    // IR, also the sharer's, before the spectra both read are overwritten.
    if (hasRest)
        waitForBackgroundProcessing();
    if (responseSharer != nullptr && responseSharer->hasRest)
        responseSharer->waitForBackgroundProcessing();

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

    return true;
}
} // namespace fftconvolver
