/*
 * Checks what the processor writes when it saves its state and what it takes back when it loads
 * one. The tests save a chunk or build one from XML text, hand it to the processor, and then look
 * at the raw parameter values, at the next saved chunk or at what the engine received. Before most
 * loads the parameters are moved to other values, so that a value that was kept can be told from
 * one that was loaded. The small helpers here write the XML and read the child ids back out of a
 * chunk.
 */
#include "ProcessorTestSupport.h"
#include "StateChunkSupport.h"

namespace QVA::test
{
namespace
{
using StateTest = ProcessorTest;

// The children of a freshly saved state come in this alphabetical order. Comparing string arrays
// takes order into account, so a moved, missing or added id fails as surely as a renamed one.
const juce::StringArray idOrder { "Bass Cut", "Decay", "Dry Mute",  "High",   "Input A",    "Input B",
                                  "Link",     "Low",   "Mid",       "Mix",    "Mode",       "Output A",
                                  "Output B", "Power", "Pre Delay", "Spring", "Spring Size" };

// Lists the ids in document order. Text that does not parse gives an empty list, and a child
// without an id adds an empty string, so both show up as a failed comparison instead of a crash.
juce::StringArray childIds(const juce::MemoryBlock& chunk)
{
    juce::StringArray ids;
    if (auto xml = juce::parseXML(chunkText(chunk)))
        for (auto* child : xml->getChildIterator())
            ids.add(child->getStringAttribute("id"));
    return ids;
}

// Nothing is escaped here, so ids and values must come without quotes, ampersands or angle
// brackets.
juce::String paramElement(const juce::String& id, const juce::String& value)
{
    return "<PARAM id=\"" + id + "\" value=\"" + value + "\"/>";
}

// Gives the same one-line form that the processor saves, with a single space between the
// declaration and the root. A different root name makes an otherwise valid document for the tests
// of the root tag.
juce::String stateText(const juce::String& children, const juce::String& root = "OK")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + root + ">" + children + "</" + root + ">";
}

TEST_F(StateTest, FreshChunkIsMagicLengthSingleLineXmlAndAZeroByte)
{
    const auto chunk = saveState();
    const auto* bytes = static_cast<const unsigned char*>(chunk.getData());
    // Four bytes of magic, four of length and one closing zero make 9, so a chunk with any text is
    // longer. Stopping here also keeps the reads and the subtractions below within the data.
    ASSERT_GT(chunk.getSize(), 9u);
    EXPECT_EQ(juce::String::fromUTF8(reinterpret_cast<const char*>(bytes), 4), "VC2!");
    // The length field counts the text alone, without the 8 header bytes and the zero byte at the
    // end.
    EXPECT_EQ(juce::ByteOrder::littleEndianInt(bytes + 4), chunk.getSize() - 9);
    EXPECT_EQ(bytes[chunk.getSize() - 1], 0);

    const auto text = chunkText(chunk);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <OK><PARAM id=\"Bass Cut\" value=\""));
    EXPECT_TRUE(text.endsWith("/></OK>"));
    EXPECT_FALSE(text.containsAnyOf("\r\n\t"));
    EXPECT_EQ(static_cast<size_t>(text.getNumBytesAsUTF8()), chunk.getSize() - 9);
    EXPECT_EQ(childIds(chunk), idOrder);

    auto xml = juce::parseXML(text);
    ASSERT_NE(xml, nullptr);
    for (auto* child : xml->getChildIterator())
    {
        EXPECT_EQ(child->getTagName(), "PARAM");
        ASSERT_EQ(child->getNumAttributes(), 2);
        EXPECT_EQ(child->getAttributeName(0), "id");
        EXPECT_EQ(child->getAttributeName(1), "value");
    }
    // The value is stored in the parameter's own range, not normalised: Spring Size reads 3, which
    // a 0 to 1 value could not.
    EXPECT_EQ(xml->getChildByAttribute("id", "Spring Size")->getDoubleAttribute("value"), 3.0);
    // Narrowed to float, the stored decimal has to give exactly 0.1f, so the text must carry
    // enough digits for the round trip.
    EXPECT_EQ(static_cast<float>(xml->getChildByAttribute("id", "Bass Cut")->getDoubleAttribute("value")), 0.1f);
}

