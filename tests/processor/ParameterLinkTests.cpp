/*
 * Exercises the coupling of the two gain pairs, inputA with inputB and outputA with outputB, as a
 * host would meet it. A test moves one parameter through hostSets or hostWrites, then compares the
 * partner's normalised value, the events recorded in host, or what the engine receives at the next
 * block. The distance between two partners is state that lasts from move to move: linked moves
 * keep it, and moves made while the link's enabled flag is off change it. The order of switching
 * and moving therefore decides the expected numbers.
 */
#include "ProcessorTestSupport.h"

#include <functional>

namespace QVA::test
{
namespace
{
using LinkTest = ProcessorTest;
using Kind = HostRecorder::Kind;

TEST_F(LinkTest, MovingOneInputMovesThePartnerInsideAGestureTheHostHears)
{
    hostSets(ParameterIndex::inputA, 0.7f);
    EXPECT_FLOAT_EQ(normalised(ParameterIndex::inputB), 0.7f);
    EXPECT_FLOAT_EQ(processor->inputLink->lastValues[0].load(), 0.7f);
    EXPECT_FLOAT_EQ(processor->inputLink->lastValues[1].load(), 0.7f);

    // The partner's change sits inside its own gesture, within the sender's.
    std::vector<std::pair<Kind, int>> sequence;
    for (const auto& event : host.events)
        sequence.emplace_back(event.kind, event.index);
    // The sender's own value is reported last, after the partner has already moved, so the order
    // of the two value events is expected as well as the nesting.
    const std::vector<std::pair<Kind, int>> expected {
        { Kind::gestureBegin, ParameterIndex::inputA }, { Kind::gestureBegin, ParameterIndex::inputB },
        { Kind::value, ParameterIndex::inputB },        { Kind::gestureEnd, ParameterIndex::inputB },
        { Kind::value, ParameterIndex::inputA },        { Kind::gestureEnd, ParameterIndex::inputA },
    };
    EXPECT_EQ(sequence, expected);
}

TEST_F(LinkTest, AHostsWriteOfOneParameterIsFollowedByAReportOfThePartner)
{
    struct WriteCase
    {
        int sender;
        int partner;
        float value;
    };
    // Both members of a pair start at 0.5 and each case leaves them equal, so the partner must
    // land on the written value itself. The second case builds on the first: both inputs stand at
    // 0.7, and writing 0.3 to inputB brings both to 0.3.
    const std::vector<WriteCase> cases {
        { ParameterIndex::inputA, ParameterIndex::inputB, 0.7f },
        { ParameterIndex::inputB, ParameterIndex::inputA, 0.3f },
        { ParameterIndex::outputA, ParameterIndex::outputB, 0.2f },
        { ParameterIndex::outputB, ParameterIndex::outputA, 0.9f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(parameterName(c.sender).toStdString());
        // Keeps the count below to what this case causes, since each parameter takes part in two
        // cases.
        host.events.clear();
        hostWrites(c.sender, c.value);
        EXPECT_NEAR(normalised(c.partner), c.value, 1.0e-6f);

        // The host hears the partner's move once, inside its gesture.
        std::vector<HostRecorder::Event> partnerEvents;
        for (const auto& event : host.events)
            if (event.index == c.partner)
                partnerEvents.push_back(event);
        ASSERT_EQ(partnerEvents.size(), 3u);
        EXPECT_EQ(partnerEvents[0].kind, Kind::gestureBegin);
        EXPECT_EQ(partnerEvents[1].kind, Kind::value);
        EXPECT_NEAR(partnerEvents[1].value, c.value, 1.0e-6f);
        EXPECT_EQ(partnerEvents[2].kind, Kind::gestureEnd);
    }
}

// With inputA at 0.5 and inputB at 0.9 the distance is 0.4. Raising inputA to 0.7 would put inputB
// at 1.1, so it stops at 1.0 and the distance becomes 0.3. Lowering inputA to 0.5 then gives 0.8,
// where a remembered distance of 0.4 would give 0.9.
TEST_F(LinkTest, PartnerStopsAtItsLimitAndTheDistanceShrinks)
{
    processor->inputLink->enabled = false;
    hostSets(ParameterIndex::inputB, 0.9f);
    processor->inputLink->enabled = true;

    hostSets(ParameterIndex::inputA, 0.7f);
    EXPECT_FLOAT_EQ(normalised(ParameterIndex::inputB), 1.0f);
    // The host is only ever told a normalised value.
    for (const auto& event : host.valuesOf(ParameterIndex::inputB))
        EXPECT_LE(event.value, 1.0f);

    hostSets(ParameterIndex::inputA, 0.5f);
    EXPECT_NEAR(normalised(ParameterIndex::inputB), 0.8f, 1.0e-6f);
}

TEST_F(LinkTest, DisabledLinkLeavesThePartnerAndKeepsTheDistanceSetMeanwhile)
{
    // With the link off, inputA drops to 0.2 alone and leaves inputB 0.3 above it. That new
    // distance is what the link keeps once enabled: 0.3 for inputA means 0.6 for inputB.
    processor->inputLink->enabled = false;
    hostSets(ParameterIndex::inputA, 0.2f);
    EXPECT_FLOAT_EQ(normalised(ParameterIndex::inputB), 0.5f);

    processor->inputLink->enabled = true;
    hostSets(ParameterIndex::inputA, 0.3f);
    EXPECT_NEAR(normalised(ParameterIndex::inputB), 0.6f, 1.0e-6f);
}

TEST_F(LinkTest, LinksAreSymmetricAndThePairsIndependent)
{
    hostSets(ParameterIndex::inputB, 0.4f);
    EXPECT_FLOAT_EQ(normalised(ParameterIndex::inputA), 0.4f);
    EXPECT_FLOAT_EQ(normalised(ParameterIndex::outputA), 0.5f);
    EXPECT_FLOAT_EQ(normalised(ParameterIndex::outputB), 0.5f);

    hostSets(ParameterIndex::outputA, 0.25f);
    EXPECT_FLOAT_EQ(normalised(ParameterIndex::outputB), 0.25f);
    EXPECT_FLOAT_EQ(normalised(ParameterIndex::inputA), 0.4f);
    EXPECT_FLOAT_EQ(normalised(ParameterIndex::inputB), 0.4f);
}

// Without any editor, however Link changes: Off unlinks both pairs, On links
// them again, and switching moves no input or output.
TEST_F(LinkTest, TheLinkParameterSwitchesBothLinksWhoeverChangesIt)
{
    hostSets(ParameterIndex::link, 0.0f);
    // The state is saved while the four gains still hold their default 0.5, the same value each
    // round below sets, so restoring it switches Link without moving a gain.
    const auto linkOffChunk = saveState();
    hostSets(ParameterIndex::link, 1.0f);
    const std::vector<std::pair<const char*, std::function<void(float)>>> ways {
        { "automation", [this](float value) { hostSets(ParameterIndex::link, value); } },
        { "host write", [this](float value) { hostWrites(ParameterIndex::link, value); } },
        { "restored state",
          [&](float value)
          {
              if (value < 0.5f)
                  loadState(linkOffChunk);
              else
                  hostSets(ParameterIndex::link, 1.0f);
          } },
    };

    for (const auto& [way, setLink] : ways)
    {
        SCOPED_TRACE(way);
        // The flags are cleared directly so that each gain can be set to 0.5 without dragging its
        // partner along.
        processor->inputLink->enabled = false;
        processor->outputLink->enabled = false;
        for (const int gain :
             { ParameterIndex::inputA, ParameterIndex::inputB, ParameterIndex::outputA, ParameterIndex::outputB })
            hostSets(gain, 0.5f);
        processor->inputLink->enabled = true;
        processor->outputLink->enabled = true;
        // Setting the flags by hand does not touch the Link parameter, so it must already be On
        // here, as the previous round left it.
        ASSERT_EQ(raw(ParameterIndex::link), 1.0f);

        setLink(0.0f);
        EXPECT_FALSE(processor->inputLink->enabled.load());
        EXPECT_FALSE(processor->outputLink->enabled.load());
        EXPECT_FLOAT_EQ(normalised(ParameterIndex::inputB), 0.5f) << "switching moves nothing";
        hostSets(ParameterIndex::inputA, 0.8f);
        hostSets(ParameterIndex::outputB, 0.2f);
        EXPECT_FLOAT_EQ(normalised(ParameterIndex::inputB), 0.5f);
        EXPECT_FLOAT_EQ(normalised(ParameterIndex::outputA), 0.5f);

        setLink(1.0f);
        EXPECT_TRUE(processor->inputLink->enabled.load());
        EXPECT_TRUE(processor->outputLink->enabled.load());
        // While unlinked, inputA went to 0.8 and inputB stayed at 0.5, which is 0.3 lower; 0.7
        // therefore takes inputB to 0.4.
        hostSets(ParameterIndex::inputA, 0.7f);
        EXPECT_NEAR(normalised(ParameterIndex::inputB), 0.4f, 1.0e-6f) << "the distance set while unlinked stays";
    }
}

TEST_F(LinkTest, LinkedMovesReachTheEngineAtTheNextBlock)
{
    processor->prepareToPlay(44100.0, 64);
    hostSets(ParameterIndex::outputB, 0.1f);
    processFloatBlock(64);
    ASSERT_EQ(engine->parameters.size(), 2u);
    // The partner comes first because values are sent in index order, not in the order they moved.
    EXPECT_EQ(engine->parameters[0].first, int(ParameterIndex::outputA));
    EXPECT_NEAR(engine->parameters[0].second, 0.1f, 1.0e-6f);
    EXPECT_EQ(engine->parameters[1], std::make_pair(int(ParameterIndex::outputB), 0.1f));
}
} // namespace
} // namespace QVA::test
