/*
 * Feeds the processor cut, corrupted and oversized chunks and checks what is left in the
 * parameters afterwards. The fixture saves one state and then moves the processor to another, so a
 * refused load leaves startValues while a full load gives chunkValues. Where the outcome of a
 * chunk is known the tests compare with one of these two, and elsewhere they only ask for values
 * the parameters can hold. Several loads run on one processor in each test, so a state that was
 * accepted stays in place for the loads after it.
 */
#include "ProcessorTestSupport.h"
#include "StateChunkSupport.h"

namespace QVA::test
{
namespace
{
// Mutated chunks: the processor must survive every one, keep every parameter
// at a value it can hold, and leave everything as it was when it rejects one.
class StateFuzzTest : public ProcessorTest
{
protected:
    void SetUp() override
    {
        // The chunk to mutate differs from the state it is loaded into.
        hostSets(ParameterIndex::mix, 0.9f);
        hostSets(ParameterIndex::spring, 0.4f);
        hostSets(ParameterIndex::preDelay, 0.33f);
        validChunk = saveState();
        chunkValues = allRawValues();
        for (int i = 0; i < ParameterIndex::numProductParameters; ++i)
            hostSets(i, 0.25f);
        startValues = allRawValues();
    }

    // The comparison is with the values from SetUp, so it holds only while no earlier chunk of the
    // test was accepted. That is why loads that succeed come after the rejected ones.
    void expectRejected(const juce::MemoryBlock& chunk)
    {
        loadState(chunk);
        ASSERT_EQ(allRawValues(), startValues);
    }

