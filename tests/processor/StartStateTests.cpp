#include "ProcessorTestSupport.h"
#include "tests/support/ResponseMeasures.h"

#include <memory>
#include <vector>

namespace QVA::test
{
namespace
{
constexpr double rate = 48000.0;
constexpr int block = 512;

// The product processor with its real engine, as the plug-in factory makes it.
struct RealProcessor
{
    std::unique_ptr<juce::AudioProcessor> processor { createPluginFilter() };

    void set(int index, float normalisedValue)
    {
        processor->getParameters()[index]->setValueNotifyingHost(normalisedValue);
    }

    // Channel 0 of the answer to `seconds` of silence, or of an impulse then silence.
    std::vector<float> run(double seconds, bool impulse = false)
    {
        std::vector<float> out;
        juce::AudioBuffer<float> buffer(2, block);
        juce::MidiBuffer midi;
        for (int done = 0; done < static_cast<int>(seconds * rate); done += block)
        {
            buffer.clear();
            if (impulse && done == 0)
                for (int c = 0; c < 2; ++c)
                    buffer.setSample(c, 0, 0.5f);
            processor->processBlock(buffer, midi);
            out.insert(out.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + block);
        }
        return out;
    }
};

// A fresh instance at the defaults (Spring A, size "1", Decay 100) plays the
// full-length response from its first block, and keeps the full decay when
// switched to Spring B: 1.0 to 2.5 s after an impulse still hold about
// -34 dB of the first half second's energy (the short response of a wrong
// start decay left nothing there).
TEST(StartState, FreshInstancePlaysTheDefaultsAndSwitchesAtFullDecay)
{
    RealProcessor p;
    p.set(ParameterIndex::mix, 1.0f);
    p.processor->prepareToPlay(rate, block);
    p.run(1.5);
    const auto springA = p.run(2.5, true);
    p.set(ParameterIndex::spring, 0.2f);
    p.run(4.0);
    const auto springB = p.run(2.5, true);
    EXPECT_GT(testsupport::tailDb(springA, rate), -45.0);
    EXPECT_NEAR(testsupport::tailDb(springB, rate), -34.0, 3.0);
}

enum class Delivery
{
    state,
    program
};

class StartSettings : public ::testing::TestWithParam<Delivery>
{
};

// Settings that reach a fresh instance before its first preparation play
// from its first block as they play on an instance that was given them while
// running, once its crossfade is over.
TEST_P(StartSettings, PlayFromTheFirstBlockAsOnceSettled)
{
    RealProcessor running, fresh;
    running.processor->prepareToPlay(rate, block);
    running.run(0.1);
    if (GetParam() == Delivery::state)
    {
        running.set(ParameterIndex::mix, 1.0f);
        running.set(ParameterIndex::spring, 0.2f);
        running.set(ParameterIndex::springSize, 0.5f);
        running.set(ParameterIndex::decay, 1.0f);
        juce::MemoryBlock chunk;
        running.processor->getStateInformation(chunk);
        fresh.processor->setStateInformation(chunk.getData(), static_cast<int>(chunk.getSize()));
    }
    else
    {
        running.processor->setCurrentProgram(3);
        fresh.processor->setCurrentProgram(3); // the first request after creation is dropped
        fresh.processor->setCurrentProgram(3);
    }
    for (int index = 0; index < ParameterIndex::numProductParameters; ++index)
        ASSERT_EQ(fresh.processor->getParameters()[index]->getValue(),
                  running.processor->getParameters()[index]->getValue())
            << index;

    running.run(4.0);
    fresh.processor->prepareToPlay(rate, block);
    fresh.run(1.5); // the start duck
    const auto expected = running.run(2.5, true);
    const auto played = fresh.run(2.5, true);
    EXPECT_LT(testsupport::largestDifferenceOfPeak(played, expected), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Deliveries, StartSettings, ::testing::Values(Delivery::state, Delivery::program),
                         [](const auto& info) { return info.param == Delivery::state ? "state" : "program"; });
} // namespace
} // namespace QVA::test
