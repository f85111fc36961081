#pragma once

#include "engine/convolver/Buffer.h"
#include "engine/convolver/FFTConvolver.h"

#include <array>
#include <cstddef>

namespace fftconvolver
{
// Zero-latency convolution with a long IR, cut into three parts:
//   head        IR samples 0 .. T-1,   block H, output at once
//   first tail  IR samples T .. 2T-1,  block H, computed one head block at a
//               time during a tail block and played during the next
//   rest        IR samples 2T .. L-1,  block T, computed from a completed tail
//               block and played during the tail block after the next.
// The rest's output is due only two tail blocks after its input, so its work
// (one transform pair of 2T plus the products of every rest segment) is
// spread evenly over the head blocks of the following tail block instead of
// landing in the one call that completes a tail block. The spreading changes
// no sample of the output.
//
// init() reserves everything for its IR length; process() and
// replaceImpulseResponse() allocate nothing. One thread at a time.
class TwoStageFFTConvolver
{
public:
    TwoStageFFTConvolver() = default;
    virtual ~TwoStageFFTConvolver();
    TwoStageFFTConvolver(const TwoStageFFTConvolver&) = delete;
    TwoStageFFTConvolver& operator=(const TwoStageFFTConvolver&) = delete;

    // The block sizes may come in either order and may be equal; each is
    // rounded up to a power of two. False when either is 0.
    bool init(std::size_t headBlockSize, std::size_t tailBlockSize, const float* ir, std::size_t irLength);

    // Sets this convolver up like `owner` (which was given init()) but reads
    // the owner's IR spectra instead of holding a copy: for two convolvers
    // that always hold the same IR, at half the memory. Both must get every
    // replacement, in either order, before either processes again; the
    // output is then exactly that of a convolver of its own. Resetting or
    // re-initialising the owner resets this one. False when the owner was
    // not initialised with both block sizes.
    bool initSharingResponse(TwoStageFFTConvolver& owner);

    // Writes (does not add) `length` output samples. input and output differ.
    void process(const float* input, float* output, std::size_t length);

    // Swaps in newIr[0 .. length-1] in place, keeping every input history.
    // Parts the new length does not reach get the zeros of silentIr (at least
    // the init length, all zero) and keep their cost. A length above the one
    // given to init is cut to it; a length of 0 changes nothing.
    bool replaceImpulseResponse(const float* newIr, const float* silentIr, std::size_t length);

    void reset();

    // A replacement built ahead of time: the spectra replaceImpulseResponse()
    // would compute, transformed one segment at a time into a stage while the
    // convolver plays on with its old IR, then installed at once. From the
    // install on the output equals that of replaceImpulseResponse() called at
    // the same point. The stage is shaped by reserveStage() (which allocates)
    // for this convolver; the other operations allocate nothing.
    struct StagedImpulseResponse
    {
        FFTConvolver::SpectrumSet head;
        FFTConvolver::SpectrumSet firstTail;
        FFTConvolver::SpectrumSet rest;
        Buffer<float> work;
    };
    void reserveStage(StagedImpulseResponse& stage) const;
    // Segment transforms a replacement of `length` samples takes, numbered
    // head first, then the first tail part, then the rest.
    std::size_t stagedSegmentCount(std::size_t length) const;
    // Transform size of staged segment `segment` (for cost estimates).
    std::size_t stagedSegmentTransformSize(std::size_t length, std::size_t segment) const;
    void stageSegment(StagedImpulseResponse& stage, const float* newIr, const float* silentIr, std::size_t length,
                      std::size_t segment);
    // Rest work of the last completed tail block that has still to run. It
    // reads the IR in place, so a stage is installed only once this is 0;
    // running it early changes no output (it is due two tail blocks later).
    std::size_t pendingRestSteps() const;
    void runPendingRestStep();
    // Installs on this convolver and on the one sharing its response. A
    // sharer is given no stage of its own.
    void installStage(StagedImpulseResponse& stage, std::size_t length);

    // Stretches an IR by inserting zero bins into the middle of its one-sided
    // spectrum (no gain beyond the transforms' own scaling). Returns
    // 2 * std::bit_ceil(ceil(length * ratio)) samples owned by this object, valid
    // until the next call, init(), reset() or destruction. Allocates: not
    // for the audio thread.
    float* resampleImpulseResponse(const float* source, std::size_t length, double ratio);

    std::size_t getHeadBlockSize() const { return headBlockSize; }
    std::size_t getTailBlockSize() const { return tailBlockSize; }

protected:
    // Hands the completed tail block in restInput to the rest; its work then
    // runs in slices at the following head-block boundaries, on the thread
    // that calls process(). No thread stands behind this: the name is that
    // of the hook a subclass may give a thread of its own.
    virtual void startBackgroundProcessing();
    // Completes whatever rest work is still outstanding, here and now on the
    // calling thread (there is no other thread to wait for).
    virtual void waitForBackgroundProcessing();

private:
    void runRestStep();
    void allocateTailBuffers();
    void shareHeadInput();

    // The lengths replaceImpulseResponse() hands the head, the first tail and
    // the rest for a new IR of `length` (at most initLength) samples, and
    // where a part's samples come from: newIr where the length reaches the
    // part, else silentIr.
    std::array<std::size_t, 3> partLengths(std::size_t length) const;
    const float* partSource(std::size_t part, const float* newIr, const float* silentIr, std::size_t length) const;
    struct StagedSegment
    {
        std::size_t part; // 0 head, 1 first tail, 2 rest, 3 none
        std::size_t index;
    };
    StagedSegment locateStagedSegment(std::size_t length, std::size_t segment) const;
    // The part lengths of the response the owner has just installed.
    void followResponseLengths(const std::array<std::size_t, 3>& lengths);

    std::size_t headBlockSize = 0;
    std::size_t tailBlockSize = 0;
    std::size_t headLength = 0;
    std::size_t firstTailLength = 0;
    std::size_t restLength = 0;
    std::size_t initLength = 0;
    FFTConvolver headConvolver;
    FFTConvolver firstTailConvolver;
    Buffer<float> firstTailOutput;
    Buffer<float> firstTailReady;
    FFTConvolver restConvolver;
    Buffer<float> restOutput;
    Buffer<float> restReady;
    Buffer<float> tailInput;
    std::size_t tailInputFill = 0;
    std::size_t readyPosition = 0;
    Buffer<float> restInput;
    Buffer<float> resampleInput;
    Buffer<float> resampleOutput;
    bool hasFirstTail = false;
    bool hasRest = false;
    // The convolver whose IR spectra this one reads, and the one reading ours.
    TwoStageFFTConvolver* responseOwner = nullptr;
    TwoStageFFTConvolver* responseSharer = nullptr;

    // Spreading of the rest's work: one step per head block of a tail block,
    // step s running units restWork * s / steps .. restWork * (s+1) / steps
    // of the rest convolver's block work.
    std::size_t restStepCount = 0;
    std::size_t restWork = 0;
    std::size_t nextRestStep = 0;
    bool restPending = false;
};
} // namespace fftconvolver
