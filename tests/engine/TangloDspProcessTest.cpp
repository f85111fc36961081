/*
 * Drives complete TangloDsp engines with known signals and checks their outputs, meters and
 * smoothed values. Input generators are functions of channel and absolute sample position, so two
 * rigs run for the same length hear identical input, and a position saved before a run lets a test
 * recompute the input behind each output sample. Where settled output is measured, the rig first
 * runs long enough for parameter glides and the mode duck to finish. Internal state is read
 * through the inspector, because the public meter getter alters what it reports. The last tests
 * feed one scripted sequence to fresh engines and require sample-exact agreement.
 */
#include "TangloDspTestRig.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

namespace QVA
{
namespace
{
using I = TangloDspInspector;
using S = TangloDsp::SmoothedValue;

constexpr double fs = 48000.0;
constexpr std::size_t stereoOffset = 576; // 12 ms at 48 kHz

// The position n is absolute, not relative to the current run, so the caller passes the rig's
// position as the place of the single 1.0 sample.
float impulseOnA(std::int32_t channel, std::int64_t n, std::int64_t at)
{
    return channel == 0 && n == at ? 1.0f : 0.0f;
}

enum class SecondOutput
{
    silent,  // only output 0 carries the impulse's wet part
    same,    // both outputs play wet channel 0
    delayed, // output 1 plays the same wet signal 12 ms later
    absent   // one output only
};

TEST(TangloDspProcess, routingByLayoutAndMode)
{
    struct Case
    {
        std::int32_t in, out;
        float mode;
        SecondOutput second;
        bool meterOneFollows; // meter 1 reads output 0 (Mono), output 1, or nothing
    };
    const Case cases[] {
        { 2, 2, 0.0f, SecondOutput::same, true },    { 2, 2, 1.0f, SecondOutput::silent, true },
        { 2, 2, 2.0f, SecondOutput::delayed, true }, { 1, 2, 0.0f, SecondOutput::same, true },
        { 1, 2, 1.0f, SecondOutput::delayed, true }, { 1, 2, 2.0f, SecondOutput::delayed, true },
        { 1, 1, 0.0f, SecondOutput::absent, true },  { 1, 1, 1.0f, SecondOutput::absent, false },
        { 1, 1, 2.0f, SecondOutput::absent, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.in << "->" << c.out << " mode " << c.mode);
        // A fresh rig for each case keeps one case's reverb tail and meter levels out of the next.
        TangloDspRig rig;
        rig.prepare(fs, 512, c.in, c.out);
        rig.engine.setParameter(ParameterIndex::mix, 1.0f); // wet only
        rig.engine.setParameter(ParameterIndex::mode, c.mode);
        // With one output the duck countdown of 48000 lasts 48000 samples, so these 120000 samples
        // leave 1.5 s for the level to come back and for Mix to reach 1.
        rig.silence(static_cast<std::int64_t>(2.5 * fs)); // past the mode duck
        const std::int64_t at = rig.position;
        const auto out = rig.run(static_cast<std::int64_t>(0.3 * fs),
                                 [at](std::int32_t ch, std::int64_t n) { return impulseOnA(ch, n, at); });
        // This must abort rather than carry on, as the checks below index out[1] whenever a second
        // output is expected.
        ASSERT_EQ(out.size(), static_cast<std::size_t>(c.out));
        // The tolerances below scale with this peak. The lower bound on it keeps a silent engine
        // from passing the comparisons.
        const double peak = peakOf(out[0]);
        EXPECT_GT(peak, 1e-3);

        switch (c.second)
        {
        case SecondOutput::silent: EXPECT_EQ(peakOf(out[1]), 0.0); break;
        case SecondOutput::same:
            // Output 0 also carries the dry impulse, gone but for rounding at Mix 1.
            EXPECT_LT(largestDifference(out[1], out[0], out[0].size()), 1e-6 * peak);
            break;
        case SecondOutput::delayed:
            // Before the delay has passed, output 1 must be practically silent; the shifted
            // comparison below starts at sample 576 and would not notice an early signal.
            EXPECT_LT(peakOf(out[1], 0, stereoOffset), 1e-7 * peak);
            for (std::size_t n = 0; n + stereoOffset < out[0].size(); ++n)
                ASSERT_NEAR(out[1][n + stereoOffset], out[0][n], 1e-6 * peak) << n;
            break;
        case SecondOutput::absent: break;
        }

        // These are the raw stored values. Meter 1 is expected at exactly 0 both when a mono
        // layout leaves it unused and when it follows a silent output 1.
        const double meter0 = I::meterValue(rig.engine, 0);
        const double meter1 = I::meterValue(rig.engine, 1);
        EXPECT_GT(meter0, 0.0);
        if (!c.meterOneFollows)
            EXPECT_EQ(meter1, 0.0);
        else if (c.second == SecondOutput::silent)
            EXPECT_EQ(meter1, 0.0); // output 1 carries nothing
        else if (c.second != SecondOutput::delayed)
            EXPECT_EQ(meter1, meter0);
        else
            EXPECT_GT(meter1, 0.0);
    }
}

TEST(TangloDspProcess, powerOffGlidesToTheUntouchedInput)
{
    // Both rigs get the same settings and noise until Power changes on one, so the other shows
    // what the processed signal would have been.
    TangloDspRig on;
    TangloDspRig off;
    for (auto* rig : { &on, &off })
    {
        rig->prepare(fs, 480, 2, 2);
        rig->run(static_cast<std::int64_t>(fs), noise);
    }
    off.engine.setParameter(ParameterIndex::power, 0.0f);
    // Taken before the run, since running moves the position on; the dry input is recomputed from
    // it below.
    const std::int64_t start = off.position;
    const auto a = on.run(static_cast<std::int64_t>(fs), noise);
    const auto b = off.run(static_cast<std::int64_t>(fs), noise);

    // The processed part decays with the 50 ms smoothing: (1 - k)^(n + 1).
    const double k = I::smoothingCoefficient(off.engine);
    // At n = 0 one smoothing step has already been applied, hence the exponent n + 1. The other
    // two points lie 50 ms and 100 ms after the switch.
    for (const std::size_t n : { std::size_t { 0 }, std::size_t { 2400 }, std::size_t { 4800 } })
        for (std::size_t o = 0; o < 2; ++o)
        {
            const double d = noise(static_cast<std::int32_t>(o), start + static_cast<std::int64_t>(n));
            const double processed = a[o][n] - d;
            // A tiny processed part would make the ratio below mostly rounding error, so such
            // samples are skipped.
            if (std::abs(processed) > 1e-3)
            {
                EXPECT_NEAR((b[o][n] - d) / processed, std::pow(1.0 - k, static_cast<double>(n + 1)), 1e-3) << n;
            }
        }
    for (std::size_t o = 0; o < 2; ++o)
        for (std::size_t n = 40000; n < b[o].size(); ++n)
            ASSERT_NEAR(b[o][n], noise(static_cast<std::int32_t>(o), start + static_cast<std::int64_t>(n)), 1e-6) << n;

    // The meters keep running, but read 0 while Power is off.
    EXPECT_GT(I::meterValue(off.engine, 0), 0.0);
    // The getter reports 0 although the stored value checked just above is still positive.
    EXPECT_EQ(off.engine.getMeter(0), 0.0);
    EXPECT_EQ(off.engine.getMeter(1), 0.0);
    EXPECT_GT(on.engine.getMeter(0), 0.0);
}

TEST(TangloDspProcess, dryMuteWithMixZeroIsSilence)
{
    TangloDspRig muted;
    TangloDspRig dry;
    for (auto* rig : { &muted, &dry })
    {
        rig->prepare(fs, 512, 2, 2);
        rig->engine.setParameter(ParameterIndex::mix, 0.0f);
    }
    muted.engine.setParameter(ParameterIndex::dryMute, 1.0f);
    // Three seconds let Mix and the mute glide to their ends before the measured 4800 samples.
    muted.run(static_cast<std::int64_t>(3 * fs), noise);
    const auto out = muted.run(4800, noise);
    EXPECT_LT(peakOf(out[0]), 1e-9);
    EXPECT_LT(peakOf(out[1]), 1e-9);

    // Without the mute, Mix 0 is the gained dry signal: 1.0007 at the defaults.
    dry.run(static_cast<std::int64_t>(3 * fs), noise);
    const std::int64_t start = dry.position;
    const auto plain = dry.run(4800, noise);
    for (std::size_t n = 0; n < plain[0].size(); ++n)
        ASSERT_NEAR(plain[0][n],
                    1.618653104714325 * 0.6182352798230905 * noise(0, start + static_cast<std::int64_t>(n)), 1e-6);
}

TEST(TangloDspProcess, mixOneIsWetOnlyWhateverDryMuteSays)
{
    TangloDspRig muted;
    TangloDspRig open;
    for (auto* rig : { &muted, &open })
    {
        rig->prepare(fs, 512, 2, 2);
        rig->engine.setParameter(ParameterIndex::mix, 1.0f);
    }
    muted.engine.setParameter(ParameterIndex::dryMute, 1.0f);
    muted.run(static_cast<std::int64_t>(3 * fs), noise);
    open.run(static_cast<std::int64_t>(3 * fs), noise);
    const auto a = muted.run(9600, noise);
    const auto b = open.run(9600, noise);
    for (std::size_t o = 0; o < 2; ++o)
    {
        // Two silent engines would also agree, so each output must first prove to be audible.
        EXPECT_GT(peakOf(a[o]), 0.01);
        EXPECT_LT(largestDifference(a[o], b[o], a[o].size()), 1e-6);
    }
}

TEST(TangloDspProcess, modeChangeDucksTheOutputs)
{
    struct Case
    {
        std::int32_t in, out;
        std::int64_t duckSamples; // the countdown falls once per output and sample
    };
    // The count starts at 48000: two outputs use it up in 48000 / 2 = 24000 samples, one output
    // needs all 48000.
    for (const auto& c : { Case { 2, 2, 24000 }, Case { 1, 1, 48000 } })
    {
        SCOPED_TRACE(c.out);
        TangloDspRig rig;
        // Blocks of 400 divide both durations evenly, into 60 and 120 blocks, so the duck ends
        // exactly on a block boundary.
        rig.prepare(fs, 400, c.in, c.out);
        const auto tone = [](std::int32_t, std::int64_t n)
        { return static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 1000.0 * n / fs)); };
        rig.run(static_cast<std::int64_t>(2.5 * fs), tone);
        // 4800 samples hold 100 whole periods of the 1 kHz tone, so the RMS does not depend on the
        // phase at which the window starts.
        const double level = rmsOf(rig.run(4800, tone)[0], 0, 4800);

