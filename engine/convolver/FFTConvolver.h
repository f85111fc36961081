#pragma once

#include "engine/convolver/Buffer.h"
#include "engine/convolver/ComplexArithmetic.h"
#include "engine/convolver/SplitComplex.h"
#include "platform/audiofft/AudioFFT.h"
#include "platform/audiofft/StockhamRealFft.h"

#include <cstddef>
#include <vector>

namespace fftconvolver
{
// Uniformly partitioned overlap-add convolution without latency: the IR is
// cut into segments of one block length B, each held as a spectrum of a 2B
// transform, and the spectra of the most recent input blocks form a
// frequency-domain delay line. The older blocks' products are summed once
// per block; a partial block is transformed again at every call.
//
// init() reserves all memory for the IR length it is given (trailing zeros
// count), after which process() and replaceImpulseResponse() allocate
// nothing.
class FFTConvolver
{
public:
    FFTConvolver() = default;
    virtual ~FFTConvolver();
    FFTConvolver(const FFTConvolver&) = delete;
    FFTConvolver& operator=(const FFTConvolver&) = delete;

    // False for a block size of 0; true otherwise (an IR length of 0 leaves the convolver empty).
    bool init(std::size_t blockSize, const float* ir, std::size_t irLength);

    // Sets this convolver up like `owner` (which was given init()), reading
    // the owner's IR spectra instead of holding its own: for two convolvers
    // that always hold the same IR. replaceImpulseResponse() here then only
    // follows the new length; the owner must get the same replacement
    // before either processes again, and must not be reset or re-initialised
    // while this convolver is in use. False when the owner has no block size.
    bool initSharingResponse(const FFTConvolver& owner);

    // Writes (does not add) `length` output samples.
    void process(const float* input, float* output, std::size_t length);

    // Swaps in a new IR of up to the reserved length (longer ones are cut
    // there), keeping the input history of all reserved segments, whatever
    // the new segment count. Segment 0 acts from the next call, the others
    // from the next block start; process() then multiplies only the new
    // IR's segments.
    bool replaceImpulseResponse(const float* ir, std::size_t length);

    void reset();

    // A second set of IR spectra shaped like this convolver's own, so that a
    // new IR can be transformed a segment at a time while the convolver plays
    // on and then be swapped in at once. Reserving allocates; the rest do not.
    using SpectrumSet = SegmentSpectra;
    void reserveSpectrumSet(SpectrumSet& set) const;
    // Segments a replacement of `length` samples transforms.
    std::size_t segmentsForReplacement(std::size_t length) const;
    // Segment k of an IR of `length` samples into set[k], bit for bit as
    // replaceImpulseResponse() transforms it. `work` holds 2B samples and is
    // 64-byte aligned like the convolver's own transform buffer.
    void transformSegmentInto(SpectrumSet& set, const float* ir, std::size_t length, std::size_t k, float* work);
    // Installs the spectra of `set`, transformed for an IR of `length`
    // samples, as replaceImpulseResponse() would have left them (the history
    // stays); `set` takes the old spectra. No block work may be under way.
    void swapImpulseResponse(SpectrumSet& set, std::size_t length);
    // For a convolver reading another's spectra: takes on the new length of
    // the response its owner has just swapped in.
    void followResponseLength(std::size_t length);

    // Lends this convolver's ring of input spectra to `reader`, a convolver
    // of the same block length that is fed the same blocks (a later part of
    // the same IR): the reader then transforms no input and holds no ring
    // of its own, and at each block start this convolver forms the reader's
    // history sum along with its own in one pass over the shared spectra.
    // The reader is then given processLentBlock() instead of process().
    // Resetting or re-initialising this convolver resets the reader.
    void lendInputSpectra(FFTConvolver& reader);
    // For a reader: the B output samples of the block its lender has just
    // completed, as process() on that block would write them.
    void processLentBlock(float* output);

