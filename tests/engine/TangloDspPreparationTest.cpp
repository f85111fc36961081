/*
 * Prepares engines with many rates, block sizes, channel layouts and parameter values, then
 * compares their inner state and sound with expected values. TangloDspInspector supplies the
 * state, while TangloDspRig keeps a running input position for the tests that listen. Three
 * outcomes of prepare are told apart: a full preparation starts from silence, a repeated one with
 * the same configuration only resets, and an unusable one makes the engine pass its input through
 * until a usable one follows.
 */
#include "TangloDspTestRig.h"

#include "engine/DecayEnvelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace QVA
{
namespace
{
using I = TangloDspInspector;
using P = ParameterIndex;
using S = TangloDsp::SmoothedValue;

// The fixed filters' cookbook forms with their terms grouped as written out
// when they were first tuned: the duck's and the meters' low-passes and the
// starting bass cut's high-pass. The output depends on their last bit.
BiquadCoefficients writtenOutLowPass(double f, double twoQ, double gain, double fs)
{
    // The cap keeps the frequency just below half the sample rate and w below pi; at 44100 Hz it
    // is 21939.75 Hz.
    const double w = 2.0 * std::numbers::pi * std::min(f, 0.995 * fs / 2.0) / fs;
    const double c = std::cos(w);
    // The caller passes Q already doubled: 1.42 stands for a Q of 0.71 and 0.9 for 0.45.
    const double alpha = std::sin(w) / twoQ;
    const double a0 = 1.0 + alpha;
    const double b0 = gain * (1.0 - c) / 2.0 / a0;
    // The fields come in the order b0, b1, a1, b2, a2, with a1 before b2. All are divided by a0,
    // and b1 is computed afresh instead of as 2 * b0 to keep its own rounding.
    return { b0, gain * (1.0 - c) / a0, -2.0 * c / a0, b0, (1.0 - alpha) / a0 };
}

BiquadCoefficients writtenOutHighPass(double f, double Q, double fs)
{
    const double w = 2.0 * std::numbers::pi * std::min(f, 0.995 * fs / 2.0) / fs;
    const double c = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * Q);
    const double a0 = 1.0 + alpha;
    // b0 + b1 + b2 is 0 apart from rounding, which is what blocks a constant input.
    return { 0.5 * (1.0 + c) / a0, -(1.0 + c) / a0, -2.0 * c / a0, 0.5 * (1.0 + c) / a0, (1.0 - alpha) / a0 };
}

void expectSameBits(const BiquadCoefficients& actual, const BiquadCoefficients& expected)
{
    // EXPECT_EQ on doubles allows no tolerance, so regrouping the terms in the engine's formulas
    // can fail here even when the filter sounds the same.
    EXPECT_EQ(actual.b0, expected.b0);
    EXPECT_EQ(actual.b1, expected.b1);
    EXPECT_EQ(actual.a1, expected.a1);
    EXPECT_EQ(actual.b2, expected.b2);
    EXPECT_EQ(actual.a2, expected.a2);
}

TEST(TangloDspPreparation, startingSettingsAtTheBankRates)
{
    struct Case
    {
        double fs;
        double rateGain, stereoOffset, smoothing;
        std::size_t entry27;
    };
    // Both stereo offsets equal 0.012 * fs, and both smoothing coefficients equal 1 - exp(-20 /
    // fs). Entry 27 is type 3 at size 6, since 3 * 7 + 6 = 27.
    const Case cases[] {
        { 44100.0, 1.0, 529.2, 0.0004534119169640194, 262144 },
        { 48000.0, 0.8413951416451951, 576.0, 0.000416579873166234, 524288 },
    };
    for (const auto& c : cases)
    {
        TangloDsp engine(nullptr);
        engine.prepare(c.fs, 512, 2, 2);
        SCOPED_TRACE(c.fs);

        const std::pair<std::size_t, double> targets[] {
            { S::power, 1.0 },
            { S::inputGainA, 1.618653104714325 },
            { S::inputGainB, 1.618653104714325 },
            { S::outputGainA, 0.6182352798230905 },
            { S::outputGainB, 0.6182352798230905 },
            { S::modeDuck, 1.0 },
            { S::preDelaySamples, 0.0 },
            { S::decay, 0.1 },
            { S::mix, 0.5 },
            { S::dryGain, 1.0 },
            { S::linkFlag, 1.0 },
            { S::springMakeUpGain, 5.248074602497725 },
            { S::lowShelf, 1.0 },
            { S::lowShelf + 3, 0.0 },
            { S::lowShelf + 4, 0.0 },
        };
        for (const auto& [value, expected] : targets)
            EXPECT_NEAR(I::target(engine, value), expected, 1e-15) << "smoothed value " << value;
        // Preparation puts the smoothed values straight on their targets, so nothing glides in at
        // the start.
        EXPECT_EQ(I::currents(engine), I::targets(engine));

        // No rebuild has happened yet; the starting response is already in slot 0.
        EXPECT_EQ(I::currentSlot(engine), -1);
        EXPECT_EQ(I::modeDuckCountdown(engine), static_cast<std::int32_t>(c.fs));
        EXPECT_EQ(I::routing(engine).numFeeds, 2);
        EXPECT_EQ(I::routing(engine).wetForOutput1, 1);
        EXPECT_EQ(I::springType(engine), 0);
        EXPECT_EQ(I::springSize(engine), 3);
        EXPECT_EQ(I::rebuildPendingBlocks(engine), 0);
        EXPECT_EQ(engine.latencySamples, 0);

        EXPECT_EQ(I::converts(engine), false);
        EXPECT_EQ(I::bankSampleRate(engine), c.fs);
        EXPECT_EQ(I::rateGain(engine), c.rateGain);
        EXPECT_NEAR(I::stereoOffsetSamples(engine), c.stereoOffset, 1e-12);
        EXPECT_NEAR(I::smoothingCoefficient(engine), c.smoothing, 1e-18);
        EXPECT_EQ(I::preDelayLine(engine).length, static_cast<std::int32_t>(c.fs));
        EXPECT_EQ(I::preDelayLine(engine).numChannels, 2);

        expectSameBits(I::duckCoefficients(engine), writtenOutLowPass(20.0, 1.42, 0.01, c.fs));
        expectSameBits(I::meterCoefficients(engine), writtenOutLowPass(2.0, 0.9, 1.0, c.fs));
        // The cutoff, about 109 Hz, is computed in float and only then widened. Writing it in
        // double would change its last bits and with them the coefficients.
        expectSameBits(I::bassCutCoefficients(engine),
                       writtenOutHighPass(0.1f * 990.0f + 10.0f, 0.7071067811865475, c.fs));

        EXPECT_EQ(I::maxImpulseLength(engine), 524288u);
        EXPECT_EQ(I::bank(engine)[27].size(), c.entry27);
        // Size 6 is the stretched form of size 3, so it must have twice the length at either rate.
        for (int type = 0; type < 6; ++type)
            EXPECT_EQ(I::bank(engine)[static_cast<std::size_t>(type * 7 + 6)].size(),
                      2 * I::bank(engine)[static_cast<std::size_t>(type * 7 + 3)].size())
                << type;
    }
}

// Slot 0 starts with the response of the spring settings the engine holds
// when it prepares: its own starting settings when it was given nothing,
// else the values it was given, also before its first preparation or before
// a later one that rebuilds it (which then has no rebuild left to do).
TEST(TangloDspPreparation, slotZeroPlaysTheHeldSpringSettings)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::int32_t, float>> values;
        bool givenAfterAFirstPreparation;
        // Index into the bank, type * 7 + size, of the response that slot 0 should play.
        std::size_t entry;
        // Follows 0.1 + 0.9 * parameter where a decay is given: 0.5 becomes 0.55 and 1.0 stays
        // 1.0.
        double decay;
    };
    const Case cases[] {
        { "startingSettings", {}, false, 3, 0.1 },
        { "springBAtSizeOne",
          { { P::spring, 1.0f }, { P::springSize, 3.0f }, { P::decay, 1.0f } },
          false,
          1 * 7 + 3,
          1.0 },
        { "springFAtSizeTwoHalfDecay",
          { { P::spring, 5.0f }, { P::springSize, 6.0f }, { P::decay, 0.5f }, { P::mix, 0.25f } },
          false,
          5 * 7 + 6,
          0.55 },
        { "pendingChangeBeforeARebuild", { { P::springSize, 0.0f }, { P::decay, 1.0f } }, true, 0, 1.0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TangloDsp engine(nullptr);
        // This first preparation uses blocks of 512 and the next one 256. The differing size
        // matters: with equal settings the second call would only reset and leave the change
        // pending.
        if (c.givenAfterAFirstPreparation)
            engine.prepare(48000.0, 512, 2, 2);
        for (const auto& [index, value] : c.values)
            engine.setParameter(index, value);
        engine.prepare(48000.0, 256, 2, 2);

        const auto& entry = I::bank(engine)[c.entry];
        // The decay also shortens the response, and the cast rounds down: 262144 samples at a
        // decay of 0.1 become 26214.
        const auto length = static_cast<std::int32_t>(static_cast<double>(entry.size()) * c.decay);
        std::vector<float> expected(static_cast<std::size_t>(length));
        applyDecayEnvelope(entry.data(), expected.data(), length, c.decay);
        for (const int convolver : { 0, 1 })
        {
            // Probing 4096 samples past the expected end lets the second check below find anything
            // that was not cut off there.
            const auto response = probeConvolver(engine, convolver, expected.size() + 4096);
            // The response comes out of FFT convolution, so it matches the directly computed one
            // only within rounding error.
            EXPECT_LT(largestDifference(response, expected, expected.size()), 1e-5);
            EXPECT_LT(peakOf(response, expected.size()), 1e-6);
        }
        EXPECT_EQ(I::lastImpulseLength(engine), length);
        EXPECT_EQ(I::currentSlot(engine), -1);
        // The preparation has used up the given spring settings, so the change must not trigger a
        // second, needless rebuild later.
        EXPECT_EQ(I::rebuildPendingBlocks(engine), 0);
        // The other values given are in place from the first block, unsmoothed.
        for (const auto& [index, value] : c.values)
            if (index == P::mix)
            {
                EXPECT_EQ(I::current(engine, S::mix), value);
            }
    }
}