        rig.engine.setParameter(ParameterIndex::mode, 1.0f); // Stereo again: the routing stays, the duck comes
        // No block has run since the change, so setParameter itself must start the countdown.
        EXPECT_EQ(I::modeDuckCountdown(rig.engine), 48000);
        // Stops one block short of the end: the output is down, and the duck's target must still
        // be 1. The next 400 samples use up the count and send the target back to 0.
        const auto ducked = rig.run(c.duckSamples - 400, tone);
        EXPECT_LT(rmsOf(ducked[0], ducked[0].size() - 4800, ducked[0].size()), 0.05 * level);
        EXPECT_EQ(I::target(rig.engine, S::modeDuck), 1.0);
        rig.run(400, tone);
        EXPECT_EQ(I::target(rig.engine, S::modeDuck), 0.0);

        const auto back = rig.run(static_cast<std::int64_t>(fs), tone);
        EXPECT_NEAR(rmsOf(back[0], back[0].size() - 4800, back[0].size()), level, 0.01 * level);
    }
}

// Values decaying in silence must not sink into the slow denormal range.
TEST(TangloDspProcess, longSilenceLeavesNoDenormalValues)
{
    TangloDspRig rig;
    rig.prepare(fs, 512, 2, 2);
    // Gives the pre-delay a distance to glide back from, so a value approaching exactly 0 is among
    // those checked.
    rig.engine.setParameter(ParameterIndex::preDelay, 0.3f);
    rig.run(static_cast<std::int64_t>(fs), noise);
    rig.engine.setParameter(ParameterIndex::preDelay, 0.0f); // the pre-delay glides to 0
    // For a decay with a 50 ms time constant, 40 s is 800 constants; a plain exponential leaves
    // the normal double range after about 708.
    rig.silence(static_cast<std::int64_t>(40 * fs));
    // For double, min() is the smallest positive normal number, so a value passes only if it is
    // exactly 0 or at least that large.
    for (const double v : I::currents(rig.engine))
        EXPECT_TRUE(v == 0.0 || std::abs(v) >= std::numeric_limits<double>::min()) << v;
    for (int k = 0; k < 2; ++k)
    {
        const double m = I::meterValue(rig.engine, k);
        EXPECT_TRUE(m == 0.0 || std::abs(m) >= std::numeric_limits<double>::min()) << m;
    }
}

