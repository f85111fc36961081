#pragma once

#include "engine/convolver/Buffer.h"

#include <cstddef>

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
} // namespace fftconvolver