TEST(TangloDspPreparation, convolverBlockSizesFollowTheHostBlock)
{
    struct Case
    {
        std::int32_t block;
        std::size_t head, tail;
    };
    // The head is the host block rounded up to a power of two, 100 becoming 128, and a block of 0
    // counts as 1. The tail stays at 8192 until the head reaches that size, when it is twice the
    // head.
    for (const auto& c : { Case { 0, 1, 8192 }, Case { 1, 1, 8192 }, Case { 100, 128, 8192 }, Case { 1024, 1024, 8192 },
                           Case { 8192, 8192, 16384 } })
    {
        TangloDsp engine(nullptr);
        engine.prepare(44100.0, c.block, 2, 2);
        EXPECT_EQ(I::headBlockSize(engine), c.head) << c.block;
        EXPECT_EQ(I::tailBlockSize(engine), c.tail) << c.block;
        EXPECT_EQ(I::convolver(engine, 19).getHeadBlockSize(), c.head) << c.block;
    }
}

TEST(TangloDspPreparation, channelLayouts)
{
    struct Case
    {
        std::int32_t in, out;
        bool monoToStereo;
        std::int32_t lineChannels;
    };
    // In these cases the line has as many channels as the larger of input and output, but no more
    // than two. Only one input with two outputs counts as mono to stereo.
    for (const auto& c : { Case { 1, 2, true, 2 }, Case { 1, 1, false, 1 }, Case { 2, 2, false, 2 },
                           Case { 2, 1, false, 2 }, Case { 4, 6, false, 2 } })
    {
        TangloDsp engine(nullptr);
        engine.prepare(48000.0, 64, c.in, c.out);
        EXPECT_EQ(I::monoToStereo(engine), c.monoToStereo) << c.in << "->" << c.out;
        EXPECT_EQ(I::preDelayLine(engine).numChannels, c.lineChannels) << c.in << "->" << c.out;
    }
}