TEST(TangloDspProcess, meterReadings)
{
    TangloDsp unprepared(nullptr);
    EXPECT_EQ(unprepared.getMeter(0), 0.0);
    EXPECT_EQ(unprepared.getMeter(1), 0.0);

    TangloDspRig rig;
    rig.prepare(fs, 512, 2, 2);
    rig.engine.setParameter(ParameterIndex::outputA, 1.0f);
    rig.engine.setParameter(ParameterIndex::outputB, 1.0f);
    // Alternating samples of 0.9 with both output gains at 1 push the stored meter above 1, which
    // the getter must cap.
    rig.run(static_cast<std::int64_t>(fs), [](std::int32_t, std::int64_t n) { return n % 2 ? 0.9f : -0.9f; });
    EXPECT_GT(I::meterValue(rig.engine, 0), 1.0);
    EXPECT_EQ(rig.engine.getMeter(0), 1.0);

    struct Case
    {
        double stored, shown;
    };
    // The getter clamps to 0..1 and returns a value rounded to float: a stored 0.1 comes back as
    // the double nearest to 0.1f, not as 0.1.
    for (const auto& c :
         { Case { -0.5, 0.0 }, Case { 1.7, 1.0 }, Case { 0.25, 0.25 }, Case { 0.1, static_cast<float>(0.1) } })
    {
        I::setMeterValue(rig.engine, 1, c.stored);
        EXPECT_EQ(rig.engine.getMeter(1), c.shown) << c.stored;
    }
    // Indices outside the two meters must give 0 rather than read beyond them.
    EXPECT_EQ(rig.engine.getMeter(2), 0.0);
    EXPECT_EQ(rig.engine.getMeter(-1), 0.0);
    EXPECT_EQ(rig.engine.getOutputParameter(0), 0.0);
    EXPECT_EQ(rig.engine.getOutputParameter(63), 0.0);
}

