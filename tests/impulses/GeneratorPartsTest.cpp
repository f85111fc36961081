/*
 * Checks the building blocks of the impulse generator against independent references: the fast
 * transforms against a direct sum, the branch solvers by putting their results back into the
 * dispersion curves, and the random numbers by their statistics. The transform tests draw their
 * input from the same random source, under a fixed key.
 */
#include "tools/irgen/CounterRandom.h"
#include "tools/irgen/Fft.h"
#include "tools/irgen/SpringDispersion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

using namespace QVA::irgen;

// Sums the forward transform term by term in n² steps, unscaled, as the reference for both fast
// transforms. Taking k * t modulo n leaves the phasor unchanged but keeps the angle within one
// turn, so large products cost no accuracy: for n = 8, k = 3 and t = 5 give 15 % 8 = 7.
std::vector<Complex> naiveDft(const std::vector<Complex>& x)
{
    const std::size_t n = x.size();
    std::vector<Complex> out(n);
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t t = 0; t < n; ++t)
            out[k] = out[k]
                     + x[t]
                           * unitPhasor(-2.0 * std::numbers::pi * static_cast<double>(k * t % n)
                                        / static_cast<double>(n));
    return out;
}

std::vector<double> testSignal(std::size_t n)
{
    std::vector<double> x(n);
    const auto key = streamKey({ 7 });
    for (std::size_t i = 0; i < n; ++i)
        x[i] = 2.0 * uniformAt(key, i, 0) - 1.0;
    return x;
}

TEST(IrgenFft, MatchesTheDefinitionAndInverts)
{
    for (std::size_t n : { 2u, 4u, 8u, 64u, 512u })
    {
        SCOPED_TRACE(n);
        const auto re = testSignal(n);
        std::vector<Complex> x(n);
        // The imaginary part is the same signal one sample ahead, wrapped at the end, so the input
        // is truly complex and errors in either part show.
        for (std::size_t i = 0; i < n; ++i)
            x[i] = { re[i], re[(i + 1) % n] };
        const auto expected = naiveDft(x);
        auto y = x;
        const Fft fft(n);
        fft.forward(y);
        for (std::size_t k = 0; k < n; ++k)
            ASSERT_LT(abs(y[k] - expected[k]), 1e-10 * static_cast<double>(n)) << "bin " << k;
        // This inverse leaves a factor of n in the result, which the comparison divides out. The
        // inverse of RealFft is compared without any scaling.
        fft.inverse(y);
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_LT(abs(y[i] * (1.0 / static_cast<double>(n)) - x[i]), 1e-12) << "sample " << i;
    }
}

TEST(IrgenFft, RealTransformMatchesTheDefinitionAndInverts)
{
    for (std::size_t n : { 4u, 8u, 16u, 256u })
    {
        SCOPED_TRACE(n);
        const auto x = testSignal(n);
        std::vector<Complex> asComplex(n);
        for (std::size_t i = 0; i < n; ++i)
            asComplex[i] = { x[i], 0.0 };
        const auto expected = naiveDft(asComplex);
        const RealFft fft(n);
        const auto bins = fft.forward(x);
        // The spectrum of a real signal mirrors itself, so bins 0 to n / 2 are enough: 16 samples
        // give 9 bins.
        ASSERT_EQ(bins.size(), n / 2 + 1);
        for (std::size_t k = 0; k <= n / 2; ++k)
            ASSERT_LT(abs(bins[k] - expected[k]), 1e-10 * static_cast<double>(n)) << "bin " << k;
        const auto back = fft.inverse(bins);
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_NEAR(back[i], x[i], 1e-12) << "sample " << i;
    }
}

TEST(IrgenFft, RejectsSizesThatAreNotPowersOfTwo)
{
    EXPECT_THROW(Fft(12), std::invalid_argument);
    // 1 and 2 are powers of two but still refused here; the smallest sizes used above are 2 for
    // Fft and 4 for RealFft.
    EXPECT_THROW(Fft(1), std::invalid_argument);
    EXPECT_THROW(RealFft(2), std::invalid_argument);
    EXPECT_THROW(RealFft(24), std::invalid_argument);
}

TEST(SpringDispersion, BranchSolversInvertTheDispersionOverTheirRange)
{
    EXPECT_NEAR(lowBranch(lowBranchPeakX), lowBranchPeak, 1e-13);
    EXPECT_NEAR(lowBranchSlope(lowBranchPeakX), 0.0, 1e-12);
    for (double fraction : { 0.0, 1e-9, 0.01, 0.3, 0.7, 0.95, 0.999, 0.9999999 })
    {
        SCOPED_TRACE(fraction);
        const double value = fraction * lowBranchPeak;
        const double x = solveLowBranch(value);
        EXPECT_GE(x, 0.0);
        EXPECT_LE(x, lowBranchPeakX);
        // The curve is flat at its peak, so near fraction 1 a tiny change in value moves x a lot.
        // The test therefore compares the values and not x.
        EXPECT_NEAR(lowBranch(x), value, 1e-14);
    }
    for (double value : { 0.0, 1e-9, 0.2, 1.0, 4.0, 40.0 })
    {
        SCOPED_TRACE(value);
        const double x = solveHighBranch(value);
        EXPECT_GE(x, 1.0);
        EXPECT_NEAR(highBranch(x), value, 1e-12 * (1.0 + value));
    }
}

TEST(CounterRandom, NormalsHaveUnitVarianceAndStreamsAreIndependent)
{
    const auto a = streamKey({ 1, 0, 0, 1 });
    const auto b = streamKey({ 1, 0, 0, 2 });
    constexpr int count = 200000;
    double sum = 0, squares = 0, cross = 0;
    for (int i = 0; i < count; ++i)
    {
        const double x = normalAt(a, static_cast<std::uint64_t>(i));
        const double y = normalAt(b, static_cast<std::uint64_t>(i));
        ASSERT_LE(std::abs(x), 2.0 * std::sqrt(3.0));
        sum += x;
        squares += x * x;
        cross += x * y;
    }
    // With 200000 draws the mean has a standard error of about 0.0022, so 0.01 leaves some 4.5
    // standard errors of room.
    EXPECT_NEAR(sum / count, 0.0, 0.01);
    EXPECT_NEAR(squares / count, 1.0, 0.02);
    EXPECT_NEAR(cross / count, 0.0, 0.01);
    // The order of the parts counts, so swapped indices do not share a stream.
    EXPECT_NE(streamKey({ 1, 2 }), streamKey({ 2, 1 }));
}

} // namespace