// A prepare with unchanged settings only resets: the convolvers keep what
// they heard and a pending rebuild still runs, on time.
TEST(TangloDspPreparation, resetOnlyPrepareKeepsHistoriesAndPendingRebuild)
{
    TangloDspRig rig;
    rig.prepare(48000.0, 512, 2, 2);
    rig.run(48000, noise);
    rig.engine.setParameter(ParameterIndex::mix, 0.9f);
    rig.engine.setParameter(ParameterIndex::spring, 2.0f);
    rig.run(512, noise);
    // These two checks secure the starting point: a rebuild is waiting and the mix is still
    // gliding. Without them the checks after the reset could pass without proving anything.
    ASSERT_EQ(I::rebuildPendingBlocks(rig.engine), 2);
    ASSERT_NE(I::currents(rig.engine), I::targets(rig.engine));

    rig.prepare(48000.0, 512, 2, 2);
    EXPECT_EQ(I::rebuildPendingBlocks(rig.engine), 2);
    EXPECT_EQ(I::currents(rig.engine), I::targets(rig.engine));
    EXPECT_TRUE(I::filterStatesAreZero(rig.engine));
    EXPECT_EQ(I::meterValue(rig.engine, 0), 0.0);
    EXPECT_EQ(I::meterValue(rig.engine, 1), 0.0);
    EXPECT_EQ(I::springType(rig.engine), 2);
    // The bound is inclusive, so the longest possible delay is read too. The pre-delay must be
    // empty even though the convolvers keep their past input.
    for (std::int32_t k = 0; k <= I::preDelayLine(rig.engine).length; ++k)
        ASSERT_EQ(tapDelayBuffer(I::preDelayLine(rig.engine), 0, k), 0.0) << k;

    // The reverb of the earlier noise rings on after the reset.
    const auto tail = rig.silence(4096);
    // The input is silent and the pre-delay is cleared, so this sound can only come from the
    // convolvers' kept history.
    EXPECT_GT(peakOf(tail[0]), 1e-4);

    // 48 blocks of debounce counted from the change: one before the reset,
    // eight of tail, 38 more, and the rebuild at the end of the next one.
    rig.silence(512 * 38);
    // That makes 1 + 8 + 38 = 47 blocks since the change; the swap must come with the 48th,
    // neither earlier nor restarted by the reset.
    EXPECT_EQ(I::currentSlot(rig.engine), -1);
    rig.silence(512);
    EXPECT_EQ(I::currentSlot(rig.engine), 1);

    // A prepare that changes the configuration starts from silence.
    rig.prepare(48000.0, 256, 2, 2);
    // Going from blocks of 512 to 256 is enough of a change for a full preparation, so the output
    // is exactly 0 and not merely quiet.
    EXPECT_EQ(I::currentSlot(rig.engine), -1);
    EXPECT_EQ(peakOf(rig.silence(4096)[0]), 0.0);
}