TEST_F(StateTest, SavedStateComesBackExactlyEvenWithTheLinksEnabled)
{
    // With the links off, the two sides of each pair can be put at values of their own. An active
    // link would move the other side along.
    processor->inputLink->enabled = false;
    processor->outputLink->enabled = false;
    hostSets(ParameterIndex::inputA, 0.3f);
    hostSets(ParameterIndex::inputB, 0.4f);
    hostSets(ParameterIndex::outputA, 0.9f);
    hostSets(ParameterIndex::outputB, 0.2f);
    hostSets(ParameterIndex::spring, 0.6f);
    hostSets(ParameterIndex::preDelay, 0.77f);
    hostSets(ParameterIndex::dryMute, 1.0f);
    const auto saved = allRawValues();
    const auto chunk = saveState();

    // Overwrites every parameter, so that the saved values can only come back through the load.
    for (int i = 0; i < ParameterIndex::numProductParameters; ++i)
        hostSets(i, 0.5f);
    // The links are on during the load on purpose. If restoring Input A from 0.5 to 0.3 pulled
    // Input B along, B would miss its stored 0.4 and the exact comparison would fail.
    processor->inputLink->enabled = true;
    processor->outputLink->enabled = true;

    loadState(chunk);
    EXPECT_EQ(allRawValues(), saved);

    // The links go on from the restored distance.
    hostSets(ParameterIndex::inputA, 0.35f);
    // Input A went from 0.3 to 0.35, so the link adds the same 0.05 to Input B: 0.4 becomes 0.45.
    // The tolerance covers float rounding.
    EXPECT_NEAR(normalised(ParameterIndex::inputB), 0.45f, 1.0e-6f);
}

TEST_F(StateTest, ChunkWithInputsApartLoadsIntoAFreshInstanceAsStored)
{
    loadState(makeChunk(stateText(paramElement("Input A", "0.3") + paramElement("Input B", "0.4"))));
    EXPECT_FLOAT_EQ(normalised(ParameterIndex::inputA), 0.3f);
    EXPECT_FLOAT_EQ(normalised(ParameterIndex::inputB), 0.4f);
    // The link's remembered values must match the restored pair, because its next move is measured
    // from them. Stale ones would make the first change after a load jump.
    EXPECT_FLOAT_EQ(processor->inputLink->lastValues[0].load(), 0.3f);
    EXPECT_FLOAT_EQ(processor->inputLink->lastValues[1].load(), 0.4f);
}

TEST_F(StateTest, LoadedValuesReachTheEngineAtTheNextBlock)
{
    processor->prepareToPlay(44100.0, 64);
    processFloatBlock(64);
    loadState(makeChunk(stateText(paramElement("Spring Size", "1") + paramElement("Decay", "0.25"))));
    // Loading alone sends the engine nothing. The two loaded values arrive with the next processed
    // block, and no other parameter comes with them.
    EXPECT_TRUE(engine->parameters.empty());
    processFloatBlock(64);
    EXPECT_EQ(engine->parameters, (std::vector<std::pair<int, float>> { { int(ParameterIndex::springSize), 1.0f },
                                                                        { int(ParameterIndex::decay), 0.25f } }));
}

// One chunk that must be refused, with a name that a failure message can show.
struct RejectedChunk
{
    const char* name;
    juce::MemoryBlock chunk;
};

