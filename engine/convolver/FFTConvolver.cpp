#include "engine/convolver/FFTConvolver.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace fftconvolver
{
namespace
{
// Division rounded up: 1000 samples in blocks of 256 give 1255 / 256 = 4 segments. A length of 0
// gives 0, and block must not be 0.
std::size_t segmentsFor(std::size_t length, std::size_t block)
{
    return (length + block - 1) / block;
}
} // namespace

FFTConvolver::~FFTConvolver()
{
    reset();
}

void FFTConvolver::reset()
{
    if (FFTConvolver* reader = std::exchange(inputReader, nullptr))
        reader->reset();
    if (inputLender != nullptr)
        inputLender->inputReader = nullptr;
    inputLender = nullptr;
    ringSpectra = &inputSpectra;
    ownResponseRefs.clear();
    responseRefs = &ownResponseRefs;
    ownRingRefs.clear();
    ringRefs = &ownRingRefs;
    inputSpectra.clear();
    irSpectra.clear();
    responseSpectra = &irSpectra;
    blockLength = transformSize = segmentCount = binCount = 0;
    currentSegment = inputFill = 0;
    transformBuffer.clear();
    overlap.clear();
    inputBlock.clear();
    historySum.clear();
    blockSpectrum.clear();
    nextHistorySum.clear();
    historyFormedAhead = false;
    fft.init(0);
    slicedFft.init(0);
}

bool FFTConvolver::init(std::size_t blockSize, const float* ir, std::size_t irLength)
{
    reset();
    if (blockSize == 0)
        return false;
    if (irLength == 0)
        return true;

    blockLength = std::bit_ceil(blockSize);
    transformSize = 2 * blockLength;
    segmentCount = segmentsFor(irLength, blockLength);
    binCount = audiofft::AudioFFT::ComplexSize(transformSize);
    fft.init(transformSize);
    transformBuffer.resize(transformSize);

    inputSpectra.reserve(segmentCount, binCount);
    irSpectra.reserve(segmentCount, binCount);
    for (std::size_t k = 0; k < segmentCount; ++k)
    {
        const std::size_t offset = k * blockLength;
        const std::size_t count = std::min(irLength - offset, blockLength);
        // A silent segment's spectrum is zero, which the new one already holds.
        if (std::any_of(ir + offset, ir + offset + count, [](float sample) { return sample != 0.0f; }))
            transformSegment(irSpectra, k, ir + offset, count);
    }
    refreshResponseRefs();

    allocateRunningState();
    return true;
}

bool FFTConvolver::initSharingResponse(const FFTConvolver& owner)
{
    reset();
    if (owner.blockLength == 0)
        return false;
    blockLength = owner.blockLength;
    transformSize = owner.transformSize;
    segmentCount = owner.segmentCount;
    binCount = owner.binCount;
    fft.init(transformSize);
    transformBuffer.resize(transformSize);
    const std::size_t reserved = owner.irSpectra.size();
    inputSpectra.reserve(reserved, binCount);
    responseSpectra = &owner.irSpectra;
    responseRefs = &owner.ownResponseRefs;
    allocateRunningState();
    return true;
}

void FFTConvolver::allocateRunningState()
{
    historySum.resize(binCount);
    blockSpectrum.resize(binCount);
    overlap.resize(blockLength);
    inputBlock.resize(blockLength);
    refreshRingRefs();
    inputFill = 0;
    currentSegment = 0;
}

void FFTConvolver::transformSegment(SegmentSpectra& set, std::size_t k, const float* samples, std::size_t count)
{
    transformSegment(set, k, samples, count, transformBuffer.data());
}

void FFTConvolver::transformSegment(SegmentSpectra& set, std::size_t k, const float* samples, std::size_t count,
                                    float* work)
{
    std::copy(samples, samples + count, work);
    std::fill(work + count, work + transformSize, 0.0f);
    fft.fft(work, set.re(k), set.im(k));
}

void FFTConvolver::refreshResponseRefs()
{
    // The same size after a swap, so the table is rewritten in place: no allocation.
    ownResponseRefs.resize(irSpectra.size());
    for (std::size_t k = 0; k < irSpectra.size(); ++k)
        ownResponseRefs[k] = { irSpectra.re(k), irSpectra.im(k) };
}

void FFTConvolver::refreshRingRefs()
{
    // The ring always spans the reserved segments, so a replacement with
    // another segment count leaves every block of the history in its place;
    // only the IR's own segments are multiplied.
    const std::size_t ringSize = inputSpectra.size();
    ownRingRefs.resize(2 * ringSize);
    for (std::size_t k = 0; k < 2 * ringSize; ++k)
        ownRingRefs[k] = { inputSpectra.re(k % ringSize), inputSpectra.im(k % ringSize) };
}

bool FFTConvolver::formsNextHistory() const
{
    return segmentCount > 1 && !historyFormedAhead;
}

// History units [from, to) of runBlockWork(), which form the history sums
// of this block and of the next. The products are taken in groups of a
// few: unit u belongs to group u / (2 * groupSize * binCount), and within
// its group to bin (offset / (2 * products in the group)), in whole
// vectors. A slice thus runs through consecutive bins of one group after
// the other, a few streams that the hardware prefetchers follow, where a
// walk over every product for a few bins at a time would miss the cache on
// each of these large spectra; the next block's products of a group are
// run right after this block's over the same short run of bins, when their
// spectra are still in the cache. The groups are added in product order,
// so every bin gets the same sums as from one call over all products.
void FFTConvolver::accumulateHistoryPair(std::size_t from, std::size_t to)
{
    constexpr std::size_t groupSize = 2;
    constexpr std::size_t binsAtOnce = 256;
    const std::size_t products = historyProductCount();
    const SpectrumRef* response = historyResponse();
    const SpectrumRef* input = historyInput();
    const SpectrumRef* nextInput = nextHistoryInput();
    const std::size_t groupUnits = 2 * groupSize * binCount;
    const auto groupAt = [&](std::size_t unit) { return unit / groupUnits; };
    const auto binAt = [&](std::size_t unit)
    {
        const std::size_t first = groupAt(unit) * groupSize;
        if (first >= products || unit >= 2 * products * binCount)
            return binCount;
        const std::size_t count = std::min(groupSize, products - first);
        return ((unit - 2 * first * binCount) / (2 * count)) & ~std::size_t { 15 };
    };
    const std::size_t lastGroup = groupAt(to);
    const std::size_t lastBin = binAt(to);
    float* re = historySum.re.data();
    float* im = historySum.im.data();
    float* nextRe = nextHistorySum.re.data();
    float* nextIm = nextHistorySum.im.data();
    for (std::size_t g = groupAt(from), bin = binAt(from); g <= lastGroup && g * groupSize < products; ++g, bin = 0)
    {
        const std::size_t first = g * groupSize;
        const std::size_t count = std::min(groupSize, products - first);
        const std::size_t end = g < lastGroup ? binCount : lastBin;
        // The first group starts the sums from zero, the others add to them.
        const bool fromZero = first == 0;
        for (std::size_t part = bin; part < end; part += binsAtOnce)
        {
            const std::size_t partEnd = std::min(end, part + binsAtOnce);
            ComplexMultiplySum(re, im, fromZero ? nullptr : re, fromZero ? nullptr : im, response + first,
                               input + first, count, part, partEnd);
            ComplexMultiplySum(nextRe, nextIm, fromZero ? nullptr : nextRe, fromZero ? nullptr : nextIm,
                               response + first, nextInput + first, count, part, partEnd);
        }
    }
}

// Adds the current block's own product to the history sum, transforms back
// and writes `count` samples from `position` on; at the block's end the
// overlap is kept and the ring steps on.
void FFTConvolver::completeBlock(float* output, std::size_t position, std::size_t count)
{
    const SpectrumRef current { ringSpectra->re(currentSegment), ringSpectra->im(currentSegment) };
    ComplexMultiplySum(blockSpectrum.re.data(), blockSpectrum.im.data(), historySum.re.data(), historySum.im.data(),
                       &current, responseRefs->data(), 1, 0, binCount);
    float* work = transformBuffer.data();
    fft.ifft(work, blockSpectrum.re.data(), blockSpectrum.im.data());
    Sum(output, work + position, overlap.data() + position, count);

    inputFill = position + count;
    if (inputFill == blockLength)
    {
        inputBlock.setZero();
        inputFill = 0;
        std::copy(work + blockLength, work + transformSize, overlap.data());
        stepRing();
    }
}

void FFTConvolver::stepRing()
{
    currentSegment = (currentSegment > 0 ? currentSegment : ringSize()) - 1;
}

void FFTConvolver::process(const float* input, float* output, std::size_t length)
{
    if (segmentCount == 0)
    {
        std::fill(output, output + length, 0.0f);
        return;
    }

    std::size_t done = 0;
    while (done < length)
    {
        const std::size_t position = inputFill;
        const std::size_t count = std::min(length - done, blockLength - position);
        std::copy(input + done, input + done + count, inputBlock.data() + position);
        transformSegment(inputSpectra, currentSegment, inputBlock.data(), blockLength);
        if (position == 0)
            formHistory();
        completeBlock(output + done, position, count);
        done += count;
    }
}

// The history sum of the block starting now, and that of the reader's
// block fed the same input, which reads the same spectra.
void FFTConvolver::formHistory()
{
    if (inputReader == nullptr)
    {
        ComplexMultiplySum(historySum.re.data(), historySum.im.data(), nullptr, nullptr, historyResponse(),
                           historyInput(), historyProductCount(), 0, binCount);
        return;
    }
    FFTConvolver& reader = *inputReader;
    ComplexMultiplySumShared(historySum.re.data(), historySum.im.data(), reader.historySum.re.data(),
                             reader.historySum.im.data(), historyResponse(), historyProductCount(),
                             reader.historyResponse(), reader.historyProductCount(), historyInput(), 0, binCount);
    reader.historyFormedAhead = true;
}

void FFTConvolver::lendInputSpectra(FFTConvolver& reader)
{
    if (reader.inputLender != nullptr)
        reader.inputLender->inputReader = nullptr;
    if (inputReader != nullptr && inputReader != &reader)
        inputReader->reset();
    reader.inputSpectra.clear();
    reader.ringSpectra = &inputSpectra;
    reader.ownRingRefs.clear();
    reader.ringRefs = &ownRingRefs;
    reader.inputLender = this;
    reader.historyFormedAhead = false;
    inputReader = &reader;
}

void FFTConvolver::processLentBlock(float* output)
{
    if (segmentCount == 0)
    {
        std::fill(output, output + blockLength, 0.0f);
        return;
    }
    // The lender has just completed the block and stepped its ring past it.
    const std::size_t lenderSegment = inputLender->currentSegment;
    currentSegment = lenderSegment + 1 == ringSize() ? 0 : lenderSegment + 1;
    // Formed at the block start unless this convolver's IR has changed since.
    if (!historyFormedAhead)
    {
        ComplexMultiplySum(historySum.re.data(), historySum.im.data(), nullptr, nullptr, historyResponse(),
                           historyInput(), historyProductCount(), 0, binCount);
    }
    historyFormedAhead = false;
    completeBlock(output, 0, blockLength);
}

void FFTConvolver::enableBlockWork()
{
    slicedFft.init(transformSize);
    nextHistorySum.resize(binCount);
    historyFormedAhead = false;
}

std::size_t FFTConvolver::blockWorkUnits() const
{
    const std::size_t transform = slicedFft.workUnits();
    const std::size_t history = formsNextHistory() ? 2 * (segmentCount - 1) * binCount : 0;
    return transform + history + binCount + transform + blockLength;
}

void FFTConvolver::runBlockWork(const float* input, float* output, std::size_t from, std::size_t to)
{
    if (segmentCount == 0)
    {
        // Silent: only the output part of the row does anything.
        const std::size_t total = blockWorkUnits();
        const std::size_t first = total - blockLength;
        for (std::size_t u = std::max(from, first); u < to && u < total; ++u)
            output[u - first] = 0.0f;
        return;
    }

    const std::size_t transform = slicedFft.workUnits();
    const std::size_t products = segmentCount - 1;
    const bool pairedHistory = formsNextHistory();
    const std::size_t historyUnits = pairedHistory ? 2 * products * binCount : 0;
    const std::size_t historyStart = transform;
    const std::size_t ownStart = historyStart + historyUnits;
    const std::size_t inverseStart = ownStart + binCount;
    const std::size_t outputStart = inverseStart + transform;
    const std::size_t total = outputStart + blockLength;
    to = std::min(to, total);

    float* currentRe = inputSpectra.re(currentSegment);
    float* currentIm = inputSpectra.im(currentSegment);
    auto overlapOf = [&](std::size_t begin, std::size_t end, std::size_t& a, std::size_t& b)
    {
        a = std::max(from, begin) - begin;
        b = std::min(to, end) - begin;
        return from < end && to > begin;
    };
    std::size_t a = 0, b = 0;

    if (overlapOf(0, transform, a, b))
    {
        float* work = transformBuffer.data();
        if (a == 0)
        {
            std::copy(input, input + blockLength, work);
            std::fill(work + blockLength, work + transformSize, 0.0f);
        }
        slicedFft.forwardRange(work, currentRe, currentIm, a, b);
    }
    if (overlapOf(historyStart, ownStart, a, b))
        accumulateHistoryPair(a, b);
    if (products == 0 && from <= historyStart && to > historyStart)
        historySum.setZero();
    if (overlapOf(ownStart, inverseStart, a, b))
    {
        const SpectrumRef current { currentRe, currentIm };
        ComplexMultiplySum(blockSpectrum.re.data(), blockSpectrum.im.data(), historySum.re.data(), historySum.im.data(),
                           &current, responseRefs->data(), 1, a, b);
    }
    if (overlapOf(inverseStart, outputStart, a, b))
        slicedFft.inverseRange(transformBuffer.data(), blockSpectrum.re.data(), blockSpectrum.im.data(), a, b);
    if (overlapOf(outputStart, total, a, b))
    {
        Sum(output + a, transformBuffer.data() + a, overlap.data() + a, b - a);
        if (b == blockLength)
        {
            std::copy(transformBuffer.data() + blockLength, transformBuffer.data() + transformSize, overlap.data());
            if (pairedHistory)
            {
                historySum.re.swap(nextHistorySum.re);
                historySum.im.swap(nextHistorySum.im);
            }
            historyFormedAhead = pairedHistory;
            stepRing();
        }
    }
}

void FFTConvolver::reserveSpectrumSet(SpectrumSet& set) const
{
    set.reserve(responseSpectra->size(), binCount);
}

std::size_t FFTConvolver::segmentsForReplacement(std::size_t length) const
{
    const std::size_t usable = std::min(length, responseSpectra->size() * blockLength);
    return blockLength > 0 ? segmentsFor(usable, blockLength) : 0;
}

void FFTConvolver::transformSegmentInto(SpectrumSet& set, const float* ir, std::size_t length, std::size_t k,
                                        float* work)
{
    const std::size_t usable = std::min(length, responseSpectra->size() * blockLength);
    const std::size_t offset = k * blockLength;
    transformSegment(set, k, ir + offset, std::min(usable - offset, blockLength), work);
}

void FFTConvolver::swapImpulseResponse(SpectrumSet& set, std::size_t length)
{
    followResponseLength(length);
    irSpectra.swap(set);
    refreshResponseRefs();
}

void FFTConvolver::followResponseLength(std::size_t length)
{
    segmentCount = segmentsForReplacement(length);
    // A history sum formed ahead holds the old response's products.
    historyFormedAhead = false;
}

bool FFTConvolver::replaceImpulseResponse(const float* ir, std::size_t length)
{
    const std::size_t reserved = responseSpectra->size();
    const std::size_t usable = std::min(length, reserved * blockLength);
    segmentCount = blockLength > 0 ? segmentsFor(usable, blockLength) : 0;
    historyFormedAhead = false;
    if (responseSpectra != &irSpectra)
        return true; // the owner transforms the new response
    for (std::size_t k = 0; k < segmentCount; ++k)
    {
        const std::size_t offset = k * blockLength;
        transformSegment(irSpectra, k, ir + offset, std::min(usable - offset, blockLength));
    }
    return true;
}
} // namespace fftconvolver
