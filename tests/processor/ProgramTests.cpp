/*
 * Checks what selecting a program does to the parameters, what the host hears of it and what the
 * engine receives. Each preset holds 15 values, for indices 0 to 14, so link and dry mute lie
 * outside it. The tests bring the parameters to a known state, select a program and compare the
 * result with the preset or with recorded events. Those that inspect events empty the recorder
 * first, because it also hears the changes made while setting up.
 */
#include "ProcessorTestSupport.h"

#include <map>

namespace QVA::test
{
namespace
{
class ProgramTest : public ProcessorTest
{
protected:
    // Programs apply once the first block has cleared the start-up guard.
    void SetUp() override
    {
        processor->prepareToPlay(44100.0, 64);
        processFloatBlock(64);
    }
};

TEST_F(ProgramTest, EightNamedProgramsWithClampedNameLookUp)
{
    const juce::StringArray names { "Default",      "Dense Bass",    "Stoner Guitar",  "Surf And Turf",
                                    "Interstellar", "Practice Room", "Front Of House", "Isolated Space" };
    ASSERT_EQ(processor->getNumPrograms(), 8);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(processor->getProgramName(i), names[i]);
        EXPECT_EQ(processor->presets[i].index, i);
        EXPECT_EQ(processor->presets[i].numValues, 15);
    }
    // Out-of-range indices are clamped to 0..7: 9 gives the name of program 7, and -3 that of
    // program 0. Selection below clamps the same way.
    EXPECT_EQ(processor->getProgramName(9), "Isolated Space");
    EXPECT_EQ(processor->getProgramName(-3), "Default");