    juce::MemoryBlock validChunk;
    std::vector<float> chunkValues;
    std::vector<float> startValues;
};

TEST_F(StateFuzzTest, EveryTruncationIsRejectedUntilOnlyTheZeroByteIsMissing)
{
    // For a chunk of 100 bytes this tries lengths 0 to 98, and the load after the loop tries 99,
    // where the text is whole and only the zero byte is gone. Adding 1 on the left avoids
    // subtracting from an unsigned size.
    for (size_t length = 0; length + 1 < validChunk.getSize(); ++length)
    {
        SCOPED_TRACE(length);
        expectRejected(juce::MemoryBlock(validChunk.getData(), length));
    }
    loadState(juce::MemoryBlock(validChunk.getData(), validChunk.getSize() - 1));
    EXPECT_EQ(allRawValues(), chunkValues);
}

TEST_F(StateFuzzTest, BadHeadersAreRejected)
{
    const auto text = chunkText(validChunk);
    for (const std::int64_t length : { 0LL, -2LL, -100LL, -2147483647LL - 1 })
        expectRejected(makeChunk(text, length));
    // The right magic is 0x21324356. The second value here has its bytes in reverse order, and the
    // third differs from it in the lowest bit only.
    for (const juce::uint32 magic : { 0u, 0x56433221u, 0x21324357u, 0xffffffffu })
        expectRejected(makeChunk(text, -1, magic));

    // Lengths of 1 and 20 cut the text short, while the largest one is limited to the bytes
    // present. Only the last case has to load in full, which is checked after the loop.
    for (const std::int64_t length : { 1LL, 20LL, 2147483647LL })
    {
        loadState(makeChunk(text, length));
        expectHoldableValues();
    }
    loadState(makeChunk(text, 2147483647LL));
    EXPECT_EQ(allRawValues(), chunkValues);
}

TEST_F(StateFuzzTest, DeepOrWideDocumentsAreRejectedWithoutExhaustingTheStack)
{
    // A reader that calls itself for each nested element would need 100000 levels of stack here.
    // Both the unclosed and the properly closed form have to be refused.
    const auto deep = juce::String::repeatedString("<OK>", 100000);
    expectRejected(makeChunk(deep));
    expectRejected(makeChunk(deep + juce::String::repeatedString("</OK>", 100000)));

    // This document is well formed, so its size is the only reason to refuse it. The one below
    // with 501 children must still load.
    const auto wide = juce::String::repeatedString("<PARAM id=\"Mix\" value=\"0.5\"/>", 5000);
    expectRejected(makeChunk("<OK>" + wide + "</OK>"));

    juce::String manyUnknown = "<OK><PARAM id=\"Mix\" value=\"0.75\"/>";
    for (int i = 0; i < 500; ++i)
        manyUnknown << "<PARAM id=\"x" << i << "\" value=\"1\"/>";
    loadState(makeChunk(manyUnknown + "</OK>"));
    EXPECT_FLOAT_EQ(raw(ParameterIndex::mix), 0.75f);
}

TEST_F(StateFuzzTest, HostileTextsLeaveHoldableValues)
{
    // No entry says whether it should be accepted, only that the values stay holdable. None may
    // contain a zero byte, because strlen gives the length that is written.
    const char* const texts[] = {
        "<OK><PARAM id=\"Mix\" value=\"\xff\xfe\"/></OK>",
        "<OK><PARAM id=\"\xc0\xaf\" value=\"1\"/></OK>",
        "<OK><PARAM id=\"Mix\" value=\"0.5\"/></OK>\xf0",
        "<OK><PARAM id=\"Mix\" value=\"0.5\"/></OK>\xe2\x82",
        "<OK><PARAM id=\"Mix\" value=\"&#xD800;\"/></OK>",
        "<OK><PARAM id=\"Mix\" value=\"&bogus;\"/></OK>",
        "<OK><PARAM id=\"Mix\" value=\"NaN\"/><PARAM id=\"Spring\" value=\"-nan\"/></OK>",
        "<OK><PARAM id=\"Mix\" value=\"1e38\"/><PARAM id=\"Mode\" value=\"-1e38\"/></OK>",
        "<OK><PARAM id=\"Spring Size\" value=\"2.5\"/><PARAM id=\"Power\" value=\"0.5\"/></OK>",
        "<OK><PARAM id=\"Mix\" value=\"0x10\"/><PARAM id=\"Decay\" value=\"--1\"/></OK>",
        "<OK><PARAM/><PARAM id=\"\"/><PARAM value=\"1\"/><OK id=\"Mix\" value=\"0.1\"/></OK>",
        "<OK><PARAM id=\"Mix\" value=\"0.1\"><PARAM id=\"Mix\" value=\"0.2\"/></PARAM></OK>",
        "<OK><!-- <PARAM id=\"Mix\" value=\"0.3\"/> --><![CDATA[<<<<]]></OK>",
        "<!DOCTYPE OK [<!ENTITY a \"b\">]><OK/>",
        "<?xml version=\"1.0\"?><OK",
        "<OK id=\"<\"></OK>",
        "<",
        "<OK>",
        "</OK>",
        "\x01\x02\x03",
    };
    for (const auto* text : texts)
    {
        SCOPED_TRACE(juce::String::fromUTF8(text).quoted());
        // The chunk is written by hand so that invalid UTF-8 reaches the processor byte for byte.
        // writeInt puts the low byte first, which turns 0x21324356 into "VC2!".
        juce::MemoryOutputStream out;
        out.writeInt(0x21324356);
        out.writeInt(static_cast<int>(std::strlen(text)));
        out.write(text, std::strlen(text));
        // Without the zero byte the text runs to the very end of the block.
        const auto withoutZero = out.getMemoryBlock();
        loadState(withoutZero);
        expectHoldableValues();
        out.writeByte(0);
        loadState(out.getMemoryBlock());
        expectHoldableValues();
    }
}

TEST_F(StateFuzzTest, RandomlyMutatedChunksLeaveAWorkingProcessor)
{
    // The fixed seed makes every run produce the same mutations, so the iteration number in a
    // failure message is enough to find its chunk again.
    juce::Random random(20261226);
    processor->prepareToPlay(44100.0, 32);
    for (int iteration = 0; iteration < 3000; ++iteration)
    {
        // Each iteration starts from an intact copy. The edits do not add up, but the processor
        // keeps whatever the earlier chunks left in it.
        juce::MemoryBlock chunk(validChunk);
        auto* bytes = static_cast<juce::uint8*>(chunk.getData());
        const int size = static_cast<int>(chunk.getSize());
        const int edits = 1 + random.nextInt(4);
        for (int e = 0; e < edits; ++e)
        {
            const int at = random.nextInt(size);
            switch (random.nextInt(4))
            {
            case 0: bytes[at] = static_cast<juce::uint8>(random.nextInt(256)); break;
            case 1: bytes[at] ^= static_cast<juce::uint8>(1 << random.nextInt(8)); break;
            // The literal has 13 characters, so index 13 picks its closing zero and plants a zero
            // byte in the text.
            case 2: bytes[at] = static_cast<juce::uint8>("<>/\"=&;0.-e\xc3\xff"[random.nextInt(14)]); break;
            default: chunk.setSize(static_cast<size_t>(std::max(at, 1))); break;
            }
            // After a cut, size and bytes no longer describe the chunk: a further edit could write
            // past its end or through an old pointer.
            if (static_cast<int>(chunk.getSize()) < size)
                break;
        }

        SCOPED_TRACE(iteration);
        loadState(chunk);
        expectHoldableValues();
        // Every hundredth time the processor must still run a block, and a save followed by a load
        // must give exactly the same values.
        if (iteration % 100 == 0)
        {
            processFloatBlock(32);
            const auto saved = saveState();
            const auto values = allRawValues();
            loadState(saved);
            ASSERT_EQ(allRawValues(), values);
        }
    }
}
} // namespace
} // namespace QVA::test
