#include "tools/irlisten/RealismFigures.h"
#include "tools/irgen/CounterRandom.h"
#include "tools/irlisten/ButterworthBand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

using namespace QVA;

constexpr double rate = 48000.0;

std::vector<double> tone(double hz, std::size_t length)
{
    std::vector<double> x(length);
    for (std::size_t n = 0; n < length; ++n)
        x[n] = std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(n) / rate);
    return x;
}

double rmsOf(const std::vector<double>& x, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += x[i] * x[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Noise decaying by 60 dB in t60 seconds.
std::vector<double> decayingNoise(double t60, double seconds)
{
    std::vector<double> x(static_cast<std::size_t>(seconds * rate));
    const auto key = irgen::streamKey({ 42 });
    for (std::size_t n = 0; n < x.size(); ++n)
        x[n] = irgen::normalAt(key, n) * std::pow(10.0, -3.0 * static_cast<double>(n) / rate / t60);
    return x;
}

// Run forwards and backwards, the band filter passes its centre at unit
// gain, its edges at -6 dB and an octave beyond at far less, and moves
// nothing in time.
TEST(RealismMeasures, ZeroPhaseBandFilterHasTheButterworthShapeAndNoDelay)
{
    const std::size_t length = 48000;
    const auto gainAt = [&](double hz)
    {
        const auto out = irlisten::butterworthBand(tone(hz, length), rate, 300.0, 700.0);
        return rmsOf(out, length / 4, 3 * length / 4) * std::numbers::sqrt2;
    };
    EXPECT_NEAR(gainAt(std::sqrt(300.0 * 700.0)), 1.0, 1e-3);
    EXPECT_NEAR(gainAt(300.0), 0.5, 0.01);
    EXPECT_NEAR(gainAt(700.0), 0.5, 0.01);
    EXPECT_LT(gainAt(1400.0), 0.01);
    EXPECT_LT(gainAt(150.0), 0.01);

    std::vector<double> click(length, 0.0);
    click[length / 2] = 1.0;
    const auto out = irlisten::butterworthBand(click, rate, 2828.0, 5657.0);
    const auto loudest = std::max_element(out.begin(), out.end()) - out.begin();
    EXPECT_EQ(static_cast<std::size_t>(loudest), length / 2);
}

TEST(RealismMeasures, EnvelopeCentroidAndDecayOfKnownSignals)
{
    // A 1 kHz tone under a slow 3 Hz swell: the envelope is the swell.
    std::vector<double> swell(48000);
    auto carrier = tone(1000.0, swell.size());
    for (std::size_t n = 0; n < swell.size(); ++n)
    {
        const double amplitude = 1.0 + 0.5 * std::sin(2.0 * std::numbers::pi * 3.0 * static_cast<double>(n) / rate);
        swell[n] = amplitude * carrier[n];
    }
    const auto envelope = irlisten::hilbertEnvelope(swell);
    for (std::size_t n = 4800; n < 43200; n += 997)
        ASSERT_NEAR(envelope[n], 1.0 + 0.5 * std::sin(2.0 * std::numbers::pi * 3.0 * static_cast<double>(n) / rate),
                    0.01)
            << "sample " << n;

    EXPECT_NEAR(irlisten::spectralCentroid(tone(2000.0, 24000), rate, 0, 24000), 2000.0, 20.0);

    for (double t60 : { 1.0, 3.0 })
    {
        SCOPED_TRACE(t60);
        const auto noise = decayingNoise(t60, 2.0 * t60);
        EXPECT_NEAR(irlisten::octaveBandT60(noise, rate, 500.0) / t60, 1.0, 0.05);
        EXPECT_NEAR(irlisten::octaveBandT60(noise, rate, 8000.0) / t60, 1.0, 0.05);
    }
}

// A regular train of clicks is a strong comb; decaying noise (a fully
// washed-out train) is near the bottom of the scale.
TEST(RealismMeasures, EchoCombSeparatesARegularTrainFromNoise)
{
    std::vector<double> train(static_cast<std::size_t>(2.0 * rate), 0.0);
    for (std::size_t n = 0; n < train.size(); n += static_cast<std::size_t>(0.033 * rate))
        train[n] = std::pow(10.0, -3.0 * static_cast<double>(n) / rate / 3.0);
    const auto noise = decayingNoise(3.0, 2.0);
    EXPECT_GT(irlisten::measureRealism(train, rate, 4000.0).echoCombDb, 30.0);
    EXPECT_LT(irlisten::measureRealism(noise, rate, 4000.0).echoCombDb, 21.0);
}

} // namespace
