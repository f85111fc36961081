#include "engine/DecayEnvelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace QVA
{
namespace
{
std::vector<float> envelope(std::int32_t length, double decay)
{
    // Prefilling the output with -1 makes a sample the call failed to write stand out, as no
    // weight is negative.
    const std::vector<float> ones(static_cast<std::size_t>(length), 1.0f);
    std::vector<float> out(static_cast<std::size_t>(length), -1.0f);
    applyDecayEnvelope(ones.data(), out.data(), length, decay);
    return out;
}

TEST(DecayEnvelope, fullDecayKeepsTheResponse)
{
    std::vector<float> source(10001);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = std::sin(0.37f * i) * 0.8f;
    std::vector<float> out(source.size());
    applyDecayEnvelope(source.data(), out.data(), static_cast<std::int32_t>(source.size()), 1.0);
    // Exact equality holds because decay 1.0 gives t = 0, and the weight becomes (1 - u) + u = 1.
    EXPECT_EQ(out, source);
}

TEST(DecayEnvelope, shortDecayFadesToNothing)
{
    const auto w = envelope(2001, 0.1);
    EXPECT_EQ(w[0], 1.0f);
    EXPECT_EQ(w[1], 1.0f);
    EXPECT_LT(w[2000], 1e-4f);
    // t = 4.5 at u = 0.5: 0.5 / 11.125 + 0.5 * 0.5^4.5.
    EXPECT_NEAR(w[1001], 0.5 / 11.125 + 0.5 * std::pow(0.5, 4.5), 1e-7);
    // Starts at 2 because the first two weights are both 1; the curve falls strictly only from
    // there.
    for (std::size_t j = 2; j < w.size(); ++j)
        ASSERT_LT(w[j], w[j - 1]) << j;
}

TEST(DecayEnvelope, matchesTheWeightFormulaAcrossDecays)
{
    for (const double decay : { 0.1, 0.3, 0.55, 0.8, 0.999 })
    {
        constexpr std::int32_t length = 50000;
        const auto w = envelope(length, decay);
        const double t = 5.0 - 5.0 * decay;
        for (std::int32_t j = 1; j < length; j += 7)
        {
            const double u = (j - 1) / double(length - 1);
            const double B = 1.0 - u;
            const double expected = B / (t * t * u + 1.0) + u * std::pow(B, t);
            ASSERT_NEAR(w[j], expected, 1e-7 * expected + 1e-30) << decay << " at " << j;
        }
    }
}

TEST(DecayEnvelope, shortLengths)
{
    EXPECT_EQ(envelope(1, 0.1), std::vector<float> { 1.0f });
    EXPECT_EQ(envelope(2, 0.1), (std::vector<float> { 1.0f, 1.0f }));
    const float source = 0.5f;
    float untouched = 7.0f;
    applyDecayEnvelope(&source, &untouched, 0, 0.5);
    EXPECT_EQ(untouched, 7.0f);
}
} // namespace
} // namespace QVA
