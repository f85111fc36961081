#include "tests/impulses/BankTestSupport.h"

#include "tools/irlisten/RealismFigures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace QVA;
using namespace QVA::banktest;

struct RealismCase
{
    int type;
    double lowestTransitionHz; // lowest fc among the type's springs
    double earlierMidBandT60;  // T60 at 500 Hz of the brighter bank this model replaced, s
};

// Targets from measured tanks: the echo train washes out, little is left
// above the transition frequency, the highs die within half a second and
// much faster than the mids, the tail darkens, the attack is soft; the mid
// band keeps the decay time it had.
TEST(SpringRealism, EveryTypeMeetsTheMeasuredTargets)
{
    const RealismCase cases[] {
        { 0, 3900.0, 3.18 }, { 1, 6200.0, 1.85 }, { 2, 3700.0, 2.84 },
        { 3, 2700.0, 2.89 }, { 4, 2600.0, 4.30 }, { 5, 4600.0, 3.73 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        const auto f = irlisten::measureRealism(storedResponse(48000, c.type, 3), 48000.0, c.lowestTransitionHz);
        EXPECT_LE(f.echoCombDb, 18.0);
        if (1.5 * c.lowestTransitionHz < 9000.0)
            EXPECT_LE(f.aboveTransitionDb, -40.0);
        else
            EXPECT_TRUE(std::isnan(f.aboveTransitionDb));
        EXPECT_LE(f.t60At8kHz, 0.5);
        EXPECT_LE(f.t60At4kHz / f.t60At500Hz, 0.55);
        EXPECT_GE(f.centroidFall, 0.40);
        EXPECT_LE(f.firstMillisecondDb, -35.0);
        EXPECT_NEAR(f.t60At500Hz / c.earlierMidBandT60, 1.0, 0.10) << "T60 at 500 Hz " << f.t60At500Hz << " s";
    }
}

} // namespace