TEST(TangloDspPreparation, unusableConfigurationsPassTheInputThrough)
{
    struct Case
    {
        double fs;
        std::int32_t block, in, out;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rates of 0.5 and 2.0 are positive and finite but still refused, so a check for fs > 0 alone
    // would not do.
    const Case cases[] {
        { 0.0, 512, 2, 2 },    { -44100.0, 512, 2, 2 },
        { nan, 512, 2, 2 },    { std::numeric_limits<double>::infinity(), 512, 2, 2 },
        { 44100.0, -5, 2, 2 }, { 0.5, 512, 2, 2 },
        { 2.0, 512, 2, 2 },    { nan, 512, 1, 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.fs << " " << c.block << " " << c.in << "->" << c.out);
        TangloDspRig rig;
        rig.prepare(48000.0, 512, 2, 2); // usable first: an unusable one must undo it
        rig.run(4800, noise);
        rig.prepare(c.fs, c.block, c.in, c.out);
        // Set by hand so that the case with a block of -5 also runs with a usable length.
        rig.block = 300;
        // Parameters set while the engine is unusable, mix and power among them, must not disturb
        // the pass-through.
        for (std::int32_t index = 0; index < P::numProductParameters; ++index)
            rig.engine.setParameter(index, 1.0f);
        const auto out = rig.run(3000, noise);
        // The rig's noise continues at sample 4800, where the first run stopped. With one input
        // and two outputs, both outputs carry channel 0. The comparison is exact: no gain or
        // smoothing may touch the signal.
        for (std::size_t o = 0; o < out.size(); ++o)
            for (std::size_t i = 0; i < out[o].size(); ++i)
                ASSERT_EQ(out[o][i],
                          noise(c.in == 1 ? 0 : static_cast<std::int32_t>(o), 4800 + static_cast<std::int64_t>(i)))
                    << o << " " << i;
        EXPECT_EQ(rig.engine.getMeter(0), 0.0);

        // A usable prepare brings the reverb back.
        rig.prepare(48000.0, 512, 2, 2);
        EXPECT_EQ(I::currentSlot(rig.engine), -1);
        const auto wet = rig.run(48000, noise);
        // rig.position has moved past the last sample, so its dry input is at position - 1; a
        // differing output shows that the engine is processing again.
        EXPECT_NE(wet[0].back(), noise(0, rig.position - 1));
    }
}

TEST(TangloDspPreparation, otherRatesConvertEveryResponse)
{
    struct Case
    {
        double fs, bank;
        std::int32_t down, up;
        double rateGain;
        std::size_t maxLength, entry0;
    };
    // The rate is bank * up / down, as in 48000 * 2 / 3 = 32000. Lengths scale likewise and round
    // down: an entry of 131072 samples becomes 87381 and the longest, 524288, becomes 349525.
    const Case cases[] {
        { 96000.0, 48000.0, 1, 2, 0.436515832240166, 1048576, 262144 },
        { 88200.0, 44100.0, 1, 2, 0.47315125896148047, 1048576, 262144 },
        { 32000.0, 48000.0, 3, 2, 1.0, 349525, 87381 },
        { 22050.0, 44100.0, 2, 1, 1.0, 262144, 65536 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fs);
        TangloDspRig rig;
        rig.prepare(c.fs, 512, 2, 2);
        EXPECT_TRUE(I::converts(rig.engine));
        EXPECT_EQ(I::bankSampleRate(rig.engine), c.bank);
        EXPECT_EQ(I::downFactor(rig.engine), c.down);
        EXPECT_EQ(I::upFactor(rig.engine), c.up);
        EXPECT_EQ(I::rateGain(rig.engine), c.rateGain);
        EXPECT_EQ(I::maxImpulseLength(rig.engine), c.maxLength);
        EXPECT_EQ(I::bank(rig.engine)[0].size(), c.entry0);
        const auto out = rig.run(static_cast<std::int64_t>(c.fs), noise);
        // Wide bounds on one second of noise: they catch a silent or runaway conversion, not small
        // errors in level.
        EXPECT_GT(peakOf(out[0]), 0.01);
        EXPECT_LT(peakOf(out[0]), 10.0);
    }
}

// Rates whose factors do not fit the conversion play the nearer bank as it is.
TEST(TangloDspPreparation, ratesBeyondTheConversionUseTheNearerBank)
{
    // 44056 / 44100 reduces only to 11014 / 11025 and 47999 / 48000 not at all, which would need
    // enormous filter tables. The entries therefore keep their stored length of 131072.
    for (const auto& [fs, bank] : { std::pair { 44056.0, 44100.0 }, std::pair { 47999.0, 48000.0 } })
    {
        TangloDspRig rig;
        rig.prepare(fs, 512, 2, 2);
        EXPECT_FALSE(I::converts(rig.engine)) << fs;
        EXPECT_EQ(I::bankSampleRate(rig.engine), bank) << fs;
        EXPECT_EQ(I::bank(rig.engine)[0].size(), 131072u) << fs;
        EXPECT_EQ(I::maxImpulseLength(rig.engine), 524288u) << fs;
        EXPECT_GT(peakOf(rig.run(48000, noise)[0]), 0.01) << fs;
    }
}

TEST(TangloDspPreparation, longestResponseLengthNeverShrinks)
{
    TangloDsp engine(nullptr);
    engine.prepare(96000.0, 512, 2, 2);
    EXPECT_EQ(I::maxImpulseLength(engine), 1048576u);
    // Going down from 96 kHz keeps the larger maximum, so maxImpulseLength can exceed what the
    // current bank needs and must not be taken as the length of its longest entry.
    engine.prepare(48000.0, 512, 2, 2);
    EXPECT_EQ(I::maxImpulseLength(engine), 1048576u);
    // The bank itself does follow the new rate; its size 6 entry is half the kept maximum.
    EXPECT_EQ(I::bank(engine)[6].size(), 524288u);
}
} // namespace
} // namespace QVA
