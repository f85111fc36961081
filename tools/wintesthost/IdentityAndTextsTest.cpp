/*
 * Compares what the loaded plug-in says about itself with fixed expectations and with the recorded
 * reference. The fixture loads and opens a new instance for each test, so the parameter writes
 * made by textsOf cannot reach another test.
 */
#include <map>

#include <gtest/gtest.h>

#include "tools/wintesthost/CrossBuildScenario.h"
#include "tools/wintesthost/ReferenceTranscript.h"
#include "tools/wintesthost/WindowsTestArguments.h"

namespace QVA
{
namespace
{
// Allows lookup by key; the order is lost, and of two equal keys the first is kept.
std::map<std::string, std::string> asMap(const CrossBuildScenario::KeyValues& values)
{
    return { values.begin(), values.end() };
}

class WindowsPlugin : public testing::Test
{
protected:
    // An exception from loadPlugin is reported by GoogleTest as a failure of that test.
    void SetUp() override
    {
        host = CrossBuildScenario::loadPlugin(WindowsTestArguments::pluginPath());
        host->open();
    }

    std::unique_ptr<VstHost> host;
};

TEST_F(WindowsPlugin, ReportsTheProductIdentity)
{
    const auto identity = asMap(CrossBuildScenario::identityOf(*host));
    const std::map<std::string, std::string> expected = {
        { "effect name", "Tanglo" },
        { "vendor", "Quorvane" },
        { "product", "Tanglo" },
        { "unique ID", "Tglo" },
        { "version", "0x30000" },
        { "vendor version", "0x30000" },
        { "category", "1" },
        { "VST version", "2400" },
        { "inputs", "2" },
        { "outputs", "2" },
        { "parameters", "17" },
        { "programs", "8" },
        { "initial delay", "0" },
        { "tail size", "0" },
        { "keys required", "1" },
        { "MIDI input channels", "0" },
        { "MIDI output channels", "0" },
        { "can do bypass", "1" },
        { "can do receiveVstMidiEvent", "-1" },
        { "can do sendVstMidiEvents", "-1" },
        { "can do supportsViewDpiScaling", "1" },
        { "can do openCloseAnyThread", "-1" },
        { "can do MPE", "0" },
        { "can do noSuchQuery", "0" },
    };
    // at throws for a missing key, so an item dropped from identityOf fails the test too.
    for (const auto& [key, value] : expected)
        EXPECT_EQ(identity.at(key), value) << key;

    // Base 16 accepts the 0x prefix that identityOf writes.
    const auto flags = static_cast<std::int32_t>(std::stoul(identity.at("flags"), nullptr, 16));
    for (const auto flag : { Vst2::effFlagsHasEditor, Vst2::effFlagsCanReplacing, Vst2::effFlagsCanDoubleReplacing,
                             Vst2::effFlagsProgramChunks, Vst2::effFlagsNoSoundInStop })
        EXPECT_NE(flags & flag, 0) << "flag " << flag;
    EXPECT_EQ(flags & Vst2::effFlagsIsSynth, 0);
}

// Every identity item and can-do answer, not only those above: a host
// project saved with one deliverable must open with the other.
TEST_F(WindowsPlugin, ReportsWhatTheLinuxBuildReports)
{
    // Compares the pairs in order, so adding, renaming or moving an item in identityOf calls for a
    // new reference.
    EXPECT_EQ(CrossBuildScenario::identityOf(*host), referenceTranscript().identity);
}

TEST_F(WindowsPlugin, ParameterAndProgramTextsMatchTheLinuxBuild)
{
    const auto texts = CrossBuildScenario::textsOf(*host);
    const auto& expected = referenceTranscript().texts;
    // Stops here on a different count, since the loop indexes both lists. 17 parameters with 9
    // probe values and 8 programs make 161 lines.
    ASSERT_EQ(texts.size(), expected.size());
    for (size_t line = 0; line < texts.size(); ++line)
        EXPECT_EQ(texts[line], expected[line]);
}
} // namespace
} // namespace QVA
