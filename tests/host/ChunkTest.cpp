// The plug-in state as a host saves it in a project and hands it back.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/host/PluginUnderTest.h"

namespace QVA::hosttest
{
namespace
{
constexpr int mix = 14;
constexpr int mode = 5;

// Each test runs once per chunk kind, so bank and program states must meet the same expectations.
class PluginChunk : public testing::TestWithParam<ChunkKind>
{
};

TEST_P(PluginChunk, SavedStateRestoresChangedParameters)
{
    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    plugin->setParameter(mix, 0.25f);
    plugin->setParameter(mode, 0.0f);

    const auto chunk = plugin->getChunk(GetParam());
    // Checked with ASSERT because the next line reads four bytes from the front.
    ASSERT_GE(chunk.size(), 4u);
    EXPECT_EQ(std::string(chunk.begin(), chunk.begin() + 4), "VC2!");

    // Moves both values away from the saved ones; otherwise a setChunk that did nothing would
    // pass.
    plugin->setParameter(mix, 0.9f);
    plugin->setParameter(mode, 1.0f);
    plugin->setChunk(chunk, GetParam());

    EXPECT_FLOAT_EQ(plugin->getParameter(mix), 0.25f);
    EXPECT_EQ(plugin->parameterDisplay(mode), "Mono");
}

TEST_P(PluginChunk, StateMovesToAnotherInstance)
{
    auto source = loadPlugin();
    auto target = loadPlugin();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    source->setParameter(mix, 0.125f);

    // The state comes from one live instance and goes into another, so it may not depend on
    // anything held by the instance that wrote it.
    target->setChunk(source->getChunk(GetParam()), GetParam());

    EXPECT_FLOAT_EQ(target->getParameter(mix), 0.125f);
}

TEST_P(PluginChunk, DataThatIsNoStateChangesNothing)
{
    // The second entry opens with the same four characters as a real state, so checking those
    // alone is not enough to refuse it.
    const std::vector<std::vector<std::uint8_t>> badChunks {
        { 'h', 'e', 'l', 'l', 'o' },
        { 'V', 'C', '2', '!', 0xff, 0xff, 0xff, 0x7f, 1, 2, 3 },
        std::vector<std::uint8_t>(1000, 0xab),
    };

    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    plugin->setParameter(mix, 0.3f);

    // One instance takes the chunks in turn without a reset, so the value has to survive all of
    // them.
    for (const auto& chunk : badChunks)
    {
        plugin->setChunk(chunk, GetParam());
        EXPECT_FLOAT_EQ(plugin->getParameter(mix), 0.3f) << "chunk of " << chunk.size() << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(BankAndProgram, PluginChunk, testing::Values(ChunkKind::bank, ChunkKind::program),
                         [](const auto& info) { return info.param == ChunkKind::bank ? "Bank" : "Program"; });
} // namespace
} // namespace QVA::hosttest