// Comparing the next saved chunk as well as the values catches a document that was taken into the
// stored state without moving a parameter.
TEST_F(StateTest, UnrecognisedChunksChangeNothing)
{
    const auto valid = stateText(paramElement("Mix", "0.9") + paramElement("Spring", "3"));
    const auto validChunk = makeChunk(valid);
    const RejectedChunk cases[] = {
        { "EightBytes", juce::MemoryBlock(validChunk.getData(), 8) },
        { "MagicReversed", makeChunk(valid, -1, 0x56433221) },
        { "LengthZero", makeChunk(valid, 0) },
        { "LengthNegative", makeChunk(valid, -5) },
        { "BrokenXml", makeChunk("<?xml version=\"1.0\"?> <OK><PARAM id=\"Mix\" value=\"0.9\"</OK>") },
        { "OtherRoot", makeChunk(stateText(paramElement("Mix", "0.9"), "OTHER")) },
        { "LongerRoot", makeChunk(stateText(paramElement("Mix", "0.9"), "OKAY")) },
        { "TextStartsWithZero", makeChunk(juce::String(), 40) },
        // The XML reader alone would take these three.
        { "CutOffRootTag", makeChunk("<?xml version=\"1.0\"?> <OK") },
        { "MismatchedClosingTag", makeChunk("<OK>" + paramElement("Mix", "0.9") + "</KO>") },
        { "TextAfterTheRoot", makeChunk(valid + "<OK/>") },
        { "DocumentType", makeChunk("<!DOCTYPE OK [<!ENTITY v \"0.9\">]><OK><PARAM id=\"Mix\" value=\"&v;\"/></OK>") },
        { "Empty", juce::MemoryBlock() },
    };

    // Moves Mix away from the 0.9 used in the cases, so that a chunk accepted by mistake changes a
    // value that is compared.
    hostSets(ParameterIndex::mix, 0.2f);
    const auto before = allRawValues();
    const auto chunkBefore = saveState();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        loadState(c.chunk);
        EXPECT_EQ(allRawValues(), before);
        EXPECT_EQ(saveState(), chunkBefore);
    }
    // A null pointer must be refused even when the size given with it is not zero.
    processor->setStateInformation(nullptr, 100);
    EXPECT_EQ(allRawValues(), before);
}

TEST_F(StateTest, RootTagIsComparedIgnoringCaseAndALongLengthFieldIsCut)
{
    loadState(makeChunk(stateText(paramElement("Mix", "0.9"), "ok")));
    EXPECT_FLOAT_EQ(raw(ParameterIndex::mix), 0.9f);

    // The field claims far more bytes than the block holds, so the text is read up to the end of
    // the block. The change from 0.9 to 0.7 shows that this load took effect.
    loadState(makeChunk(stateText(paramElement("Mix", "0.7")), 0x7fffffff));
    EXPECT_FLOAT_EQ(raw(ParameterIndex::mix), 0.7f);

    // Laid out over several lines, with a comment: still one document.
    loadState(makeChunk("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- saved by hand -->\n<OK>\n  "
                        + paramElement("Mix", "0.6") + "\n  <PARAM id='Decay' value='0.2' />\n</OK>\n"));
    EXPECT_FLOAT_EQ(raw(ParameterIndex::mix), 0.6f);
    EXPECT_FLOAT_EQ(raw(ParameterIndex::decay), 0.2f);
}

// Tells two cases apart. Mix has no child at all and keeps its 0.8, while Decay has a child
// without a value and goes to its default of 1.0 instead of keeping 0.3.
TEST_F(StateTest, MissingChildrenKeepTheirValuesAndAreAppendedAndAChildWithoutValueGivesTheDefault)
{
    hostSets(ParameterIndex::mix, 0.8f);
    hostSets(ParameterIndex::decay, 0.3f);
    juce::String children;
    for (const auto& id : idOrder)
        if (id != "Mix" && id != "Decay")
            children += paramElement(id, id == "Power" ? "0" : "0.25");
    // Decay goes in front, out of its usual place, so that the next save shows whether the order
    // of the loaded document was kept.
    children = "<PARAM id=\"Decay\"/>" + children;
    loadState(makeChunk(stateText(children)));

    EXPECT_FLOAT_EQ(raw(ParameterIndex::mix), 0.8f);
    EXPECT_FLOAT_EQ(raw(ParameterIndex::decay), 1.0f);
    EXPECT_EQ(raw(ParameterIndex::power), 0.0f);

    auto ids = childIds(saveState());
    ASSERT_EQ(ids.size(), 17);
    EXPECT_EQ(ids[0], "Decay");
    EXPECT_EQ(ids[1], "Bass Cut");
    // Mix was missing from the document, so it is appended after the 16 loaded children and ends
    // up at index 16.
    EXPECT_EQ(ids[16], "Mix");
}

