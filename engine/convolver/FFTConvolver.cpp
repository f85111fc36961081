#include "engine/convolver/FFTConvolver.h"

#include <algorithm>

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
    inputSpectra.clear();
    irSpectra.clear();
    blockLength = transformSize = segmentCount = binCount = 0;
    currentSegment = inputFill = 0;
    transformBuffer.clear();
    overlap.clear();
    inputBlock.clear();
    historySum.clear();
    blockSpectrum.clear();
    historyProducts.clear();
    historyProductCount = 0;
    fft.init(0);
}

bool FFTConvolver::init(std::size_t blockSize, const float* ir, std::size_t irLength)
{
    reset();
    if (blockSize == 0)
        return false;
    if (irLength == 0)
        return true;

    blockLength = nextPowerOfTwo(blockSize);
    transformSize = 2 * blockLength;
    segmentCount = segmentsFor(irLength, blockLength);
    binCount = audiofft::AudioFFT::ComplexSize(transformSize);
    fft.init(transformSize);
    transformBuffer.resize(transformSize);

    inputSpectra.reserve(segmentCount);
    irSpectra.reserve(segmentCount);
    for (std::size_t k = 0; k < segmentCount; ++k)
        inputSpectra.push_back(std::make_unique<SplitComplex>(binCount));
    for (std::size_t k = 0; k < segmentCount; ++k)
    {
        auto segment = std::make_unique<SplitComplex>(binCount);
        const std::size_t offset = k * blockLength;
        transformSegment(*segment, ir + offset, std::min(irLength - offset, blockLength));
        irSpectra.push_back(std::move(segment));
    }

    historySum.resize(binCount);
    blockSpectrum.resize(binCount);
    overlap.resize(blockLength);
    inputBlock.resize(blockLength);
    historyProducts.resize(segmentCount);
    inputFill = 0;
    currentSegment = 0;
    return true;
}

void FFTConvolver::transformSegment(SplitComplex& target, const float* samples, std::size_t count)
{
    float* work = transformBuffer.data();
    std::copy(samples, samples + count, work);
    std::fill(work + count, work + transformSize, 0.0f);
    fft.fft(work, target.re.data(), target.im.data());
}

void FFTConvolver::gatherHistoryProducts()
{
    historyProductCount = segmentCount > 0 ? segmentCount - 1 : 0;
    for (std::size_t i = 1; i < segmentCount; ++i)
    {
        const SplitComplex& irSegment = *irSpectra[i];
        const SplitComplex& inputSegment = *inputSpectra[(currentSegment + i) % segmentCount];
        historyProducts[i - 1] = {irSegment.re.data(), irSegment.im.data(), inputSegment.re.data(),
                                  inputSegment.im.data()};
    }
}

// Adds the current block's own product to the history sum, transforms back
// and writes `count` samples from `position` on; at the block's end the
// overlap is kept and the ring steps on.
void FFTConvolver::completeBlock(float* output, std::size_t position, std::size_t count)
{
    const SplitComplex& current = *inputSpectra[currentSegment];
    const SplitComplex& firstSegment = *irSpectra[0];
    const SpectrumProduct own{current.re.data(), current.im.data(), firstSegment.re.data(),
                              firstSegment.im.data()};
    ComplexMultiplySum(blockSpectrum.re.data(), blockSpectrum.im.data(), historySum.re.data(),
                       historySum.im.data(), &own, 1, 0, binCount);
    float* work = transformBuffer.data();
    fft.ifft(work, blockSpectrum.re.data(), blockSpectrum.im.data());
    Sum(output, work + position, overlap.data() + position, count);

    inputFill = position + count;
    if (inputFill == blockLength)
    {
        inputBlock.setZero();
        inputFill = 0;
        std::copy(work + blockLength, work + transformSize, overlap.data());
        currentSegment = (currentSegment > 0 ? currentSegment : segmentCount) - 1;
    }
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
        transformSegment(*inputSpectra[currentSegment], inputBlock.data(), blockLength);
        if (position == 0)
        {
            gatherHistoryProducts();
            ComplexMultiplySum(historySum.re.data(), historySum.im.data(), nullptr, nullptr,
                               historyProducts.data(), historyProductCount, 0, binCount);
        }
        completeBlock(output + done, position, count);
        done += count;
    }
}

void FFTConvolver::beginBlock(const float* input)
{
    if (segmentCount == 0)
        return;
    transformSegment(*inputSpectra[currentSegment], input, blockLength);
    gatherHistoryProducts();
}

void FFTConvolver::accumulateHistory(std::size_t firstBin, std::size_t endBin)
{
    if (segmentCount == 0)
        return;
    ComplexMultiplySum(historySum.re.data(), historySum.im.data(), nullptr, nullptr,
                       historyProducts.data(), historyProductCount, firstBin, std::min(endBin, binCount));
}

void FFTConvolver::finishBlock(float* output)
{
    if (segmentCount == 0)
    {
        std::fill(output, output + blockLength, 0.0f);
        return;
    }
    completeBlock(output, 0, blockLength);
}

bool FFTConvolver::replaceImpulseResponse(const float* ir, std::size_t length)
{
    const std::size_t reserved = irSpectra.size();
    const std::size_t usable = std::min(length, reserved * blockLength);
    segmentCount = blockLength > 0 ? segmentsFor(usable, blockLength) : 0;
    for (std::size_t k = 0; k < segmentCount; ++k)
    {
        const std::size_t offset = k * blockLength;
        transformSegment(*irSpectra[k], ir + offset, std::min(usable - offset, blockLength));
    }
    return true;
}
} // namespace fftconvolver
