// What a host learns about the plug-in before it processes anything: the
// effect record, the identity queries and the capability queries.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/host/PluginUnderTest.h"

namespace QVA::hosttest
{
namespace
{
// The comparisons are expectations, so one run reports every field that differs; only a failed
// load ends the test early.
TEST(PluginIdentity, EffectRecordAndIdentityQueries)
{
    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    const auto id = plugin->identity();

    EXPECT_EQ(id.effectName, "Tanglo");
    EXPECT_EQ(id.product, "Tanglo");
    EXPECT_EQ(id.vendor, "Quorvane");
    // 'Tglo' with the first character in the most significant byte.
    EXPECT_EQ(id.uniqueID, ('T' << 24) | ('g' << 16) | ('l' << 8) | 'o');
    // The same id read back as text, which checks the byte order from the other side.
    EXPECT_EQ(fourCharacterCode(id.uniqueID), "Tglo");
    EXPECT_EQ(id.version, 0x30000);
    EXPECT_EQ(id.vendorVersion, 0x30000);
    EXPECT_EQ(id.category, Vst2::kPlugCategEffect);
    EXPECT_EQ(id.vstVersion, 2400);
    EXPECT_EQ(id.numInputs, 2);
    EXPECT_EQ(id.numOutputs, 2);
    EXPECT_EQ(id.initialDelay, 0);
}

// Checks only the flags listed; a further flag set by the plug-in would go unnoticed here.
TEST(PluginIdentity, EffectFlags)
{
    struct FlagCase
    {
        const char* name;
        std::int32_t flag;
        bool set;
    };
    const std::vector<FlagCase> cases {
        { "has editor", Vst2::effFlagsHasEditor, true },
        { "replacing", Vst2::effFlagsCanReplacing, true },
        { "double replacing", Vst2::effFlagsCanDoubleReplacing, true },
        { "program chunks", Vst2::effFlagsProgramChunks, true },
        { "no sound in stop", Vst2::effFlagsNoSoundInStop, true },
        { "synth", Vst2::effFlagsIsSynth, false },
    };

    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    const auto flags = plugin->effect().flags;
    // The mask yields the flag's own bit value, for example 16 rather than 1, so it is compared
    // with zero before it is matched against a bool.
    for (const auto& c : cases)
        EXPECT_EQ((flags & c.flag) != 0, c.set) << c.name;
}

TEST(PluginIdentity, NumericQueries)
{
    struct QueryCase
    {
        const char* name;
        Vst2::VstInt32 opcode;
        Vst2::VstIntPtr expected;
    };
    // The last two rows expect the same version and category as the identity test above, here
    // asked for by opcode, so both ways of asking have to agree.
    const std::vector<QueryCase> cases {
        { "tail size", Vst2::effGetTailSize, 0 },
        { "keys required (1: the editor wants none)", Vst2::effKeysRequired, 1 },
        { "MIDI input channels", Vst2::effGetNumMidiInputChannels, 0 },
        { "MIDI output channels", Vst2::effGetNumMidiOutputChannels, 0 },
        { "VST version", Vst2::effGetVstVersion, 2400 },
        { "plug-in category", Vst2::effGetPlugCategory, Vst2::kPlugCategEffect },
    };

    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    // Only the opcode is passed; these queries need no index, value or pointer from the host.
    for (const auto& c : cases)
        EXPECT_EQ(plugin->dispatch(c.opcode), c.expected) << c.name;
}

TEST(PluginIdentity, CanDoAnswers)
{
    struct CanDoCase
    {
        const char* query;
        Vst2::VstIntPtr answer;
    };
    // In VST 2 a 1 means yes, -1 means no and 0 means don't know. The MIDI and event queries
    // therefore expect a definite no, while MPE gets the same answer as a made-up query. Hosts ask
    // by exact string, so the singular and plural spellings each have their own row.
    const std::vector<CanDoCase> cases {
        { "receiveVstEvents", -1 },      { "receiveVstMidiEvent", -1 },
        { "receiveVstMidiEvents", -1 },  { "sendVstEvents", -1 },
        { "sendVstMidiEvent", -1 },      { "sendVstMidiEvents", -1 },
        { "receiveVstTimeInfo", 1 },     { "conformsToWindowRules", 1 },
        { "supportsViewDpiScaling", 1 }, { "bypass", 1 },
        { "openCloseAnyThread", -1 },    { "MPE", 0 },
        { "aQueryNobodyKnows", 0 },
    };

    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    // The query text is attached to each failure, since the answers alone would not tell which row
    // went wrong.
    for (const auto& c : cases)
        EXPECT_EQ(plugin->canDo(c.query), c.answer) << c.query;
}
} // namespace
} // namespace QVA::hosttest
