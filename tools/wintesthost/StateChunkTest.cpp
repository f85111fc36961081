#include <gtest/gtest.h>

#include "tools/wintesthost/CrossBuildScenario.h"
#include "tools/wintesthost/ReferenceTranscript.h"
#include "tools/wintesthost/WindowsTestArguments.h"

namespace QVA
{
namespace
{
std::unique_ptr<VstHost> openedPlugin()
{
    auto host = CrossBuildScenario::loadPlugin(WindowsTestArguments::pluginPath());
    host->open();
    return host;
}

// Both architectures are compared with the same Linux bytes, so they also
// agree with each other.
TEST(WindowsPluginState, SameSettingsGiveTheLinuxChunkBytes)
{
    auto host = openedPlugin();
    CrossBuildScenario::applyScenarioSettings(*host);
    EXPECT_EQ(describeDifference(referenceTranscript().chunk, host->getChunk(ChunkKind::bank)), "");
}

TEST(WindowsPluginState, LinuxChunkIsRestoredAndComesBackByteForByte)
{
    const auto& reference = referenceTranscript();
    auto host = openedPlugin();
    // JUCE's wrapper answers 0 to effSetChunk whatever it did; what counts
    // is the state afterwards.
    host->setChunk(reference.chunk, ChunkKind::bank);

    ASSERT_EQ(reference.parameterValues.size(), static_cast<size_t>(host->effect().numParams));
    for (int index = 0; index < host->effect().numParams; ++index)
        EXPECT_EQ(host->getParameter(index), reference.parameterValues[static_cast<size_t>(index)])
            << "parameter " << index;
    EXPECT_EQ(describeDifference(reference.chunk, host->getChunk(ChunkKind::bank)), "");
}
} // namespace
} // namespace QVA