// Elements that match no parameter must survive a load and a save. Of the two Mix children the
// second one counts, so the result is 0.6 and not 0.1.
TEST_F(StateTest, UnknownChildrenAreKeptAndDuplicatesLetTheLaterOneWin)
{
    loadState(makeChunk(stateText(paramElement("Reverb Colour", "0.5") + paramElement("Mix", "0.1")
                                  + paramElement("Mix", "0.6") + "<EXTRA note=\"kept\"/>")));
    EXPECT_FLOAT_EQ(raw(ParameterIndex::mix), 0.6f);
    const auto text = chunkText(saveState());
    EXPECT_TRUE(text.contains("<PARAM id=\"Reverb Colour\" value=\"0.5\"/>"));
    EXPECT_TRUE(text.contains("<EXTRA note=\"kept\"/>"));
}

TEST_F(StateTest, ProgramIsNotPartOfTheState)
{
    processor->prepareToPlay(44100.0, 64);
    processFloatBlock(64);
    const auto chunk = saveState();
    // The chunk was saved before this change of program, and loading it must leave the program
    // number at 4.
    processor->setCurrentProgram(4);
    loadState(chunk);
    EXPECT_EQ(processor->getCurrentProgram(), 4);
    EXPECT_EQ(raw(ParameterIndex::spring), 0.0f);
}

// A value that cannot be used skips its own parameter only: High still takes its 0.75 from the
// same document. 1e999 is written as a number but is too large for a double, so it counts as
// infinite.
TEST_F(StateTest, ValuesThatAreNotFiniteNumbersLeaveTheirParameters)
{
    hostSets(ParameterIndex::mix, 0.8f);
    hostSets(ParameterIndex::decay, 0.3f);
    hostSets(ParameterIndex::mode, 0.0f);
    hostSets(ParameterIndex::low, 0.2f);
    loadState(makeChunk(stateText(paramElement("Mix", "nan") + paramElement("Decay", "inf")
                                  + paramElement("Mode", "-inf") + paramElement("Low", "abc")
                                  + paramElement("High", "0.75") + paramElement("Mid", "1e999"))));
    EXPECT_FLOAT_EQ(raw(ParameterIndex::mix), 0.8f);
    EXPECT_FLOAT_EQ(raw(ParameterIndex::decay), 0.3f);
    EXPECT_EQ(raw(ParameterIndex::mode), 0.0f);
    EXPECT_FLOAT_EQ(raw(ParameterIndex::low), 0.2f);
    // Mid was not set above, so 0.5 is the value it had before the load.
    EXPECT_FLOAT_EQ(raw(ParameterIndex::mid), 0.5f);
    EXPECT_FLOAT_EQ(raw(ParameterIndex::high), 0.75f);
}

TEST_F(StateTest, OutOfRangeValuesAreKeptWithinTheParametersRanges)
{
    // Drops the earlier events, so that the loop below sees only what the load reported to the
    // host.
    host.events.clear();
    loadState(
        makeChunk(stateText(paramElement("Mix", "7") + paramElement("Spring", "99") + paramElement("Input B", "-3"))));
    // The limits apply in each parameter's own units: Mix 7 becomes 1, Spring 99 becomes 5 and
    // Input B -3 becomes 0.
    EXPECT_EQ(raw(ParameterIndex::mix), 1.0f);
    EXPECT_EQ(raw(ParameterIndex::spring), 5.0f);
    EXPECT_EQ(raw(ParameterIndex::inputB), 0.0f);
    for (const auto& event : host.events)
    {
        EXPECT_GE(event.value, 0.0f);
        EXPECT_LE(event.value, 1.0f);
    }
}
} // namespace
} // namespace QVA::test
