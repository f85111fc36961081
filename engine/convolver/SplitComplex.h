#pragma once

#include "engine/convolver/Buffer.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace fftconvolver
{
// One spectrum in split form: real parts and imaginary parts in two arrays.
struct SplitComplex
{
    std::size_t size = 0;
    Buffer<float> re;
    Buffer<float> im;

    SplitComplex() = default;
    explicit SplitComplex(std::size_t bins) { resize(bins); }

    void resize(std::size_t bins)
    {
        re.resize(bins);
        im.resize(bins);
        size = bins;
    }

    void clear()
    {
        re.clear();
        im.clear();
        size = 0;
    }

    void setZero()
    {
        re.setZero();
        im.setZero();
    }

    void copyFrom(const SplitComplex& other)
    {
        re.copyFrom(other.re);
        im.copyFrom(other.im);
    }
};

// The spectra of a convolver's segments (or of its ring of input blocks),
// packed: each spectrum's real parts, then its imaginary parts, then the
// next spectrum. A walk over the segments in order is then a few streams
// through memory that the hardware prefetchers follow, with no padding
// between small spectra (padding each part to whole vectors measured
// slower at 33 bins: more cache lines per spectrum). The spectra are held
// in chunks of at most chunkBytes where they fit, small enough for the
// allocator to serve from its heap: one allocation of many megabytes would
// be mapped afresh and page-faulted in at every preparation, where memory
// released by an earlier instance is otherwise reused.
class SegmentSpectra
{
public:
    // Allocates; every spectrum is zero afterwards.
    void reserve(std::size_t spectra, std::size_t bins)
    {
        binCount = bins;
        count = spectra;
        const std::size_t spectrumFloats = 2 * bins;
        perChunk = std::max<std::size_t>(1, chunkBytes / (spectrumFloats * sizeof(float)));
        chunks = std::vector<Buffer<float>>((spectra + perChunk - 1) / perChunk);
        for (std::size_t c = 0; c < chunks.size(); ++c)
            chunks[c].resize(spectrumFloats * std::min(perChunk, spectra - c * perChunk));
    }

    void clear()
    {
        chunks.clear();
        count = binCount = perChunk = 0;
    }

    void swap(SegmentSpectra& other) noexcept
    {
        chunks.swap(other.chunks);
        std::swap(count, other.count);
        std::swap(binCount, other.binCount);
        std::swap(perChunk, other.perChunk);
    }

    std::size_t size() const { return count; }
    float* re(std::size_t k) { return chunks[k / perChunk].data() + 2 * binCount * (k % perChunk); }
    float* im(std::size_t k) { return re(k) + binCount; }
    const float* re(std::size_t k) const { return chunks[k / perChunk].data() + 2 * binCount * (k % perChunk); }
    const float* im(std::size_t k) const { return re(k) + binCount; }

private:
    static constexpr std::size_t chunkBytes = 64 * 1024;
    std::vector<Buffer<float>> chunks;
    std::size_t count = 0;
    std::size_t binCount = 0;
    std::size_t perChunk = 0;
};
} // namespace fftconvolver
