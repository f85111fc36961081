#include "tests/impulses/BankTestSupport.h"

#include "tools/irgen/BankRenderer.h"
#include "tools/irlisten/ResponseAnalysis.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace
{

using namespace QVA;
using namespace QVA::banktest;
using irgen::Complex;

// Frequencies of the size-3 response, 150 Hz to 9 kHz.
std::vector<double> probeFrequencies()
{
    std::vector<double> hz;
    for (int i = 0; i < 40; ++i)
        hz.push_back(150.0 * std::pow(9000.0 / 150.0, i / 39.0));
    return hz;
}

// A response stretched by ρ and sampled at fs has, at f/ρ, the spectrum the
// size-3 response has at f (up to a gain). Returns the relative error in dB
// of the best complex-gain fit of `other` onto `reference` at `hz`.
double mismatchDb(const std::vector<double>& reference, double referenceRate, const std::vector<double>& other,
                  double otherRate, double stretch, const std::vector<double>& hz)
{
    std::vector<Complex> a, b;
    for (double f : hz)
    {
        a.push_back(irlisten::dtft(reference, referenceRate, f));
        b.push_back(irlisten::dtft(other, otherRate, f / stretch));
    }
    Complex cross {}, power {};
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        cross = cross + a[i] * irgen::conj(b[i]);
        power = power + b[i] * irgen::conj(b[i]);
    }
    const Complex gain = irgen::divide(cross, power);
    double error = 0.0, energy = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        error += irgen::norm(a[i] - gain * b[i]);
        energy += irgen::norm(a[i]);
    }
    return 10.0 * std::log10(error / energy + 1e-30);
}

TEST(ImpulseBankConsistency, BothBanksAndAllSizesHoldTheSameResponse)
{
    const auto hz = probeFrequencies();
    for (int type = 0; type < 6; ++type)
    {
        const auto reference = storedResponse(48000, type, 3);
        for (int rate : { 44100, 48000 })
        {
            for (int size = 0; size < 6; ++size)
            {
                if (rate == 48000 && size == 3)
                    continue;
                const auto other = storedResponse(rate, type, size);
                EXPECT_LT(mismatchDb(reference, 48000, other, rate, sizeRatio[static_cast<std::size_t>(size)], hz),
                          -60.0)
                    << "type " << type << " rate " << rate << " size " << size;
            }
        }
    }
}

TEST(ImpulseBankConsistency, ComparisonRejectsAnotherTypeOrAWrongStretch)
{
    const auto hz = probeFrequencies();
    const auto reference = storedResponse(48000, 0, 3);
    EXPECT_GT(mismatchDb(reference, 48000, storedResponse(48000, 5, 3), 48000, 1.0, hz), -3.0);
    EXPECT_GT(mismatchDb(reference, 48000, storedResponse(48000, 0, 4), 48000, 5.0 / 3.0, hz), -3.0);
}

// The build ran the generator on many threads; rendering the same arrays
// again here, on one thread, must give the same bits.
TEST(ImpulseBankConsistency, ARenderOnOneThreadMatchesTheEmbeddedBitForBit)
{
    struct Case
    {
        int rate, type, size;
    };
    for (const auto& c : { Case { 44100, 1, 0 }, Case { 48000, 3, 0 } })
    {
        SCOPED_TRACE(c.type);
        const auto rendered = irgen::renderArray(c.type, c.size, c.rate, irgen::findOnsetSeconds(c.type));
        const auto stored = storedArray(c.rate, c.type, c.size);
        ASSERT_EQ(rendered.size(), stored.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < stored.size(); ++i)
            differing += std::bit_cast<std::uint32_t>(rendered[i]) != std::bit_cast<std::uint32_t>(stored[i]);
        EXPECT_EQ(differing, 0u);
    }
}

} // namespace
