#include "ProcessorTestSupport.h"

namespace QVA::test
{
namespace
{
// The fuzz target's kept cases (tests/fuzz/state-chunk), replayed without
// the fuzzer: the seeds (the product's own chunks and hostile ones) and the
// corpus the fuzzer grew from them leave values the processor can hold and a
// state that saves and restores exactly; the inputs that once crashed or hung
// the reader, or broke the round trip, are refused unchanged.
class StateChunkCases : public ProcessorTest
{
protected:
    static juce::Array<juce::File> casesIn(const char* folder)
    {
        auto files =
            juce::File(TANGLO_STATE_CHUNK_CASES).getChildFile(folder).findChildFiles(juce::File::findFiles, false);
        files.sort();
        return files;
    }

    static juce::MemoryBlock read(const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData(data);
        return data;
    }
};

TEST_F(StateChunkCases, SeedsAndCorpusLeaveAStateThatComesBackAsSaved)
{
    auto seeds = casesIn("seeds");
    ASSERT_GT(seeds.size(), 20);
    seeds.addArray(casesIn("corpus"));
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE(seed.getFileName());
        loadState(read(seed));
        expectHoldableValues();
        const auto values = allRawValues();
        loadState(saveState());
        EXPECT_EQ(allRawValues(), values);
    }
}

TEST_F(StateChunkCases, InputsThatOnceCrashedOrHungAreRefusedUnchanged)
{
    const auto regressions = casesIn("regressions");
    ASSERT_GT(regressions.size(), 10);
    hostSets(ParameterIndex::mix, 0.9f);
    const auto before = allRawValues();
    for (const auto& regression : regressions)
    {
        SCOPED_TRACE(regression.getFileName());
        loadState(read(regression));
        EXPECT_EQ(allRawValues(), before);
    }
}

TEST_F(StateChunkCases, ProductChunksLoadAsTheyWereSaved)
{
    const auto linkOff = read(juce::File(TANGLO_STATE_CHUNK_CASES).getChildFile("seeds/product-link-off.chunk"));
    loadState(linkOff);
    EXPECT_EQ(raw(ParameterIndex::link), 0.0f);
    EXPECT_EQ(raw(ParameterIndex::dryMute), 1.0f);
    EXPECT_EQ(raw(ParameterIndex::power), 0.0f);
    EXPECT_NEAR(raw(ParameterIndex::inputA), 0.123f, 1.0e-6f);
    EXPECT_FALSE(processor->inputLink->enabled.load());
}
} // namespace
} // namespace QVA::test
