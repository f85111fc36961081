#include "ProcessorTestSupport.h"
#include "StateChunkSupport.h"

#include <cmath>

namespace QVA::test
{
namespace
{
// Every choice parameter at each point halfway between two of its choices,
// and just below and above it: the half takes the higher choice, and what the
// host reads back, the text it shows, the raw value, what the engine is sent
// and what a saved state stores all name the same choice.
class ChoiceValueTest : public ProcessorTest
{
protected:
    double storedValue(int index)
    {
        const auto chunk = saveState();
        const auto xml = juce::AudioProcessor::getXmlFromBinary(chunk.getData(), static_cast<int>(chunk.getSize()));
        if (xml == nullptr)
            return -1.0;
        for (const auto* child : xml->getChildIterator())
            if (child->getStringAttribute("id") == parameterName(index))
                return child->getDoubleAttribute("value", -1.0);
        return -1.0;
    }
};

constexpr int choiceParameters[] = { ParameterIndex::power,      ParameterIndex::mode, ParameterIndex::spring,
                                     ParameterIndex::springSize, ParameterIndex::link, ParameterIndex::dryMute };

TEST_F(ChoiceValueTest, HalfwayValuesTakeTheHigherChoiceEverywhere)
{
    processor->prepareToPlay(44100.0, 32);
    for (const int index : choiceParameters)
    {
        auto& choice = dynamic_cast<juce::AudioParameterChoice&>(parameter(index));
        const int last = choice.choices.size() - 1;
        for (int lower = 0; lower < last; ++lower)
        {
            const float half = (static_cast<float>(lower) + 0.5f) / static_cast<float>(last);
            const std::pair<float, int> cases[] = { { half - 1.0e-5f, lower },
                                                    { half, lower + 1 },
                                                    { half + 1.0e-5f, lower + 1 } };
            for (const auto& [value, expected] : cases)
            {
                SCOPED_TRACE(parameterName(index) + " at " + juce::String(value, 7));
                const auto expectedText = choice.choices[expected];
                EXPECT_EQ(static_cast<juce::AudioProcessorParameter&>(choice).getText(value, 64), expectedText);

                hostWrites(index, value);
                processFloatBlock(32);
                EXPECT_EQ(raw(index), static_cast<float>(expected));
                EXPECT_EQ(choice.getIndex(), expected);
                EXPECT_FLOAT_EQ(normalised(index), static_cast<float>(expected) / static_cast<float>(last));
                EXPECT_EQ(choice.getCurrentValueAsText(), expectedText);
                EXPECT_EQ(processor->lastSentValues[index], static_cast<float>(expected)) << "sent to the engine";
                EXPECT_EQ(storedValue(index), static_cast<double>(expected));
            }
        }
    }
}

TEST_F(ChoiceValueTest, StoredHalfwayIndicesTakeTheHigherChoice)
{
    for (const int index : choiceParameters)
    {
        const int last = dynamic_cast<juce::AudioParameterChoice&>(parameter(index)).choices.size() - 1;
        for (int lower = 0; lower < last; ++lower)
        {
            SCOPED_TRACE(parameterName(index) + " at " + juce::String(lower) + ".5");
            // Start from a choice neither of the two, where there is one, so
            // that the load visibly sets the parameter.
            hostWrites(index, lower == last - 1 ? 0.0f : 1.0f);
            loadState(makeChunk("<OK><PARAM id=\"" + parameterName(index) + "\" value=\"" + juce::String(lower)
                                + ".5\"/></OK>"));
            EXPECT_EQ(raw(index), static_cast<float>(lower + 1));
            EXPECT_EQ(storedValue(index), static_cast<double>(lower + 1));
        }
    }
}

// Stored indices beyond the choices are clamped to the ends, as before.
TEST_F(ChoiceValueTest, StoredIndicesOutOfRangeAreClampedToTheEnds)
{
    loadState(makeChunk("<OK><PARAM id=\"Spring\" value=\"7.5\"/><PARAM id=\"Mode\" value=\"-0.5\"/>"
                        "<PARAM id=\"Spring Size\" value=\"6.4\"/></OK>"));
    EXPECT_EQ(raw(ParameterIndex::spring), 5.0f);
    EXPECT_EQ(raw(ParameterIndex::mode), 0.0f);
    EXPECT_EQ(raw(ParameterIndex::springSize), 6.0f);
}
} // namespace
} // namespace QVA::test