    processor->setCurrentProgram(42);
    EXPECT_EQ(processor->getCurrentProgram(), 7);
    processor->setCurrentProgram(-1);
    EXPECT_EQ(processor->getCurrentProgram(), 0);
}

// Expected raw values of the choice parameters, which are zero-based choice indices: spring 2 is
// "Spring C" and spring 5 is "Spring F".
struct ProgramChoices
{
    int mode;
    int spring;
    int springSize;
};

TEST_F(ProgramTest, EveryProgramSetsItsStoredValuesExactlyWhileTheLinksAreEnabled)
{
    // One row per program, in program order. Row 1 reads mode 1, spring 5, size 6, which the next
    // test sees as "Stereo", "Spring F" and "2".
    const ProgramChoices choices[] = { { 1, 0, 3 }, { 1, 5, 6 }, { 2, 0, 6 }, { 1, 2, 5 },
                                       { 2, 5, 6 }, { 1, 1, 1 }, { 2, 3, 4 }, { 2, 4, 6 } };
    using P = ParameterIndex;
    // These eleven, with power and the three choices checked separately, make up the 15 values of
    // a preset.
    const int floatIndices[] = { P::inputA, P::inputB, P::outputA, P::outputB, P::bassCut, P::preDelay,
                                 P::decay,  P::low,    P::mid,     P::high,    P::mix };

    for (int program = 0; program < 8; ++program)
    {
        SCOPED_TRACE(processor->getProgramName(program));
        // Pull the linked pairs apart first, so that a moving partner would show.
        processor->inputLink->enabled = false;
        processor->outputLink->enabled = false;
        hostSets(ParameterIndex::inputA, 0.1f);
        hostSets(ParameterIndex::outputB, 0.9f);
        // The links must be on again before the program is selected; otherwise the test could not
        // show that they leave the stored values alone.
        processor->inputLink->enabled = true;
        processor->outputLink->enabled = true;

        processor->setCurrentProgram(program);
        EXPECT_EQ(processor->getCurrentProgram(), program);

        const auto& preset = processor->presets[program];
        EXPECT_EQ(raw(ParameterIndex::power), 1.0f);
        for (int index : floatIndices)
            EXPECT_EQ(raw(index), preset.values[index]) << parameterName(index);
        EXPECT_EQ(raw(ParameterIndex::mode), choices[program].mode);
        EXPECT_EQ(raw(ParameterIndex::spring), choices[program].spring);
        EXPECT_EQ(raw(ParameterIndex::springSize), choices[program].springSize);
    }
}

TEST_F(ProgramTest, DenseBassSelectsTheLastSpringAndTellsTheHostOnlyNormalisedValues)
{
    hostSets(ParameterIndex::link, 0.0f);
    hostSets(ParameterIndex::dryMute, 1.0f);
    // hostSets() also records gestures, which would fail the check below that only value events
    // arrive.
    host.events.clear();
    engine->parameters.clear();

    processor->setCurrentProgram(1);
    EXPECT_EQ(parameter(ParameterIndex::spring).getCurrentValueAsText(), "Spring F");
    EXPECT_EQ(parameter(ParameterIndex::springSize).getCurrentValueAsText(), "2");
    EXPECT_EQ(parameter(ParameterIndex::mode).getCurrentValueAsText(), "Stereo");
    EXPECT_EQ(raw(ParameterIndex::decay), 0.0f);
    EXPECT_EQ(raw(ParameterIndex::link), 0.0f);
    EXPECT_EQ(raw(ParameterIndex::dryMute), 1.0f);

    const auto springValues = host.valuesOf(ParameterIndex::spring);
    ASSERT_EQ(springValues.size(), 1u);
    // The host gets the normalised value: index 5, the last of six springs, is 5 / 5 = 1.0. The
    // engine gets the plain index, 5.0, as checked further down.
    EXPECT_EQ(springValues[0].value, 1.0f);
    for (const auto& event : host.events)
    {
        EXPECT_GE(event.value, 0.0f);
        EXPECT_LE(event.value, 1.0f);
        EXPECT_LT(event.index, 15);
        EXPECT_EQ(event.kind, HostRecorder::Kind::value);
    }

    processFloatBlock(64);
    // Should an index have been sent twice, the map keeps the first value.
    std::map<int, float> sent(engine->parameters.begin(), engine->parameters.end());
    EXPECT_EQ(sent[ParameterIndex::spring], 5.0f);
    EXPECT_EQ(sent[ParameterIndex::springSize], 6.0f);
    // Mode must not have been sent at all. count() asks without adding an entry, as [] would.
    EXPECT_EQ(sent.count(ParameterIndex::mode), 0u);
    EXPECT_EQ(sent[ParameterIndex::decay], 0.0f);
}

TEST_F(ProgramTest, SelectingTheCurrentProgramAgainTellsTheHostAllFifteenValuesAgain)
{
    processor->setCurrentProgram(3);
    EXPECT_EQ(parameter(ParameterIndex::spring).getCurrentValueAsText(), "Spring C");
    EXPECT_EQ(parameter(ParameterIndex::springSize).getCurrentValueAsText(), "5/3");

    host.events.clear();
    processor->setCurrentProgram(3);
    // Unchanged values are reported too, once each; any gesture event would push the count above
    // 15.
    EXPECT_EQ(host.events.size(), 15u);
}

TEST_F(ProgramTest, AfterAProgramTheLinksKeepTheProgramsDistance)
{
    processor->inputLink->enabled = false;
    // With the link off only Input B moves, so the pair is not left at the program's distance
    // beforehand.
    hostSets(ParameterIndex::inputB, 0.8f);
    processor->inputLink->enabled = true;

    processor->setCurrentProgram(0);
    EXPECT_EQ(normalised(ParameterIndex::inputA), 0.5f);
    EXPECT_EQ(normalised(ParameterIndex::inputB), 0.5f);

    // The program left both inputs at 0.5, a distance of 0, so moving A to 0.6 must bring B to
    // 0.6. A link still holding the earlier distance would put B elsewhere.
    hostSets(ParameterIndex::inputA, 0.6f);
    EXPECT_NEAR(normalised(ParameterIndex::inputB), 0.6f, 1.0e-6f);
}
} // namespace
} // namespace QVA::test