// One run through every path: input gains, EQ, pre-delay, a spring change
// with its rebuild and crossfade, a mode change.
template <typename Sample>
std::vector<std::vector<Sample>> scriptedRun(bool inPlace, std::int32_t callLength)
{
    TangloDsp engine(nullptr);
    // The block size stays at 256 even when callLength is larger, which is what the long-call test
    // relies on.
    engine.prepare(44100.0, 256, 2, 2);
    const std::pair<std::int32_t, float> settings[] { { 1, 0.7f },  { 2, 0.4f },  { 8, 0.3f }, { 11, 0.8f },
                                                      { 12, 0.2f }, { 13, 0.9f }, { 7, 0.3f }, { 14, 0.6f },
                                                      { 6, 2.0f },  { 10, 0.6f } };
    for (const auto& [index, value] : settings)
        engine.setParameter(index, value);

    std::vector<std::vector<Sample>> out(2);
    std::vector<Sample> inA(static_cast<std::size_t>(callLength)), inB(inA.size()), outA(inA.size()), outB(inA.size());
    // Whole calls are made until 88200 samples are covered, so the length depends on callLength:
    // 345 calls of 256 give 88320 samples, 87 calls of 1024 give 89088.
    for (std::int64_t position = 0; position < 44100 * 2; position += callLength)
    {
        // Position 38912 is reached exactly by calls of 256 and of 1024 (call 38). A call length
        // that does not divide it would skip the mode change without any error.
        if (position == 152 * 256)
            engine.setParameter(ParameterIndex::mode, 2.0f);
        // The inputs are refilled for every call because an in-place call overwrites them with
        // output.
        for (std::size_t i = 0; i < inA.size(); ++i)
        {
            inA[i] = static_cast<Sample>(noise(0, position + static_cast<std::int64_t>(i)));
            inB[i] = static_cast<Sample>(noise(1, position + static_cast<std::int64_t>(i)));
        }
        const Sample* inputs[2] { inA.data(), inB.data() };
        Sample* separate[2] { outA.data(), outB.data() };
        Sample* same[2] { inA.data(), inB.data() };
        engine.process(callLength, inputs, inPlace ? same : separate);
        Sample* const* result = inPlace ? same : separate;
        out[0].insert(out[0].end(), result[0], result[0] + callLength);
        out[1].insert(out[1].end(), result[1], result[1] + callLength);
    }
    return out;
}

TEST(TangloDspProcess, inPlaceAndSeparateBuffersAgree)
{
    const auto inPlace = scriptedRun<float>(true, 256);
    EXPECT_EQ(inPlace, scriptedRun<float>(false, 256));
    // A call longer than the prepared block is processed in prepared-size parts.
    const auto longCalls = scriptedRun<float>(true, 1024);
    // The long-call run is 768 samples longer, so only the length of the shorter run is compared,
    // sample by sample.
    for (std::size_t o = 0; o < 2; ++o)
        for (std::size_t n = 0; n < inPlace[o].size(); ++n)
            ASSERT_EQ(inPlace[o][n], longCalls[o][n]) << o << " " << n;
}

TEST(TangloDspProcess, doubleSamplesAgreeWithFloatWithinItsRounding)
{
    // The double output is rounded to float just for the comparison, so equality is exact and any
    // difference larger than that rounding shows up.
    const auto single = scriptedRun<float>(true, 256);
    const auto twice = scriptedRun<double>(true, 256);
    for (std::size_t o = 0; o < 2; ++o)
        for (std::size_t n = 0; n < single[o].size(); ++n)
            ASSERT_EQ(single[o][n], static_cast<float>(twice[o][n])) << o << " " << n;
}
} // namespace
} // namespace QVA
