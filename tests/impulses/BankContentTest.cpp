/*
 * Checks every stored impulse response by itself, over 2 rates, 6 types and 6 sizes, 72 arrays in
 * all. Each array goes through three tests: its content length and zero padding, its peak level,
 * and its decay into the closing fade. The arrays and their expected lengths come from the bank
 * test support.
 */
#include "tests/impulses/BankTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace
{

using namespace QVA;
using namespace QVA::banktest;

struct ArrayCase
{
    int rate;
    int type;
    int size;
};

std::vector<ArrayCase> allArrays()
{
    std::vector<ArrayCase> cases;
    for (int rate : { 44100, 48000 })
        for (int type = 0; type < 6; ++type)
            for (int size = 0; size < 6; ++size)
                cases.push_back({ rate, type, size });
    return cases;
}

// Gives names such as "rate44100_type0_size3"; only letters, digits and underscores are allowed
// here.
std::string caseName(const testing::TestParamInfo<ArrayCase>& info)
{
    return "rate" + std::to_string(info.param.rate) + "_type" + std::to_string(info.param.type) + "_size"
           + std::to_string(info.param.size);
}

class StoredArray : public testing::TestWithParam<ArrayCase>
{
};

TEST_P(StoredArray, IsOneResponseOfItsDurationThenExactZeros)
{
    const auto [rate, type, size] = GetParam();
    const auto stored = storedArray(rate, type, size);
    const std::size_t content = expectedContentLength(rate, type, size);
    // Strictly less, so there is at least one padding sample for the zero check below to look at.
    ASSERT_LT(content, stored.size());

    // The response starts at once, with no leading silence.
    EXPECT_NE(stored.front(), 0.0f);
    std::size_t lastNonZero = 0;
    for (std::size_t i = 0; i < stored.size(); ++i)
    {
        ASSERT_TRUE(std::isfinite(stored[i])) << "sample " << i;
        if (stored[i] != 0.0f)
            lastNonZero = i;
    }
    // The response runs to its duration (its fade ends in the last 1 %) and
    // not a sample beyond it; the padding is +0.0 bit for bit.
    EXPECT_LT(lastNonZero, content);
    // For a content of 1000 samples the last non-zero one must lie at index 989 to 999.
    EXPECT_GE(lastNonZero + 1, content - content / 100);
    // Bits are compared because -0.0f == 0.0f is true and would slip through.
    for (std::size_t i = content; i < stored.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(stored[i]), 0u) << "sample " << i;
}

TEST_P(StoredArray, PeaksInItsRange)
{
    const auto [rate, type, size] = GetParam();
    const auto stored = storedArray(rate, type, size);
    float peak = 0.0f;
    for (float s : stored)
        peak = std::max(peak, std::abs(s));
    // Type 4 has a lower peak range of its own.
    if (type == 4)
    {
        EXPECT_GE(peak, 0.76f);
        EXPECT_LE(peak, 0.89f);
    }
    else
    {
        EXPECT_GE(peak, 0.985f);
        EXPECT_LE(peak, 1.0f);
    }
}

// Energy falls from each tenth of the response to the next, and the fade
// over the last tenth starts from below -60 dB, so it cannot click.
TEST_P(StoredArray, DecaysSmoothlyIntoItsFade)
{
    const auto [rate, type, size] = GetParam();
    const auto response = storedResponse(rate, type, size);
    // Rounds down: with 1009 samples a tenth is 100, and the energy loop covers 0 to 999. The fade
    // is measured from the end instead, here 909 to 1008, so the final samples are included.
    const std::size_t tenth = response.size() / 10;
    // Infinity lets the first tenth pass with any finite energy; after that each must be strictly
    // lower than the one before.
    double previous = INFINITY;
    double peak = 0.0;
    for (std::size_t part = 0; part < 10; ++part)
    {
        double energy = 0.0;
        for (std::size_t i = part * tenth; i < (part + 1) * tenth; ++i)
            energy += response[i] * response[i];
        EXPECT_LT(energy, previous) << "tenth " << part;
        previous = energy;
    }
    for (double s : response)
        peak = std::max(peak, std::abs(s));
    double fadeLoudest = 0.0;
    for (std::size_t i = response.size() - tenth; i < response.size(); ++i)
        fadeLoudest = std::max(fadeLoudest, std::abs(response[i]));
    // Relative to the response's own peak: -60 dB is a ratio of 0.001.
    EXPECT_LT(20.0 * std::log10(fadeLoudest / peak), -60.0);
}

INSTANTIATE_TEST_SUITE_P(EveryArray, StoredArray, testing::ValuesIn(allArrays()), caseName);

} // namespace
