/*
 * Compares the parameters the processor creates with a hand-written table of their expected
 * properties, then checks the choice lists behind the choice parameters. The table is looked up by
 * index, and that index must agree with the processor's own ids, the position in the host's list
 * and the values last sent. A change to a parameter's name, default, range, choices or position
 * therefore has to be made in the table as well.
 */
#include "ProcessorTestSupport.h"

#include "processor/ChoiceLists.h"

namespace QVA::test
{
namespace
{
using ParameterTableTest = ProcessorTest;

struct ParameterRow
{
    int index;
    bool isChoice;
    // For a choice this is the index of the default choice, for the others the same number as the
    // normalised default.
    float defaultRaw;
    // A choice's index divided by its last index: "1" is number 3 of 0 to 6 in the spring sizes,
    // hence 0.5, and "Stereo" is number 1 of 0 to 2, also 0.5.
    float defaultNormalised;
    const char* defaultText;
    // Set for the four gains alone, because moving one of them can move its partner, which is what
    // a host understands by a meta parameter.
    bool meta;
    // Left empty for the continuous parameters, where it is not compared.
    juce::StringArray choices;
};

const std::vector<ParameterRow>& parameterTable()
{
    static const std::vector<ParameterRow> rows {
        { ParameterIndex::power, true, 1, 1, "On", false, { "Off", "On" } },
        { ParameterIndex::inputA, false, 0.5f, 0.5f, "50.00", true, {} },
        { ParameterIndex::inputB, false, 0.5f, 0.5f, "50.00", true, {} },
        { ParameterIndex::outputA, false, 0.5f, 0.5f, "50.00", true, {} },
        { ParameterIndex::outputB, false, 0.5f, 0.5f, "50.00", true, {} },
        { ParameterIndex::mode, true, 1, 0.5f, "Stereo", false, { "Mono", "Stereo", "Mono2Stereo" } },
        { ParameterIndex::spring,
          true,
          0,
          0,
          "Spring A",
          false,
          { "Spring A", "Spring B", "Spring C", "Spring D", "Spring E", "Spring F" } },
        { ParameterIndex::bassCut, false, 0.1f, 0.1f, "15.8 Hz", false, {} },
        { ParameterIndex::preDelay, false, 0, 0, "0.000 ms", false, {} },
        { ParameterIndex::springSize, true, 3, 0.5f, "1", false, { "1/2", "2/3", "5/6", "1", "4/3", "5/3", "2" } },
        { ParameterIndex::decay, false, 1, 1, "100.0", false, {} },
        { ParameterIndex::low, false, 0.5f, 0.5f, "0.000 dB", false, {} },
        { ParameterIndex::mid, false, 0.5f, 0.5f, "0.000 dB", false, {} },
        { ParameterIndex::high, false, 0.5f, 0.5f, "0.000 dB", false, {} },
        { ParameterIndex::mix, false, 0.5f, 0.5f, "50.00 %", false, {} },
        { ParameterIndex::link, true, 1, 1, "On", false, { "Off", "On" } },
        { ParameterIndex::dryMute, true, 0, 0, "Off", false, { "Off", "On" } },
    };
    return rows;
}

TEST_F(ParameterTableTest, EveryParameterIsCreatedAsTheTableSaysInIndexOrder)
{
    ASSERT_EQ(processor->numParameters, 17);
    const auto& hostList = processor->getParameters();
    ASSERT_EQ(hostList.size(), 17);

    for (const auto& row : parameterTable())
    {
        SCOPED_TRACE(parameterName(row.index));
        // The host's list holds plain AudioProcessorParameter pointers, while paramID needs the
        // derived type. A null result stops the test before it is used.
        auto* hostParameter = dynamic_cast<juce::RangedAudioParameter*>(hostList[row.index]);
        ASSERT_NE(hostParameter, nullptr);
        EXPECT_EQ(processor->parameterIds[row.index], parameterName(row.index));
        EXPECT_EQ(hostParameter->paramID, parameterName(row.index));
        EXPECT_EQ(hostParameter->getName(100), parameterName(row.index));
        EXPECT_EQ(hostParameter->getVersionHint(), 1);
        EXPECT_EQ(hostParameter->getParameterIndex(), row.index);
        EXPECT_EQ(hostParameter->getLabel(), "");
        EXPECT_EQ(hostParameter->isMetaParameter(), row.meta);
        EXPECT_TRUE(hostParameter->isAutomatable());
        EXPECT_FALSE(hostParameter->isOrientationInverted());
        EXPECT_EQ(hostParameter->getCategory(), juce::AudioProcessorParameter::genericParameter);

        // Nothing has been sent yet at this point; the record of sent values starts out at the
        // defaults.
        EXPECT_EQ(processor->lastSentValues[row.index], row.defaultRaw);
        EXPECT_EQ(raw(row.index), row.defaultRaw);
        EXPECT_FLOAT_EQ(hostParameter->getValue(), row.defaultNormalised);
        EXPECT_FLOAT_EQ(hostParameter->getDefaultValue(), row.defaultNormalised);
        EXPECT_EQ(hostParameter->getCurrentValueAsText(), row.defaultText);

        if (row.isChoice)
        {
            auto* choice = dynamic_cast<juce::AudioParameterChoice*>(hostParameter);
            ASSERT_NE(choice, nullptr);
            EXPECT_EQ(choice->choices, row.choices);
        }
        else
        {
            auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*>(hostParameter);
            ASSERT_NE(floatParameter, nullptr);
            // A range of 0 to 1 without steps or skew makes the raw value equal the normalised
            // one, so units such as dB or Hz exist only in the displayed text.
            EXPECT_EQ(floatParameter->range.start, 0.0f);
            EXPECT_EQ(floatParameter->range.end, 1.0f);
            EXPECT_EQ(floatParameter->range.interval, 0.0f);
            EXPECT_EQ(floatParameter->range.skew, 1.0f);
        }
    }
}

TEST_F(ParameterTableTest, ChoiceTextsSelectTheirChoice)
{
    auto& springParameter = parameter(ParameterIndex::spring);
    // "Spring D" is number 3 of 0 to 5, so its normalised value is 3/5.
    EXPECT_FLOAT_EQ(springParameter.getValueForText("Spring D"), 0.6f);
    // Goes the whole way round: the text gives 5/6, setting that gives the raw index 5, and the
    // parameter shows the same text again.
    hostSets(ParameterIndex::springSize, parameter(ParameterIndex::springSize).getValueForText("5/3"));
    EXPECT_EQ(raw(ParameterIndex::springSize), 5.0f);
    EXPECT_EQ(parameter(ParameterIndex::springSize).getCurrentValueAsText(), "5/3");
}

TEST_F(ParameterTableTest, ChoiceListsAreBuiltOnceAndSharedByInstances)
{
    // Compares addresses rather than contents, so a list built anew on each call would fail here
    // even with equal entries.
    EXPECT_EQ(&offOnChoices(), &offOnChoices());
    EXPECT_EQ(&springSizeChoices(), &springSizeChoices());

    auto second = std::make_unique<TangloProcessor>();
    assembleProcessor(*second, std::make_unique<RecordingDsp>(second.get()));
    for (int i = 0; i < ParameterIndex::numProductParameters; ++i)
    {
        auto* mine = dynamic_cast<juce::AudioParameterChoice*>(processor->getParameters()[i]);
        auto* theirs = dynamic_cast<juce::AudioParameterChoice*>(second->getParameters()[i]);
        // Either both are choices or neither is, which makes it enough to test one pointer before
        // both are used.
        ASSERT_EQ(mine == nullptr, theirs == nullptr);
        if (mine != nullptr)
        {
            EXPECT_EQ(mine->choices, theirs->choices);
        }
    }
}

} // namespace
} // namespace QVA::test
