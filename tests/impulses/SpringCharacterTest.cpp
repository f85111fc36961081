#include "tests/impulses/BankTestSupport.h"

#include "tools/irlisten/RealismFigures.h"
#include "tools/irlisten/ResponseAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

using namespace QVA;
using namespace QVA::banktest;

constexpr double rate = 48000.0;

struct TypeDesign
{
    int type;
    std::vector<double> roundTrips; // seconds, one per spring
    double firstTransitionHz;       // of the first spring
    double lowestTransitionHz;
    double highestTransitionHz;
    double t60;       // low-frequency decay time, seconds
    double dampingHz; // the decay rate grows with (f / dampingHz)²
};

const std::vector<TypeDesign>& designs()
{
    static const std::vector<TypeDesign> table {
        { 0, { 0.033, 0.041 }, 4300.0, 3900.0, 4300.0, 3.45, 2600.0 },
        { 1, { 0.024 }, 6200.0, 6200.0, 6200.0, 2.15, 2800.0 },
        { 2, { 0.029, 0.035, 0.043 }, 4500.0, 3700.0, 4500.0, 3.20, 2700.0 },
        { 3, { 0.058 }, 2700.0, 2700.0, 2700.0, 3.20, 1600.0 },
        { 4, { 0.045, 0.053, 0.061 }, 3200.0, 2600.0, 3200.0, 4.66, 1900.0 },
        { 5, { 0.037, 0.047 }, 5000.0, 4600.0, 5000.0, 4.50, 1400.0 },
    };
    return table;
}

std::vector<double> sizeThree(int type)
{
    return storedResponse(48000, type, 3);
}

TEST(SpringCharacter, TypesAreClearlyDifferent)
{
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
            EXPECT_LT(irlisten::peakCrossCorrelation(sizeThree(a), sizeThree(b)), 0.3) << "types " << a << " and " << b;
}

TEST(SpringCharacter, EchoesRepeatAtTheRoundTripOfASpring)
{
    for (const auto& design : designs())
    {
        SCOPED_TRACE(design.type);
        const auto [shortest, longest] = std::minmax_element(design.roundTrips.begin(), design.roundTrips.end());
        const double spacing = irlisten::echoSpacing(sizeThree(design.type), rate, 0.6 * *shortest, 1.4 * *longest);
        const bool nearASpring = std::any_of(design.roundTrips.begin(), design.roundTrips.end(),
                                             [&](double trip) { return std::abs(spacing / trip - 1.0) < 0.03; });
        EXPECT_TRUE(nearASpring) << "echo spacing " << spacing * 1000.0 << " ms";
    }
}

// A single spring still repeats itself every round trip, blurred as the
// echoes wash out; in a tank of several springs the trains interleave, so
// the envelope is far less self-similar at the first spring's round trip.
TEST(SpringCharacter, TanksOfSeveralSpringsInterleaveTheirEchoes)
{
    for (const auto& design : designs())
    {
        SCOPED_TRACE(design.type);
        const auto correlation = irlisten::echoAutocorrelation(sizeThree(design.type), rate, 0.1);
        const auto peakNear = [&](double seconds)
        {
            const auto lo = static_cast<std::size_t>(0.97 * seconds * correlation.rate);
            const auto hi = static_cast<std::size_t>(1.03 * seconds * correlation.rate);
            return *std::max_element(correlation.values.begin() + static_cast<std::ptrdiff_t>(lo),
                                     correlation.values.begin() + static_cast<std::ptrdiff_t>(hi) + 1);
        };
        const double first = peakNear(design.roundTrips[0]);
        auto sorted = std::vector<double>(correlation.values.begin()
                                              + static_cast<std::ptrdiff_t>(0.01 * correlation.rate),
                                          correlation.values.end());
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
        const double median = sorted[sorted.size() / 2];
        if (design.roundTrips.size() == 1)
            EXPECT_GT(first - median, 0.2);
        else
            EXPECT_LT(first, 0.75);
    }
}

// Below the transition frequency the group delay grows with frequency, so
// each echo is a rising chirp: its upper part arrives well after its bass.
TEST(SpringCharacter, EachEchoIsARisingChirp)
{
    const auto arrival = [](const std::vector<double>& response, double lowHz, double highHz, double window)
    {
        const auto band = irlisten::bandPass(response, rate, lowHz, highHz);
        const auto length = static_cast<std::size_t>(window * rate);
        double loudest = 0.0;
        for (std::size_t i = 0; i < length; ++i)
            loudest = std::max(loudest, std::abs(band[i]));
        std::size_t i = 0;
        while (i < length && std::abs(band[i]) < 0.5 * loudest)
            ++i;
        return static_cast<double>(i) / rate;
    };
    for (const auto& design : designs())
    {
        SCOPED_TRACE(design.type);
        const auto response = sizeThree(design.type);
        const double trip = design.roundTrips[0];
        const double fc = design.firstTransitionHz;
        const double bass = arrival(response, 200.0, 600.0, 1.5 * trip);
        const double upper = arrival(response, 0.7 * fc, 0.8 * fc, 1.5 * trip);
        EXPECT_GT(upper - bass, 0.25 * 0.5 * trip)
            << "bass at " << bass * 1000.0 << " ms, upper at " << upper * 1000.0 << " ms";
    }
}

// Where the chirps crowd towards the transition frequencies, their energy
// must not pile up into a sustained line (a whistle): in the late field no
// bin there stands out from its neighbourhood more than bins lower down do.
// A tone at -50 dB of the peak would break this.
TEST(SpringCharacter, NoWhistleLineAtTheTransitionFrequencies)
{
    for (const auto& design : designs())
    {
        SCOPED_TRACE(design.type);
        const auto response = sizeThree(design.type);
        const std::vector<double> late(response.begin() + static_cast<std::ptrdiff_t>(0.3 * rate), response.end());
        const double nearTransition = irlisten::spectralLineProminenceDb(late, rate, 0.8 * design.lowestTransitionHz,
                                                                         1.05 * design.highestTransitionHz);
        const double below = irlisten::spectralLineProminenceDb(late, rate, 300.0, 0.7 * design.lowestTransitionHz);
        EXPECT_LT(nearTransition, below + 2.0);
    }
}

// The decay time at 500 Hz follows the loss law: the low-frequency T60
// shortened by 1 + (f / f_damp)².
TEST(SpringCharacter, MidBandDecayTimeFollowsTheDesign)
{
    for (const auto& design : designs())
    {
        SCOPED_TRACE(design.type);
        const double t60 = irlisten::octaveBandT60(sizeThree(design.type), rate, 500.0);
        const double ratio = 500.0 / design.dampingHz;
        const double expected = design.t60 / (1.0 + ratio * ratio);
        EXPECT_GT(t60, 0.85 * expected);
        EXPECT_LT(t60, 1.05 * expected);
    }
}

} // namespace
