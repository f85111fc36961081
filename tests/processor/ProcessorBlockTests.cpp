/*
 * Follows a block from the host through the processor to a recording engine, and checks when the
 * engine is prepared, which values it is given and which blocks it sees. The recording engine
 * negates the samples, so a flipped sign proves that audio went through it and an unchanged one
 * that it passed by. The order of calls matters throughout: values set before a preparation are
 * handed over ahead of it, later ones travel with the next processed block. Unusable preparations,
 * bypass and short buffers must keep the engine out of the audio path.
 */
#include "ProcessorTestSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace QVA::test
{
namespace
{
using BlockTest = ProcessorTest;

// The engine prepares with every current value, defaults included, so the
// first block has nothing to send.
TEST_F(BlockTest, FirstPreparationHandsOverEveryValueAndTheFirstBlockSendsNothing)
{
    // Moves one value off its default, so that handing over defaults instead of current values
    // would show: the full normalised range becomes choice index 6.
    hostSets(ParameterIndex::springSize, 1.0f);
    processor->prepareToPlay(44100.0, 512);
    ASSERT_EQ(engine->preparations.size(), 1u);
    EXPECT_EQ(engine->preparations[0].sampleRate, 44100.0);
    EXPECT_EQ(engine->preparations[0].blockSize, 512);
    EXPECT_EQ(engine->preparations[0].numInputs, 2);
    EXPECT_EQ(engine->preparations[0].numOutputs, 2);
    std::vector<std::pair<int, float>> everyValue;
    for (int i = 0; i < ParameterIndex::numProductParameters; ++i)
        everyValue.emplace_back(i, raw(i));
    // The whole list is compared, so the order by index counts and no value may be missing or sent
    // twice.
    EXPECT_EQ(engine->preparations[0].parametersBefore, everyValue);
    EXPECT_EQ(everyValue[ParameterIndex::springSize].second, 6.0f);
    EXPECT_EQ(everyValue[ParameterIndex::decay].second, 1.0f);

    processFloatBlock(512);
    EXPECT_TRUE(engine->parameters.empty());

    hostSets(ParameterIndex::decay, 0.5f);
    processFloatBlock(512);
    ASSERT_EQ(engine->parameters.size(), 1u);
    EXPECT_EQ(engine->parameters[0], std::make_pair(int(ParameterIndex::decay), 0.5f));

    // The value was sent with the previous block and has not moved since, so the count stays at
    // one.
    processFloatBlock(512);
    EXPECT_EQ(engine->parameters.size(), 1u);
}

TEST_F(BlockTest, ChoiceParametersReachTheEngineAsChoiceIndices)
{
    processor->prepareToPlay(48000.0, 256);
    hostSets(ParameterIndex::springSize, 1.0f);
    hostSets(ParameterIndex::mode, 0.0f);
    processFloatBlock(256);
    // The engine gets indices, not normalised values, so 1.0 arrives as 6. Mode comes first
    // although it was set last, because sending goes by index.
    EXPECT_EQ(engine->parameters, (std::vector<std::pair<int, float>> { { int(ParameterIndex::mode), 0.0f },
                                                                        { int(ParameterIndex::springSize), 6.0f } }));
}

struct Repreparation
{
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    double sampleRate;
    int blockSize;
    bool monoInput;
};

class RepreparationTest : public ProcessorTest, public ::testing::WithParamInterface<Repreparation>
{
};

// A later preparation, of the same or another configuration, is handed what
// moved since the last block before the engine prepares; the engine keeps
// every value through it, so nothing is sent again afterwards.
TEST_P(RepreparationTest, LaterPreparationIsHandedWhatMovedAndNothingIsSentAgain)
{
    const auto& c = GetParam();
    processor->prepareToPlay(44100.0, 512);
    processFloatBlock(512);

    // The layout has to change before prepareToPlay, so that the new preparation already sees one
    // input channel.
    if (c.monoInput)
    {
        auto layout = processor->getBusesLayout();
        layout.inputBuses.getReference(0) = juce::AudioChannelSet::mono();
        ASSERT_TRUE(processor->setBusesLayout(layout));
    }
    hostSets(ParameterIndex::decay, 0.25f);
    processor->prepareToPlay(c.sampleRate, c.blockSize);
    // Just the moved value is expected. A full list would mean that the engine had been treated as
    // new.
    EXPECT_EQ(engine->preparations.back().parametersBefore,
              (std::vector<std::pair<int, float>> { { int(ParameterIndex::decay), 0.25f } }));

    // Keeps the block within the size just prepared, 256 samples in the case with the smaller
    // block.
    processFloatBlock(std::min(c.blockSize, 512));
    EXPECT_TRUE(engine->parameters.empty());
}

// The second rate differs from 44100 by about 9e-12, which rounds to the next double above it.
// Like the real changes of rate, size and layout, it must not cause the values to be sent afresh.
INSTANTIATE_TEST_SUITE_P(Configurations, RepreparationTest,
                         ::testing::Values(Repreparation { "Unchanged", 44100.0, 512, false },
                                           Repreparation { "WithinRoundingOfTheRate", 44100.0 + 44100.0 * 2.0e-16, 512,
                                                           false },
                                           Repreparation { "OtherBlockSize", 44100.0, 256, false },
                                           Repreparation { "OtherRate", 48000.0, 512, false },
                                           Repreparation { "MonoInput", 44100.0, 512, true }),
                         [](const auto& info) { return std::string(info.param.name); });

// Each step of 0.00004 is below the threshold of 0.0001, so comparing with the previous block's
// value would never send anything. Measured from the last sent value, the third step reaches
// 0.00012 and is sent, and so are the sixth and the ninth. The tenth is still waiting at the end,
// which is why the last sent value is nine steps up.
TEST_F(BlockTest, CreepingValueIsSentWhenItsDistanceFromTheLastSentValueReachesTheThreshold)
{
    processor->prepareToPlay(44100.0, 64);
    const float step = 0.00004f;
    float value = 0.5f;
    int blocksWithSends = 0;
    for (int block = 0; block < 10; ++block)
    {
        value += step;
        hostSets(ParameterIndex::mix, value);
        const auto before = engine->parameters.size();
        processFloatBlock(64);
        blocksWithSends += engine->parameters.size() > before ? 1 : 0;
    }
    // 10 steps of 0.00004 cross the 0.0001 threshold three times.
    EXPECT_EQ(blocksWithSends, 3);
    ASSERT_FALSE(engine->parameters.empty());
    EXPECT_NEAR(engine->parameters.back().second, 0.5f + 9 * step, 1.0e-6f);
}

TEST_F(BlockTest, LongHostBlockReachesTheEngineWholeAndEmptyBlocksAreSkipped)
{
    processor->prepareToPlay(44100.0, 100);

    juce::AudioBuffer<float> buffer(2, 250);
    // Every sample is distinct, in both channels, so a swapped or repeated stretch would show.
    // Counting starts at 1 because a negated zero equals zero and would hide a skipped sample.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 250; ++i)
            buffer.setSample(c, i, float(1 + i + 1000 * c));
    juce::MidiBuffer midi;
    processor->processBlock(buffer, midi);

    // The engine splits what is longer than its prepared size itself.
    EXPECT_EQ(engine->floatBlocks, (std::vector<int> { 250 }));
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 250; ++i)
            ASSERT_EQ(buffer.getSample(c, i), -float(1 + i + 1000 * c)) << c << " " << i;

    // The count of blocks must stay at one, so a buffer without samples does not reach the engine.
    juce::AudioBuffer<float> empty(2, 0);
    processor->processBlock(empty, midi);
    EXPECT_EQ(engine->floatBlocks.size(), 1u);
}

TEST_F(BlockTest, DoublePrecisionBlockReachesTheDoubleEngineCall)
{
    EXPECT_TRUE(processor->supportsDoublePrecisionProcessing());
    processor->prepareToPlay(96000.0, 32);
    juce::AudioBuffer<double> buffer(2, 40);
    buffer.clear();
    // The last sample lies beyond the prepared 32, so its flipped sign shows that the longer block
    // was processed to its end.
    buffer.setSample(1, 39, 0.25);
    juce::MidiBuffer midi;
    processor->processBlock(buffer, midi);
    EXPECT_EQ(engine->doubleBlocks, (std::vector<int> { 40 }));
    EXPECT_TRUE(engine->floatBlocks.empty());
    EXPECT_EQ(buffer.getSample(1, 39), -0.25);
}

struct UnusablePreparation
{
    const char* name;
    double sampleRate;
    int blockSize;
};

class UnusablePreparationTest : public ProcessorTest, public ::testing::WithParamInterface<UnusablePreparation>
{
};

// The engine still hears of the preparation with the host's own numbers, but receives neither
// audio nor values until a usable one follows. The buffer keeps its 0.5 unchanged in the meantime.
TEST_P(UnusablePreparationTest, EngineIsPreparedButNeverGivenABlockAndAudioPassesThrough)
{
    const auto& c = GetParam();
    processor->prepareToPlay(c.sampleRate, c.blockSize);
    ASSERT_EQ(engine->preparations.size(), 1u);
    EXPECT_EQ(engine->preparations[0].blockSize, c.blockSize);

    // A value changed meanwhile waits for an engine that can use it.
    hostSets(ParameterIndex::decay, 0.5f);

    juce::AudioBuffer<float> buffer(2, 64);
    buffer.clear();
    buffer.setSample(0, 10, 0.5f);
    juce::MidiBuffer midi;
    processor->processBlock(buffer, midi);

    EXPECT_TRUE(engine->floatBlocks.empty());
    EXPECT_TRUE(engine->parameters.empty());
    EXPECT_EQ(buffer.getSample(0, 10), 0.5f);

    // A usable preparation afterwards is handed the value and processes again.
    processor->prepareToPlay(44100.0, 64);
    const auto& handed = engine->preparations.back().parametersBefore;
    // Searches for the changed value instead of comparing the whole list, so the test holds
    // whether or not other values are handed over with it.
    EXPECT_NE(std::find(handed.begin(), handed.end(), std::make_pair(int(ParameterIndex::decay), 0.5f)), handed.end());
    processor->processBlock(buffer, midi);
    EXPECT_EQ(engine->floatBlocks, std::vector<int> { 64 });
}

// NaN and infinity need cases of their own: NaN fails every ordered comparison and infinity is
// greater than zero, so a check for rates of zero or less would let both through.
INSTANTIATE_TEST_SUITE_P(
    BadHostValues, UnusablePreparationTest,
    ::testing::Values(UnusablePreparation { "BlockSizeZero", 44100.0, 0 },
                      UnusablePreparation { "NegativeBlockSize", 44100.0, -16 },
                      UnusablePreparation { "RateZero", 0.0, 512 },
                      UnusablePreparation { "RateNaN", std::numeric_limits<double>::quiet_NaN(), 512 },
                      UnusablePreparation { "RateInfinite", std::numeric_limits<double>::infinity(), 512 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockTest, BlockBeforeAnyPreparationPassesThroughUntilTheHostDefaultsArePrepared)
{
    juce::AudioBuffer<float> buffer(2, 1024);
    buffer.clear();
    buffer.setSample(1, 5, 0.75f);
    juce::MidiBuffer midi;
    processor->processBlock(buffer, midi);
    EXPECT_TRUE(engine->floatBlocks.empty());
    EXPECT_EQ(buffer.getSample(1, 5), 0.75f);

    // The same buffer is used again after preparing, so the sign of the one marked sample tells
    // the two situations apart.
    processor->prepareToPlay(44100.0, 1024);
    processor->processBlock(buffer, midi);
    EXPECT_EQ(engine->floatBlocks, std::vector<int> { 1024 });
    EXPECT_EQ(buffer.getSample(1, 5), -0.75f);
}

TEST_F(BlockTest, BufferWithFewerChannelsThanPreparedPassesThrough)
{
    processor->prepareToPlay(44100.0, 64);
    // One channel is passed where the preparation was for two; an engine reading the second would
    // go past the buffer's channels.
    processFloatBlock(64, 1);
    EXPECT_TRUE(engine->floatBlocks.empty());
}

TEST_F(BlockTest, BypassLeavesStereoUntouchedAndSilencesTheSecondOutputOfAMonoInput)
{
    processor->prepareToPlay(44100.0, 64);
    juce::AudioBuffer<float> buffer(2, 64);
    buffer.clear();
    buffer.setSample(0, 3, 0.5f);
    buffer.setSample(1, 3, 0.25f);
    juce::MidiBuffer midi;
    // Leaves a value waiting, so that the last check can show that bypassed blocks do not send it.
    hostSets(ParameterIndex::decay, 0.2f);

    processor->processBlockBypassed(buffer, midi);
    EXPECT_EQ(buffer.getSample(0, 3), 0.5f);
    EXPECT_EQ(buffer.getSample(1, 3), 0.25f);

    // No preparation follows the change of layout, so bypass has to go by the current layout. With
    // one input the second channel holds no input signal, and its leftover 0.25 must become
    // silence.
    auto layout = processor->getBusesLayout();
    layout.inputBuses.getReference(0) = juce::AudioChannelSet::mono();
    ASSERT_TRUE(processor->setBusesLayout(layout));
    processor->processBlockBypassed(buffer, midi);
    EXPECT_EQ(buffer.getSample(0, 3), 0.5f);
    EXPECT_EQ(buffer.getSample(1, 3), 0.0f);

    juce::AudioBuffer<double> doubleBuffer(2, 64);
    doubleBuffer.clear();
    doubleBuffer.setSample(0, 1, 0.5);
    processor->processBlockBypassed(doubleBuffer, midi);
    EXPECT_EQ(doubleBuffer.getSample(0, 1), 0.5);

    EXPECT_TRUE(engine->floatBlocks.empty());
    EXPECT_TRUE(engine->doubleBlocks.empty());
    // The engine's own bypass call is not used either; the processor handles bypass alone.
    EXPECT_EQ(engine->bypassedBlocks, 0);
    EXPECT_TRUE(engine->parameters.empty());
}

// A request is swallowed once after construction and once after the first preparation, and the
// current program stays as it was. The request after that is obeyed: 1 is ignored at first, then
// taken, and 2 is ignored after preparing.
TEST_F(BlockTest, ProgramRequestBeforeTheFirstProcessedBlockIsDroppedOnce)
{
    // After construction.
    processor->setCurrentProgram(1);
    EXPECT_EQ(processor->getCurrentProgram(), 0);
    processor->setCurrentProgram(1);
    EXPECT_EQ(processor->getCurrentProgram(), 1);

    // After the first preparation, before any block.
    processor->prepareToPlay(44100.0, 64);
    processor->setCurrentProgram(2);
    EXPECT_EQ(processor->getCurrentProgram(), 1);

    // A later preparation does not re-arm it; a bypassed block does not clear it.
    processor->prepareToPlay(44100.0, 64);
    // The samples are left unset because just the bypass call matters here.
    juce::AudioBuffer<float> buffer(2, 64);
    juce::MidiBuffer midi;
    // Going from one usable preparation to another, even at a new rate, drops nothing, so program
    // 3 is taken at once.
    processor->prepareToPlay(48000.0, 64);
    processor->setCurrentProgram(3);
    EXPECT_EQ(processor->getCurrentProgram(), 3);

    // An unusable preparation in between makes the following one count like a first one: program 4
    // is dropped and 3 stays. The bypassed block before the request does not prevent that.
    processor->prepareToPlay(0.0, 64);
    processor->prepareToPlay(44100.0, 64);
    processor->processBlockBypassed(buffer, midi);
    processor->setCurrentProgram(4);
    EXPECT_EQ(processor->getCurrentProgram(), 3);
    processFloatBlock(64);
    processor->setCurrentProgram(5);
    EXPECT_EQ(processor->getCurrentProgram(), 5);
}
} // namespace
} // namespace QVA::test
