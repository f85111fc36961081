// Factory programs through the host's program calls.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/host/PluginUnderTest.h"

namespace QVA::hosttest
{
namespace
{
// Listed in program index order; the size is also the expected program count.
const std::vector<std::string> programNames {
    "Default",      "Dense Bass",    "Stoner Guitar",  "Surf And Turf",
    "Interstellar", "Practice Room", "Front Of House", "Isolated Space",
};

// A started plug-in that has processed one block, after which every program
// request applies.
std::unique_ptr<VstHost> startedPlugin()
{
    // On failure loadPlugin has already recorded the reason, so null is just handed on and callers
    // must check it.
    auto plugin = loadPlugin();
    if (plugin != nullptr)
    {
        plugin->setSampleRate(44100.0);
        plugin->setBlockSize(256);
        plugin->resume();
        // Without this block the first setProgram would be dropped, as the last test here shows.
        plugin->process(testSignal<float>(256));
    }
    return plugin;
}

TEST(PluginPrograms, EightNamedProgramsStartingAtTheFirst)
{
    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    ASSERT_EQ(plugin->effect().numPrograms, static_cast<int>(programNames.size()));

    for (int i = 0; i < plugin->effect().numPrograms; ++i)
        EXPECT_EQ(plugin->programName(i), programNames[static_cast<std::size_t>(i)]);
    EXPECT_EQ(plugin->currentProgram(), 0);
    EXPECT_EQ(plugin->currentProgramName(), "Default");
}

TEST(PluginPrograms, EverySelectedProgramBecomesCurrent)
{
    auto plugin = startedPlugin();
    ASSERT_NE(plugin, nullptr);

    // Counts down from 7 so that the first request is a real change; starting at 0, the program
    // already current, would prove nothing.
    for (int i = static_cast<int>(programNames.size()) - 1; i >= 0; --i)
    {
        plugin->setProgram(i);
        EXPECT_EQ(plugin->currentProgram(), i);
        EXPECT_EQ(plugin->currentProgramName(), programNames[static_cast<std::size_t>(i)]);
    }
}

TEST(PluginPrograms, SelectedProgramReachesTheParameters)
{
    auto plugin = startedPlugin();
    ASSERT_NE(plugin, nullptr);

    plugin->setProgram(1); // "Dense Bass"
    // Spring and Spring Size leave their defaults "Spring A" and "1", which shows the program
    // arrived. Mode and Link read the same as their defaults.
    EXPECT_EQ(plugin->parameterDisplay(6), "Spring F");
    EXPECT_EQ(plugin->parameterDisplay(9), "2");
    EXPECT_EQ(plugin->parameterDisplay(5), "Stereo");
    EXPECT_EQ(plugin->parameterDisplay(15), "On") << "Link is not part of a program";
}

// Uses loadPlugin and not startedPlugin, since a processed block would hide the dropped request.
// The second request applies without any block in between.
TEST(PluginPrograms, FirstRequestAfterCreationIsDroppedThenTheNextApplies)
{
    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);

    plugin->setProgram(1);
    EXPECT_EQ(plugin->currentProgram(), 0);
    plugin->setProgram(1);
    EXPECT_EQ(plugin->currentProgram(), 1);
    EXPECT_EQ(plugin->parameterDisplay(6), "Spring F");
}
} // namespace
} // namespace QVA::hosttest
