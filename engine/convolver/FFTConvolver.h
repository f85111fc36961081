#pragma once

#include "engine/convolver/Buffer.h"
#include "engine/convolver/ComplexArithmetic.h"
#include "engine/convolver/SplitComplex.h"
#include "platform/audiofft/AudioFFT.h"
#include "platform/audiofft/StockhamRealFft.h"

#include <cstddef>
#include <memory>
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

    // Writes (does not add) `length` output samples.
    void process(const float* input, float* output, std::size_t length);

    // Swaps in a new IR of up to the reserved length (longer ones are cut
    // there), keeping the input history of all reserved segments, whatever
    // the new segment count. Segment 0 acts from the next call, the others
    // from the next block start; process() then multiplies only the new
    // IR's segments.
    bool replaceImpulseResponse(const float* ir, std::size_t length);

    void reset();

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
    std::size_t getReservedSegmentCount() const { return irSpectra.size(); }
    bool isAtBlockStart() const { return inputFill == 0; }

private:
    void transformSegment(SplitComplex& target, const float* samples, std::size_t count);
    void gatherHistoryProducts();
    void gatherNextHistoryProducts();
    bool formsNextHistory() const;
    void accumulateHistoryPair(std::size_t from, std::size_t to);
    void completeBlock(float* output, std::size_t position, std::size_t count);
    void stepRing();

    std::size_t blockLength = 0;
    std::size_t transformSize = 0;
    std::size_t segmentCount = 0;
    std::size_t binCount = 0;
    std::vector<std::unique_ptr<SplitComplex>> inputSpectra;
    std::vector<std::unique_ptr<SplitComplex>> irSpectra;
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
    // Product terms of the history sum of the current block, sized at init.
    std::vector<SpectrumProduct> historyProducts;
    std::size_t historyProductCount = 0;
    // Block work only: the next block's history sum and its product terms,
    // and whether historySum already holds the current block's history,
    // formed in the previous block's pass.
    SplitComplex nextHistorySum;
    std::vector<SpectrumProduct> nextHistoryProducts;
    bool historyFormedAhead = false;
};
} // namespace fftconvolver
