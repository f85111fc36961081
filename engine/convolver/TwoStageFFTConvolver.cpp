/*
 * Convolves a stream with a long impulse response by running up to three FFT convolvers side by
 * side and adding their outputs. process() cuts its input at head-block boundaries, collects it in
 * tailInput and plays the tail parts from ready buffers, which are swapped with the output buffers
 * when a tail block fills. An impulse response can be replaced in one call, or staged segment by
 * segment and then installed; either way outstanding rest work finishes first, because it reads
 * the spectra in place. Two instances may share one set of spectra, linked by a pointer each way.
 */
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

// Goes through reset() so that a linked owner or sharer is not left with a pointer to a destroyed
// object.
TwoStageFFTConvolver::~TwoStageFFTConvolver()
{
    reset();
}

void TwoStageFFTConvolver::reset()
{
    if (responseOwner != nullptr)
        responseOwner->responseSharer = nullptr;
    responseOwner = nullptr;
    // The link is cleared before the call, and the sharer is reset while our convolvers still hold
    // the spectra it reads.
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

bool TwoStageFFTConvolver::init(std::size_t headSize, std::size_t tailSize, const float* ir, std::size_t irLength)
{
    reset();
    // Zero is refused here because bit_ceil() would turn it into a block of one sample.
    if (headSize == 0 || tailSize == 0)
        return false;
    // An empty IR succeeds but leaves the block sizes at 0 and tailInput empty, so process() uses
    // the head convolver alone and initSharingResponse() refuses this object as an owner.
    if (irLength == 0)
        return true;

    // Sizes 1000 and 64 give H = 64 and T = 1024. As powers of two with H <= T, they make a tail
    // block a whole number of head blocks, which process() and restStepCount rely on.
    headBlockSize = std::bit_ceil(std::min(headSize, tailSize));
    tailBlockSize = std::bit_ceil(std::max(headSize, tailSize));
    initLength = irLength;
    const std::size_t H = headBlockSize;
    const std::size_t T = tailBlockSize;

    // With T = 1024, an IR of 3000 samples splits into 1024, 1024 and 952; one of exactly 1024 has
    // no tail parts.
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
    shareHeadInput();
    return true;
}

// The head and the first tail take the same blocks of the same length, so
// the first tail reads the head's input spectra: one transform and one walk
// over those spectra per block serve both.
void TwoStageFFTConvolver::shareHeadInput()
{
    if (hasFirstTail)
        headConvolver.lendInputSpectra(firstTailConvolver);
}

bool TwoStageFFTConvolver::initSharingResponse(TwoStageFFTConvolver& owner)
{
    // Runs before the checks, so a refused call still leaves this object empty. If owner was
    // itself sharing from this object, it has just been reset too and fails the size test below.
    reset();
    if (owner.headBlockSize == 0 || &owner == this)
        return false;
    // An owner has room for one sharer, so an earlier one is reset before this object takes its
    // place.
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
    shareHeadInput();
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
    // An empty tailInput is how process() recognises that there is only a head.
    if (firstTailReady.size() > 0 || restReady.size() > 0)
        tailInput.resize(T);
    tailInputFill = 0;
    readyPosition = 0;
}

// Runs the next slice of the rest's block work; callers check restPending first. Each slice ends
// where the following one starts, so rounding loses no unit: 10 units in 4 steps are cut at 0, 2,
// 5, 7 and 10.
void TwoStageFFTConvolver::runRestStep()
{
    const std::size_t step = nextRestStep;
    // 64-bit products: work times steps passes 2^32 for tiny head blocks.
    const auto share = [&](std::size_t s)
    { return static_cast<std::size_t>(static_cast<std::uint64_t>(restWork) * s / restStepCount); };
    const std::size_t from = share(step);
    const std::size_t to = share(step + 1);
    restConvolver.runBlockWork(restInput.data(), restOutput.data(), from, to);
    ++nextRestStep;
    if (nextRestStep == restStepCount)
        restPending = false;
}

void TwoStageFFTConvolver::startBackgroundProcessing()
{
    // Read once per tail block, so that all slices of that block divide the same total.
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
    if (tailInput.size() == 0 || length == 0)
    {
        headConvolver.process(input, output, length);
        return;
    }

    const std::size_t H = headBlockSize;
    const std::size_t T = tailBlockSize;
    std::size_t done = 0;
    while (done < length)
    {
        // Stops at the next head-block boundary: with H = 64 and 100 samples collected, at most 28
        // are taken.
        const std::size_t count = std::min(length - done, H - (tailInputFill % H));
        // A head block at a time at most, so that the first tail reads each
        // block's spectrum before the head's ring moves on.
        headConvolver.process(input + done, output + done, count);
        if (firstTailReady.size() > 0)
            addTo(output + done, firstTailReady.data() + readyPosition, count);
        if (restReady.size() > 0)
            addTo(output + done, restReady.data() + readyPosition, count);
        // Advances in step with tailInputFill; both return to 0 when the tail block is full.
        readyPosition += count;

        // The input is read again after the output for the same samples was written, so the two
        // must not overlap.
        std::copy(input + done, input + done + count, tailInput.data() + tailInputFill);
        tailInputFill += count;
        const bool headBlockDone = tailInputFill % H == 0;

        if (firstTailReady.size() > 0 && headBlockDone)
        {
            // The block just completed: at a fill of 128 with H = 64 its result goes to offset 64,
            // and is heard at that offset of the next tail block.
            const std::size_t start = tailInputFill - H;
            firstTailConvolver.processLentBlock(firstTailOutput.data() + start);
            if (tailInputFill == T)
                firstTailReady.swap(firstTailOutput);
        }

        if (hasRest && headBlockDone)
        {
            // The slice runs before the hand-over below. With H = 64 and T = 256, work started at
            // a full tail block runs at fills 64, 128, 192 and 256, so the last slice is done just
            // as its output is needed.
            if (restPending)
                runRestStep();
            if (tailInputFill == T)
            {
                waitForBackgroundProcessing();
                restReady.swap(restOutput);
                // A copy is needed because the next tail block overwrites tailInput while the
                // slices still read this one.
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

std::array<std::size_t, 3> TwoStageFFTConvolver::partLengths(std::size_t length) const
{
    // A part the length does not reach keeps its current length, to be filled with zeros. With T =
    // 1024 and parts of 1024, 1024 and 952, a length of 1500 gives 1024, 476 and 952.
    const std::size_t T = tailBlockSize;
    return { std::min(T, length),
             length > T     ? std::min(T, length - T)
             : hasFirstTail ? firstTailLength
                            : 0,
             length > 2 * T ? length - 2 * T
             : hasRest      ? restLength
                            : 0 };
}

const float* TwoStageFFTConvolver::partSource(std::size_t part, const float* newIr, const float* silentIr,
                                              std::size_t length) const
{
    const std::size_t offset = part * tailBlockSize;
    return (part == 0 || length > offset ? newIr : silentIr) + offset;
}

void TwoStageFFTConvolver::reserveStage(StagedImpulseResponse& stage) const
{
    headConvolver.reserveSpectrumSet(stage.head);
    firstTailConvolver.reserveSpectrumSet(stage.firstTail);
    restConvolver.reserveSpectrumSet(stage.rest);
    // Room for the largest transform of the three parts, the rest's 2T; the other two need 2H.
    stage.work.resize(2 * tailBlockSize);
}

TwoStageFFTConvolver::StagedSegment TwoStageFFTConvolver::locateStagedSegment(std::size_t length,
                                                                              std::size_t segment) const
{
    const auto lengths = partLengths(std::min(length, initLength));
    const std::array<const FFTConvolver*, 3> convolvers { &headConvolver, &firstTailConvolver, &restConvolver };
    // Takes off each part's count until the number falls inside one: with counts 16, 16 and 3,
    // segment 20 is index 4 of the first tail, and 35 is past the end, giving part 3.
    for (std::size_t p = 0; p < 3; ++p)
    {
        const std::size_t count = convolvers[p]->segmentsForReplacement(lengths[p]);
        if (segment < count)
            return { p, segment };
        segment -= count;
    }
    return { 3, 0 };
}

std::size_t TwoStageFFTConvolver::stagedSegmentCount(std::size_t length) const
{
    const auto lengths = partLengths(std::min(length, initLength));
    return headConvolver.segmentsForReplacement(lengths[0]) + firstTailConvolver.segmentsForReplacement(lengths[1])
           + restConvolver.segmentsForReplacement(lengths[2]);
}

std::size_t TwoStageFFTConvolver::stagedSegmentTransformSize(std::size_t length, std::size_t segment) const
{
    const StagedSegment at = locateStagedSegment(length, segment);
    return at.part == 0   ? 2 * headConvolver.getBlockLength()
           : at.part == 1 ? 2 * firstTailConvolver.getBlockLength()
           : at.part == 2 ? 2 * restConvolver.getBlockLength()
                          : 0;
}

void TwoStageFFTConvolver::stageSegment(StagedImpulseResponse& stage, const float* newIr, const float* silentIr,
                                        std::size_t length, std::size_t segment)
{
    // Cut the same way as in stagedSegmentCount(), so both number the segments alike. A number
    // past the end does nothing.
    length = std::min(length, initLength);
    const StagedSegment at = locateStagedSegment(length, segment);
    if (at.part > 2)
        return;
    const std::size_t partLength = partLengths(length)[at.part];
    const float* source = partSource(at.part, newIr, silentIr, length);
    // The parts' own transforms, so that the spectra match replaceImpulseResponse().
    float* work = stage.work.data();
    if (at.part == 0)
        headConvolver.transformSegmentInto(stage.head, source, partLength, at.index, work);
    else if (at.part == 1)
        firstTailConvolver.transformSegmentInto(stage.firstTail, source, partLength, at.index, work);
    else
        restConvolver.transformSegmentInto(stage.rest, source, partLength, at.index, work);
}

std::size_t TwoStageFFTConvolver::pendingRestSteps() const
{
    return restPending ? restStepCount - nextRestStep : 0;
}

void TwoStageFFTConvolver::runPendingRestStep()
{
    if (restPending)
        runRestStep();
}

void TwoStageFFTConvolver::installStage(StagedImpulseResponse& stage, std::size_t length)
{
    length = std::min(length, initLength);
    if (length == 0)
        return;
    // Rest work under way reads the spectra about to be swapped out, the
    // sharer's as much as our own.
    if (hasRest)
        waitForBackgroundProcessing();
    if (responseSharer != nullptr && responseSharer->hasRest)
        responseSharer->waitForBackgroundProcessing();

    // Worked out afresh rather than kept in the stage, so they fit the staged spectra only if
    // length is the one given to stageSegment() and the part lengths have not changed since.
    const auto lengths = partLengths(length);
    headLength = lengths[0];
    headConvolver.swapImpulseResponse(stage.head, headLength);
    if (hasFirstTail)
    {
        firstTailLength = lengths[1];
        firstTailConvolver.swapImpulseResponse(stage.firstTail, firstTailLength);
    }
    if (hasRest)
    {
        restLength = lengths[2];
        restConvolver.swapImpulseResponse(stage.rest, restLength);
    }
    // The sharer reads the spectra just installed, so it needs only the new lengths.
    if (responseSharer != nullptr)
        responseSharer->followResponseLengths(lengths);
}

void TwoStageFFTConvolver::followResponseLengths(const std::array<std::size_t, 3>& lengths)
{
    headLength = lengths[0];
    headConvolver.followResponseLength(headLength);
    if (hasFirstTail)
    {
        firstTailLength = lengths[1];
        firstTailConvolver.followResponseLength(firstTailLength);
    }
    if (hasRest)
    {
        restLength = lengths[2];
        restConvolver.followResponseLength(restLength);
    }
}

bool TwoStageFFTConvolver::replaceImpulseResponse(const float* newIr, const float* silentIr, std::size_t length)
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

    // A length above T implies that the first tail exists, since length was cut to initLength.
    // With T = 1024 and 1500 samples, the first tail gets 476 new ones and an existing rest gets
    // zeros over its current length.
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
