// Parameters as the host's generic view sees them: names, value texts,
// values that round-trip, and changes the plug-in reports back.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ParameterIndex.h"
#include "tests/host/PluginUnderTest.h"

namespace QVA::hosttest
{
namespace
{
const std::vector<std::string> parameterNames {
    "Power",       "Input A", "Input B", "Output A", "Output B", "Mode", "Spring", "Bass Cut", "Pre Delay",
    "Spring Size", "Decay",   "Low",     "Mid",      "High",     "Mix",  "Link",   "Dry Mute",
};

TEST(PluginParameters, SeventeenParametersNamedInIndexOrder)
{
    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    ASSERT_EQ(plugin->effect().numParams, static_cast<int>(parameterNames.size()));

    for (int i = 0; i < plugin->effect().numParams; ++i)
    {
        EXPECT_EQ(plugin->parameterName(i), parameterNames[static_cast<std::size_t>(i)]) << "parameter " << i;
        EXPECT_FALSE(plugin->parameterDisplay(i).empty()) << "parameter " << i;
    }
}

TEST(PluginParameters, ChoiceTextsAtTheirDefaults)
{
    struct DefaultCase
    {
        int index;
        const char* display;
    };
    const std::vector<DefaultCase> cases {
        { 0, "On" }, { 5, "Stereo" }, { 6, "Spring A" }, { 9, "1" }, { 15, "On" }, { 16, "Off" },
    };

    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    for (const auto& c : cases)
        EXPECT_EQ(plugin->parameterDisplay(c.index), c.display) << parameterNames[static_cast<std::size_t>(c.index)];
}

TEST(PluginParameters, HostValuesRoundTripAndSelectChoices)
{
    struct SetCase
    {
        int index;
        float normalised;
        const char* display; // nullptr: a continuous parameter, text not checked
    };
    const std::vector<SetCase> cases {
        { 0, 0.0f, "Off" },      { 5, 0.0f, "Mono" },    { 5, 1.0f, "Mono2Stereo" },
        { 6, 1.0f, "Spring F" }, { 9, 0.0f, "1/2" },     { 9, 1.0f, "2" },
        { 16, 1.0f, "On" },      { 14, 0.25f, nullptr }, { 8, 0.75f, nullptr },
    };

    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    for (const auto& c : cases)
    {
        const auto& name = parameterNames[static_cast<std::size_t>(c.index)];
        plugin->setParameter(c.index, c.normalised);
        EXPECT_FLOAT_EQ(plugin->getParameter(c.index), c.normalised) << name;
        if (c.display != nullptr)
        {
            EXPECT_EQ(plugin->parameterDisplay(c.index), c.display) << name;
        }
    }
}

TEST(PluginParameters, MovingInputAMovesInputB)
{
    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);

    plugin->setParameter(ParameterIndex::inputA, 0.7f);

    EXPECT_NEAR(plugin->getParameter(ParameterIndex::inputB), 0.7f, 1e-6f);
}

// JUCE's wrapper marks the host's write of Input A so as not to echo it, and
// the link's nested report of Input B comes first and takes that mark; the
// host must still hear of B, or its view of B goes stale.
TEST(PluginParameters, HostIsToldWhenTheLinkMovesInputB)
{
    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    plugin->clearAutomationEvents();

    plugin->setParameter(ParameterIndex::inputA, 0.7f);

    bool hostToldAboutB = false;
    for (const auto& event : plugin->automationEvents())
    {
        if (event.kind == AutomationEvent::Kind::value && event.index == ParameterIndex::inputB)
            hostToldAboutB = std::abs(event.value - 0.7f) < 1e-6f;
    }
    EXPECT_TRUE(hostToldAboutB);
}
} // namespace
} // namespace QVA::hosttest
