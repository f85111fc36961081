#pragma once

#include "engine/convolver/Buffer.h"

#include <cstddef>
#include <utility>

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

// The spectra of a convolver's segments (or of its ring of input blocks) in
// one allocation: each spectrum's real parts, then its imaginary parts, then
// the next spectrum. A walk over the segments in order is then one stream
// through memory that the hardware prefetchers follow, with no padding
// between small spectra (padding each part to whole vectors measured
// slower at 33 bins: more cache lines per spectrum).
class SegmentSpectra
{
public:
    // Allocates; every spectrum is zero afterwards.
    void reserve(std::size_t spectra, std::size_t bins)
    {
        binCount = bins;
        count = spectra;
        storage.resize(2 * bins * spectra);
    }

    void clear()
    {
        storage.clear();
        count = binCount = 0;
    }

    void swap(SegmentSpectra& other) noexcept
    {
        storage.swap(other.storage);
        std::swap(count, other.count);
        std::swap(binCount, other.binCount);
    }

    std::size_t size() const { return count; }
    float* re(std::size_t k) { return storage.data() + 2 * binCount * k; }
    float* im(std::size_t k) { return re(k) + binCount; }
    const float* re(std::size_t k) const { return storage.data() + 2 * binCount * k; }
    const float* im(std::size_t k) const { return re(k) + binCount; }

private:
    Buffer<float> storage;
    std::size_t count = 0;
    std::size_t binCount = 0;
};
} // namespace fftconvolver
