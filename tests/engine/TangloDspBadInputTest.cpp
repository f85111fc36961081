#include "TangloDspTestRig.h"

#include <gtest/gtest.h>

#include <limits>

namespace QVA
{
namespace
{
constexpr double fs = 48000.0;
constexpr std::int32_t block = 256;
constexpr std::int32_t badBlock = 40;
constexpr std::int32_t badIndex = 100;
constexpr std::int32_t blocksAfter = 200; // about a second

// Runs a stereo engine on noise for badBlock + 1 + blocksAfter blocks; at
// badIndex of block badBlock input channel 0 carries `value`. Returns both
// outputs and the meter readings after every block.
template <typename Sample>
struct BadInputRun
{
    std::vector<std::vector<Sample>> out { 2 };
    std::vector<std::array<double, 2>> meters;
};

template <typename Sample>
BadInputRun<Sample> runWith(Sample value, float mode, bool powerOn)
{
    TangloDsp engine { nullptr };
    engine.prepare(fs, block, 2, 2);
    engine.setParameter(ParameterIndex::mode, mode);
    engine.setParameter(ParameterIndex::power, powerOn ? 1.0f : 0.0f);
    BadInputRun<Sample> run;
    std::vector<Sample> a(block), b(block);
    std::int64_t position = 0;
    for (std::int32_t k = 0; k < badBlock + 1 + blocksAfter; ++k)
    {
        for (std::int32_t i = 0; i < block; ++i, ++position)
        {
            a[static_cast<std::size_t>(i)] = static_cast<Sample>(noise(0, position));
            b[static_cast<std::size_t>(i)] = static_cast<Sample>(noise(1, position));
        }
        if (k == badBlock)
            a[badIndex] = value;
        Sample* channels[2] { a.data(), b.data() };
        engine.process(block, channels, channels);
        run.out[0].insert(run.out[0].end(), a.begin(), a.end());
        run.out[1].insert(run.out[1].end(), b.begin(), b.end());
        run.meters.push_back({ engine.getMeter(0), engine.getMeter(1) });
    }
    return run;
}

// A non-finite or absurd input sample acts as silence on everything that
// keeps state: apart from that one sample's own output, the outputs and
// meters are bit for bit those of the same input with a 0 in its place.
template <typename Sample>
void expectActsAsSilence(Sample value)
{
    struct Setting
    {
        float mode;
        bool powerOn;
    };
    for (const Setting setting :
         { Setting { 0.0f, true }, Setting { 1.0f, true }, Setting { 2.0f, true }, Setting { 1.0f, false } })
    {
        SCOPED_TRACE(testing::Message() << "mode " << setting.mode << (setting.powerOn ? "" : ", power off"));
        const BadInputRun<Sample> bad = runWith<Sample>(value, setting.mode, setting.powerOn);
        const BadInputRun<Sample> clean = runWith<Sample>(Sample(0), setting.mode, setting.powerOn);
        const std::size_t badSample = static_cast<std::size_t>(badBlock * block + badIndex);
        for (std::size_t o = 0; o < 2; ++o)
            for (std::size_t i = 0; i < bad.out[o].size(); ++i)
            {
                if (o == 0 && i == badSample)
                    continue;
                ASSERT_TRUE(std::isfinite(bad.out[o][i])) << o << " " << i;
                ASSERT_EQ(bad.out[o][i], clean.out[o][i]) << o << " " << i;
            }
        for (std::size_t k = 0; k < bad.meters.size(); ++k)
            for (std::size_t m = 0; m < 2; ++m)
            {
                ASSERT_EQ(bad.meters[k][m], clean.meters[k][m]) << k << " " << m;
                ASSERT_GE(bad.meters[k][m], 0.0);
                ASSERT_LE(bad.meters[k][m], 1.0);
            }
        // The wet path did carry the noise, so the comparison means something.
        EXPECT_GT(peakOf(std::vector<float>(clean.out[0].end() - block, clean.out[0].end())), 0.05);
    }
}

TEST(TangloDspBadInput, nonFiniteAndAbsurdFloatSamplesActAsSilence)
{
    for (const float value : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(), 1e38f, -3e38f })
    {
        SCOPED_TRACE(value);
        expectActsAsSilence(value);
    }
}

TEST(TangloDspBadInput, doubleSamplesBeyondTheFloatRangeActAsSilence)
{
    for (const double value :
         { 1e39, -1e300, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        SCOPED_TRACE(value);
        expectActsAsSilence(value);
    }
}

// Levels up to 60 dB above full scale still reach the reverb.
// A loud sample below the limit reaches the wet path as it is: the engine is
// linear, so its trace in the reverb grows tenfold from 90 to 900.
TEST(TangloDspBadInput, loudButFiniteSamplesStillReverberate)
{
    const BadInputRun<float> clean = runWith(0.0f, 1.0f, true);
    const std::size_t after = static_cast<std::size_t>((badBlock + 2) * block);
    const auto traceOf = [&](float value)
    {
        const BadInputRun<float> loud = runWith(value, 1.0f, true);
        return largestDifference(std::vector<float>(loud.out[0].begin() + static_cast<std::ptrdiff_t>(after),
                                                    loud.out[0].end()),
                                 std::vector<float>(clean.out[0].begin() + static_cast<std::ptrdiff_t>(after),
                                                    clean.out[0].end()),
                                 clean.out[0].size() - after);
    };
    const double trace90 = traceOf(90.0f);
    ASSERT_GT(trace90, 1e-3);
    EXPECT_NEAR(traceOf(900.0f) / trace90, 10.0, 0.05);
}

TEST(TangloDspBadInput, meterReadsZeroForALevelThatIsNotANumber)
{
    TangloDspRig rig;
    rig.prepare(fs, 512, 2, 2);
    TangloDspInspector::setMeterValue(rig.engine, 0, std::numeric_limits<double>::quiet_NaN());
    TangloDspInspector::setMeterValue(rig.engine, 1, std::numeric_limits<double>::infinity());
    EXPECT_EQ(rig.engine.getMeter(0), 0.0);
    EXPECT_EQ(rig.engine.getMeter(1), 1.0);
}
} // namespace
} // namespace QVA
