// The plug-in state as a host saves it in a project and hands it back.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ParameterIndex.h"
#include "tests/host/PluginUnderTest.h"

namespace QVA::hosttest
{
namespace
{
// Each test runs once per chunk kind, and saves and restores with that same kind.
class PluginChunk : public testing::TestWithParam<ChunkKind>
{
};

TEST_P(PluginChunk, SavedStateRestoresChangedParameters)
{
    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    plugin->setParameter(ParameterIndex::mix, 0.25f);
    plugin->setParameter(ParameterIndex::mode, 0.0f);

    const auto chunk = plugin->getChunk(GetParam());
    // An assertion rather than an expectation, because the next line reads four bytes from the
    // start.
    ASSERT_GE(chunk.size(), 4u);
    EXPECT_EQ(std::string(chunk.begin(), chunk.begin() + 4), "VC2!");

    // Move both parameters away from the saved values, so that a restore that did nothing would
    // fail below.
    plugin->setParameter(ParameterIndex::mix, 0.9f);
    plugin->setParameter(ParameterIndex::mode, 1.0f);
    plugin->setChunk(chunk, GetParam());

    EXPECT_FLOAT_EQ(plugin->getParameter(ParameterIndex::mix), 0.25f);
    EXPECT_EQ(plugin->parameterDisplay(ParameterIndex::mode), "Mono");
}

TEST_P(PluginChunk, StateMovesToAnotherInstance)
{
    auto source = loadPlugin();
    auto target = loadPlugin();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    source->setParameter(ParameterIndex::mix, 0.125f);

    // The target's mix is never set directly; 0.125 has to arrive through the chunk.
    target->setChunk(source->getChunk(GetParam()), GetParam());

    EXPECT_FLOAT_EQ(target->getParameter(ParameterIndex::mix), 0.125f);
}

TEST_P(PluginChunk, DataThatIsNoStateChangesNothing)
{
    // In turn: no marker at the start; the right marker with a little-endian length of 0x7fffffff
    // but only three bytes after it; and a long run of one byte without the marker.
    const std::vector<std::vector<std::uint8_t>> badChunks {
        { 'h', 'e', 'l', 'l', 'o' },
        { 'V', 'C', '2', '!', 0xff, 0xff, 0xff, 0x7f, 1, 2, 3 },
        std::vector<std::uint8_t>(1000, 0xab),
    };

    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    plugin->setParameter(ParameterIndex::mix, 0.3f);

    // One instance takes all the chunks in a row, so a refused one must also leave it fit for the
    // next.
    for (const auto& chunk : badChunks)
    {
        plugin->setChunk(chunk, GetParam());
        EXPECT_FLOAT_EQ(plugin->getParameter(ParameterIndex::mix), 0.3f) << "chunk of " << chunk.size() << " bytes";
    }
}

// The lambda turns the kind into a readable suffix, so a failure names Bank or Program instead of
// an index.
INSTANTIATE_TEST_SUITE_P(BankAndProgram, PluginChunk, testing::Values(ChunkKind::bank, ChunkKind::program),
                         [](const auto& info) { return info.param == ChunkKind::bank ? "Bank" : "Program"; });
} // namespace
} // namespace QVA::hosttest
