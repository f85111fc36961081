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
// through memory that the hardware prefetchers follow, with no allocator
// padding between small spectra. Each part starts on a whole vector of
// floats, so that vector loads of a part never straddle a cache line more
// often than their own width makes them.
class SegmentSpectra
{
public:
    // Allocates; every spectrum is zero afterwards.
    void reserve(std::size_t spectra, std::size_t bins)
    {
        binCount = bins;
        partStride = (bins + vectorFloats - 1) / vectorFloats * vectorFloats;
        count = spectra;
        storage.resize(2 * partStride * spectra);
    }

    void clear()
    {
        storage.clear();
        count = binCount = partStride = 0;
    }

    void swap(SegmentSpectra& other) noexcept
    {
        storage.swap(other.storage);
        std::swap(count, other.count);
        std::swap(binCount, other.binCount);
        std::swap(partStride, other.partStride);
    }

    std::size_t size() const { return count; }
    float* re(std::size_t k) { return storage.data() + 2 * partStride * k; }
    float* im(std::size_t k) { return re(k) + partStride; }
    const float* re(std::size_t k) const { return storage.data() + 2 * partStride * k; }
    const float* im(std::size_t k) const { return re(k) + partStride; }

private:
    static constexpr std::size_t vectorFloats = 8;
    Buffer<float> storage;
    std::size_t count = 0;
    std::size_t binCount = 0;
    std::size_t partStride = 0;
};
} // namespace fftconvolver