    // One whole block of B samples as a row of blockWorkUnits() units of
    // about equal cost (forward transform, history products, own product,
    // inverse transform, overlap), for a caller that spreads that work over
    // time: runBlockWork() over consecutive ranges that cover the row takes
    // in `input` and writes `output` as process(input, output, B) would
    // (up to float rounding: the transforms are sliced ones of our own).
    // Only at a block start, after enableBlockWork(), and with no other
    // call on this convolver between the first and the last range.
    //
    // The history products of two consecutive blocks share all but one
    // input spectrum, so every other block forms its own history sum and
    // that of the next block in one pass over the spectra, and the block
    // after it has no history work (its row is shorter). A replacement of
    // the IR drops a history formed ahead.
    void enableBlockWork();
    std::size_t blockWorkUnits() const;
    void runBlockWork(const float* input, float* output, std::size_t from, std::size_t to);

    std::size_t getBlockLength() const { return blockLength; }
    std::size_t getBinCount() const { return binCount; }
    std::size_t getSegmentCount() const { return segmentCount; }
    std::size_t getReservedSegmentCount() const { return responseSpectra->size(); }
    bool isAtBlockStart() const { return inputFill == 0; }

private:
    void allocateRunningState();
    void transformSegment(SegmentSpectra& set, std::size_t k, const float* samples, std::size_t count);
    void transformSegment(SegmentSpectra& set, std::size_t k, const float* samples, std::size_t count, float* work);
    std::size_t ringSize() const { return ringSpectra->size(); }
    void refreshResponseRefs();
    void refreshRingRefs();
    std::size_t historyProductCount() const { return segmentCount > 0 ? segmentCount - 1 : 0; }
    // The factors of the current block's history products, and of the
    // next block's (its ring positions one step later).
    const SpectrumRef* historyResponse() const { return responseRefs->data() + 1; }
    const SpectrumRef* historyInput() const { return ringRefs->data() + currentSegment + 1; }
    const SpectrumRef* nextHistoryInput() const { return ringRefs->data() + currentSegment; }
    void formHistory();
    bool formsNextHistory() const;
    void accumulateHistoryPair(std::size_t from, std::size_t to);
    void completeBlock(float* output, std::size_t position, std::size_t count);
    void stepRing();

    std::size_t blockLength = 0;
    std::size_t transformSize = 0;
    std::size_t segmentCount = 0;
    std::size_t binCount = 0;
    SegmentSpectra inputSpectra;
    SegmentSpectra irSpectra;
    // irSpectra, or those of the convolver this one shares its IR with.
    const SegmentSpectra* responseSpectra = &irSpectra;
    // inputSpectra, or those of the convolver that lends this one its input.
    const SegmentSpectra* ringSpectra = &inputSpectra;
    // Where the spectra lie, as the product routines take them: the IR's in
    // segment order, and the ring's written out twice over, so that the
    // history products of any block are runs of the two tables (segment i
    // with ring position currentSegment + i) and no product list is built.
    std::vector<SpectrumRef> ownResponseRefs;
    const std::vector<SpectrumRef>* responseRefs = &ownResponseRefs;
    std::vector<SpectrumRef> ownRingRefs;
    const std::vector<SpectrumRef>* ringRefs = &ownRingRefs;
    FFTConvolver* inputLender = nullptr;
    FFTConvolver* inputReader = nullptr;
    Buffer<float> transformBuffer;
    audiofft::AudioFFT fft;
    SplitComplex historySum;
    SplitComplex blockSpectrum;
    Buffer<float> overlap;
    std::size_t currentSegment = 0;
    Buffer<float> inputBlock;
    std::size_t inputFill = 0;
    // Sliceable transform of size 2B for runBlockWork().
    audiofft::StockhamRealFft slicedFft;
    // Block work only: the next block's history sum.
    SplitComplex nextHistorySum;
    // Block work and a lent input: whether historySum already holds the
    // current block's history, formed in the previous block's pass or in
    // the lender's.
    bool historyFormedAhead = false;
};
} // namespace fftconvolver
