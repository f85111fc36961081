#pragma once

// A small double-precision radix-2 FFT for the generator and its checks.

#include "tools/irgen/Complex.h"

#include <cstddef>
#include <vector>

namespace QVA::irgen
{

class Fft
{
public:
    // size: a power of two, at least 2.
    explicit Fft(std::size_t size);

    std::size_t size() const { return n; }

    // In place, unnormalised: forward uses e^{-i2πkn/N}, inverse e^{+i2πkn/N}.
    void forward(std::vector<Complex>& data) const;
    void inverse(std::vector<Complex>& data) const;

private:
    void transform(std::vector<Complex>& data, bool inverse) const;

    std::size_t n;
    std::vector<Complex> twiddles; // e^{-i2πk/N}, k < N/2
    std::vector<std::size_t> bitReversed;
};

// Real signals of even length N through a complex FFT of N/2.
class RealFft
{
public:
    // size: a power of two, at least 4.
    explicit RealFft(std::size_t size);

    std::size_t size() const { return n; }

    // bins 0..N/2 of the unnormalised forward transform of `signal` (length N).
    std::vector<Complex> forward(const std::vector<double>& signal) const;
    // The real signal (length N) whose forward transform has bins 0..N/2 as
    // given, normalised so that inverse(forward(x)) == x. Imaginary parts of
    // bins 0 and N/2 are ignored.
    std::vector<double> inverse(const std::vector<Complex>& bins) const;

private:
    std::size_t n;
    Fft half;
    std::vector<Complex> twiddles; // e^{-i2πk/N}, k < N/2
};

bool isPowerOfTwo(std::size_t value);
std::size_t nextPowerOfTwo(std::size_t value);

} // namespace QVA::irgen
