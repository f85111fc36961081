/*
 * Checks the window, the prototype low-pass and the two tables derived from it for upsampling and
 * downsampling. The window shapes the prototype, which has 32 * F + 1 taps for a factor F. The
 * interpolation table holds the prototype split into F phases of 33 taps, while the decimation
 * table keeps the taps in a row at a gain lower by F.
 */
#include "engine/ResamplingFilters.h"

#include <gtest/gtest.h>

#include <numeric>

namespace QVA
{
namespace
{
TEST(ResamplingFilters, chebyshevWindowOfSixtyFiveTaps)
{
    const auto w = chebyshevWindow(65);
    ASSERT_EQ(w.size(), 65u);
    EXPECT_NEAR(w[0], 0.006607710487253583, 1e-15);
    EXPECT_NEAR(w[64], 0.006607710487253583, 1e-15);
    EXPECT_NEAR(w[1], 0.008222119766374013, 1e-15);
    EXPECT_NEAR(w[63], 0.008222119766374013, 1e-15);
    EXPECT_NEAR(w[32], 1.0, 1e-15);
    // Together with the matching end values, this strict rise up to index 32 puts the peak at the
    // centre.
    for (int n = 1; n <= 32; ++n)
        EXPECT_GT(w[n], w[n - 1]) << n;
}

TEST(ResamplingFilters, centreTapsAndGains)
{
    for (const std::int32_t F : { 2, 3, 4, 147, 640 })
    {
        std::vector<double> up, down;
        fillInterpolationTable(up, F);
        fillDecimationTable(down, F);
        // Tap k of phase p is prototype tap k * F + p, so the centre, 16 * F, is found in phase 0
        // at k = 16.
        EXPECT_NEAR(up[16], 0.95, 1e-15) << F;
        EXPECT_NEAR(down[16 * F], 0.95 / F, 1e-15) << F;

        // The prototype sums to about F, the decimation filter to about 1.
        const auto prototype = resamplingPrototype(F, true);
        EXPECT_NEAR(std::accumulate(prototype.begin(), prototype.end(), 0.0), F, 1e-4 * F) << F;
        EXPECT_NEAR(std::accumulate(down.begin(), down.end(), 0.0), 1.0, 1e-4) << F;

        // Phase 0 ends on the last prototype tap; every other phase runs past it.
        EXPECT_EQ(up[32], prototype[32 * F]) << F;
        // For F = 3 the last prototype index is 96; phase 1 would need index 97 for its tap 32, so
        // the table is padded with 0 there.
        for (std::int32_t p = 1; p < F; ++p)
            EXPECT_EQ(up[p * interpolationTapsPerPhase + 32], 0.0) << F << " phase " << p;
    }
    const auto two = resamplingPrototype(2, true);
    EXPECT_NEAR(std::accumulate(two.begin(), two.end(), 0.0), 2.0000079557021686, 1e-13);
}

TEST(ResamplingFilters, factorOneIsAPlainPulse)
{
    const auto prototype = resamplingPrototype(1, false);
    // 32 * 1 + 1 taps with the centre at 16, here with a value of 1 and not 0.95.
    ASSERT_EQ(prototype.size(), 33u);
    for (std::size_t n = 0; n < prototype.size(); ++n)
        EXPECT_NEAR(prototype[n], n == 16 ? 1.0 : 0.0, 1e-15) << n;
}
} // namespace
} // namespace QVA
