// Loading and unloading as hosts do it: refused without VST 2 support,
// several instances side by side, repeated loads in one process.

#include <string>

#include <gtest/gtest.h>

#include "engine/ParameterIndex.h"
#include "tests/host/PluginUnderTest.h"

namespace QVA::hosttest
{
namespace
{
TEST(PluginLoading, HostWithoutVersionGetsNoPlugin)
{
    HostSettings noVst2;
    noVst2.versionAnswer = 0;
    std::string error;
    stayOffUnrequestedDisplays();
    EXPECT_EQ(VstHost::load(TANGLO_VST_PLUGIN_PATH, noVst2, error), nullptr);
    EXPECT_FALSE(error.empty());

    // The refused load leaves the library in a state that loads normally.
    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->identity().effectName, "Tanglo");
}

TEST(PluginLoading, InstancesSideBySideKeepTheirOwnValues)
{
    auto first = loadPlugin();
    auto second = loadPlugin();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    first->setParameter(ParameterIndex::mix, 0.2f);
    second->setParameter(ParameterIndex::mix, 0.8f);

    EXPECT_FLOAT_EQ(first->getParameter(ParameterIndex::mix), 0.2f);
    EXPECT_FLOAT_EQ(second->getParameter(ParameterIndex::mix), 0.8f);

    // Closing one leaves the other working.
    first.reset();
    second->resume();
    EXPECT_TRUE(allFinite(second->process(testSignal<float>(256))));
}

TEST(PluginLoading, RepeatedLoadProcessAndClose)
{
    for (int round = 0; round < 3; ++round)
    {
        auto plugin = loadPlugin();
        ASSERT_NE(plugin, nullptr) << "round " << round;
        plugin->resume();
        EXPECT_TRUE(allFinite(plugin->process(testSignal<float>(512)))) << "round " << round;
    }
}
} // namespace
} // namespace QVA::hosttest
