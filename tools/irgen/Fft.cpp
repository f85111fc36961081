/*
 * Implements an in-place radix-2 FFT and, on top of it, a real transform that packs N samples into
 * N/2 complex values. The constructors check the size and build the tables; the transforms then
 * only read them and check the length of their input. RealFft needs an extra pass to separate the
 * even and odd samples' spectra after the forward transform, and to recombine them before the
 * inverse.
 */
#include "tools/irgen/Fft.h"

#include <numbers>
#include <stdexcept>
#include <utility>

namespace QVA::irgen
{

// A power of two has a single bit set, which value - 1 clears: 8 & 7 = 0, but 12 & 11 = 8. Zero
// would pass that test and is excluded first.
bool isPowerOfTwo(std::size_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

// Returns 1 for 0 and 1, and a power of two unchanged. The value must not exceed the largest power
// of two in size_t, or p shifts out to 0 and the loop never ends.
std::size_t nextPowerOfTwo(std::size_t value)
{
    std::size_t p = 1;
    while (p < value)
        p <<= 1;
    return p;
}

namespace
{

std::vector<Complex> forwardTwiddles(std::size_t n)
{
    std::vector<Complex> t(n / 2);
    // Each factor is computed from its own index, so rounding errors do not build up along the
    // table.
    for (std::size_t k = 0; k < n / 2; ++k)
        t[k] = unitPhasor(-2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n));
    return t;
}

} // namespace

Fft::Fft(std::size_t size) : n(size)
{
    if (size < 2 || !isPowerOfTwo(size))
        throw std::invalid_argument("Fft size must be a power of two of at least 2");
    twiddles = forwardTwiddles(n);
    bitReversed.resize(n);
    std::size_t bits = 0;
    while ((std::size_t { 1 } << bits) < n)
        ++bits;
    for (std::size_t i = 0; i < n; ++i)
    {
        std::size_t r = 0;
        // Mirrors the index bits: with n = 8, 1 (001) becomes 4 (100) and 3 (011) becomes 6 (110).
        for (std::size_t b = 0; b < bits; ++b)
            r |= ((i >> b) & 1u) << (bits - 1 - b);
        bitReversed[i] = r;
    }
}

void Fft::forward(std::vector<Complex>& data) const
{
    transform(data, false);
}
void Fft::inverse(std::vector<Complex>& data) const
{
    transform(data, true);
}

void Fft::transform(std::vector<Complex>& data, bool inverse) const
{
    if (data.size() != n)
        throw std::invalid_argument("Fft data length differs from the transform size");
    for (std::size_t i = 0; i < n; ++i)
        if (i < bitReversed[i])
            std::swap(data[i], data[bitReversed[i]]);
    for (std::size_t length = 2; length <= n; length <<= 1)
    {
        const std::size_t halfLength = length / 2;
        // One table serves all stages. With n = 8 and length 4 the stride is 2, so k = 1 reads
        // entry 2, which is -i.
        const std::size_t stride = n / length;
        for (std::size_t start = 0; start < n; start += length)
        {
            for (std::size_t k = 0; k < halfLength; ++k)
            {
                const Complex w = inverse ? conj(twiddles[k * stride]) : twiddles[k * stride];
                // Both inputs are copied before either is overwritten. The second half needs no
                // factors of its own, as they are just the negated ones.
                const Complex a = data[start + k];
                const Complex b = data[start + k + halfLength] * w;
                data[start + k] = a + b;
                data[start + k + halfLength] = a - b;
            }
        }
    }
}

// `half` is built before the body runs, so a bad size is replaced by 2 there to let the check
// below throw its own message.
RealFft::RealFft(std::size_t size) : n(size), half(size >= 4 && isPowerOfTwo(size) ? size / 2 : 2)
{
    if (size < 4 || !isPowerOfTwo(size))
        throw std::invalid_argument("RealFft size must be a power of two of at least 4");
    twiddles = forwardTwiddles(n);
}

std::vector<Complex> RealFft::forward(const std::vector<double>& signal) const
{
    if (signal.size() != n)
        throw std::invalid_argument("RealFft signal length differs from the transform size");
    const std::size_t m = n / 2;
    std::vector<Complex> z(m);
    for (std::size_t i = 0; i < m; ++i)
        z[i] = { signal[2 * i], signal[2 * i + 1] };
    half.forward(z);

    // Z = E + iO with E, O the transforms of the even and odd samples;
    // X[k] = E[k] + W^k O[k].
    std::vector<Complex> bins(m + 1);
    for (std::size_t k = 0; k <= m; ++k)
    {
        // The modulo wraps bins 0 and m to Z[0]. Since E and O come from real samples, the
        // conjugate of Z[m - k] is E - iO, so sum and difference separate them.
        const Complex zk = z[k % m];
        const Complex zc = conj(z[(m - k) % m]);
        const Complex even = (zk + zc) * 0.5;
        const Complex oddTimesI = (zk - zc) * 0.5; // i·O
        const Complex odd { oddTimesI.im, -oddTimesI.re };
        // The table ends at m - 1; W^m is -1.
        const Complex w = k < m ? twiddles[k] : Complex { -1.0, 0.0 };
        bins[k] = even + w * odd;
    }
    return bins;
}

std::vector<double> RealFft::inverse(const std::vector<Complex>& bins) const
{
    if (bins.size() != n / 2 + 1)
        throw std::invalid_argument("RealFft needs N/2 + 1 bins");
    const std::size_t m = n / 2;
    std::vector<Complex> z(m);
    for (std::size_t k = 0; k < m; ++k)
    {
        Complex xk = bins[k];
        Complex xm = conj(bins[m - k]);
        if (k == 0)
        {
            // Bins 0 and m of a real signal are real, so stray imaginary parts are dropped before
            // they can mix into the samples.
            xk.im = 0.0;
            xm = { bins[m].re, 0.0 };
        }
        // Here xm equals E - W^k O, so half the sum gives E and half the difference gives W^k O,
        // which the conjugate factor turns back into O.
        const Complex even = (xk + xm) * 0.5;
        const Complex odd = (xk - xm) * conj(twiddles[k]) * 0.5;
        z[k] = even + Complex { -odd.im, odd.re }; // E + iO
    }
    half.inverse(z);
    std::vector<double> signal(n);
    // 1/m rather than 1/n, because the halving above already supplies the other factor of 2.
    const double scale = 1.0 / static_cast<double>(m);
    for (std::size_t i = 0; i < m; ++i)
    {
        signal[2 * i] = z[i].re * scale;
        signal[2 * i + 1] = z[i].im * scale;
    }
    return signal;
}

} // namespace QVA::irgen
