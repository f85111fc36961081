// Audio through the plug-in in both precisions, in the orders and block
// shapes hosts really use. The assertions hold for any sound the engine
// makes: every output sample written and finite, the signal carried through,
// float and double paths alike, and a bypassed plug-in returning its input.

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/host/PluginUnderTest.h"

namespace QVA::hosttest
{
namespace
{
// One host call sequence: what is announced, whether it resumes, and the blocks that follow. The
// test body compares with > 0, so a zero rate or block size skips the setter call instead of
// passing 0 to the plug-in.
struct ProcessingCase
{
    std::string name;
    double sampleRate; // 0: never set
    int blockSize;     // 0: never set
    bool resume;
    // Samples per process call, in order. A length may be 0 or exceed blockSize, but a case needs
    // at least one non-empty block, or the final energy check fails.
    std::vector<int> blockLengths;
};

// Names the case in failure messages (instead of a dump of its bytes).
void PrintTo(const ProcessingCase& c, std::ostream* os)
{
    *os << c.name;
}

class PluginProcessing : public testing::TestWithParam<ProcessingCase>
{
};

TEST_P(PluginProcessing, WritesFiniteOutputOnEveryChannel)
{
    const auto& c = GetParam();
    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);

    if (c.sampleRate > 0)
        plugin->setSampleRate(c.sampleRate);
    if (c.blockSize > 0)
        plugin->setBlockSize(c.blockSize);
    if (c.resume)
        plugin->resume();

    // The offset carries the tone's phase from block to block, so the plug-in hears one continuous
    // tone. For the lengths 1, 0, 100, 512 the blocks start at offsets 0, 1, 1 and 101.
    double outputEnergy = 0.0;
    std::size_t offset = 0;
    for (const int length : c.blockLengths)
    {
        const auto input = testSignal<float>(static_cast<std::size_t>(length), offset);
        offset += static_cast<std::size_t>(length);
        const auto output = plugin->process(input);

        // The shape is checked before the samples, because allFinite returns true for a result
        // with no channels or with empty ones.
        ASSERT_EQ(output.size(), 2u);
        for (const auto& channel : output)
            ASSERT_EQ(channel.size(), static_cast<std::size_t>(length));
        ASSERT_TRUE(allFinite(output)) << "a block of " << length << " samples";
        outputEnergy += energy(output);
    }

    // Energy is judged over the whole run and not per block: an empty block adds exactly 0.
    EXPECT_GT(outputEnergy, 0.0) << "the input did not come through";
}

// The lambda's result becomes the last part of the test name, so case names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    HostOrders, PluginProcessing,
    testing::Values(ProcessingCase { "Resumed48kHz", 48000.0, 512, true, { 512, 512, 512, 512 } },
                    // The wrapper then assumes 44100 Hz and 1024 samples.
                    ProcessingCase { "RateAndBlockSizeNeverSet", 0.0, 0, true, { 512, 1024, 1024 } },
                    // The wrapper resumes by itself on the first block.
                    ProcessingCase { "ProcessedWithoutResume", 44100.0, 256, false, { 256, 256 } },
                    ProcessingCase { "ShortAndEmptyBlocks", 44100.0, 512, true, { 1, 0, 100, 512, 0, 3 } },
                    ProcessingCase { "BlockLongerThanAnnounced", 44100.0, 256, true, { 1000, 256, 4096 } },
                    ProcessingCase { "Rate96kHzSmallBlocks", 96000.0, 64, true, { 64, 64, 64, 64, 64, 64 } }),
    [](const auto& info) { return info.param.name; });

// Two instances get the same signal, one in each precision. testSignal computes in double and
// seeds its noise from the offset, so both inputs are the same values up to the rounding to float.
TEST(PluginProcessingPrecision, FloatAndDoublePathsAgree)
{
    auto floatPlugin = loadPlugin();
    auto doublePlugin = loadPlugin();
    ASSERT_NE(floatPlugin, nullptr);
    ASSERT_NE(doublePlugin, nullptr);

    for (auto* plugin : { floatPlugin.get(), doublePlugin.get() })
    {
        plugin->setSampleRate(44100.0);
        plugin->setBlockSize(512);
    }
    // Only this instance changes precision, and it does so before either one is resumed.
    EXPECT_TRUE(doublePlugin->setProcessPrecision(true));
    floatPlugin->resume();
    doublePlugin->resume();

    constexpr std::size_t blockLength = 512;
    double largestDifference = 0.0;
    for (std::size_t block = 0; block < 16; ++block)
    {
        const auto floatOut = floatPlugin->process(testSignal<float>(blockLength, block * blockLength));
        const auto doubleOut = doublePlugin->process(testSignal<double>(blockLength, block * blockLength));
        ASSERT_EQ(doubleOut.size(), 2u);
        ASSERT_TRUE(allFinite(doubleOut));

        for (std::size_t c = 0; c < 2; ++c)
            for (std::size_t i = 0; i < blockLength; ++i)
                largestDifference = std::max(largestDifference,
                                             std::abs(static_cast<double>(floatOut[c][i]) - doubleOut[c][i]));
    }

    // The bound is absolute, for a signal at about half of full scale, and covers 16 * 512 = 8192
    // samples per channel.
    EXPECT_LT(largestDifference, 1e-4);
}

// Sample and useDouble must agree: float with false, double with true. The helper returns void
// because ASSERT_ macros need that; a failed one leaves only this function, not the calling test.
template <typename Sample>
void expectBypassReturnsInput(bool useDouble)
{
    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    plugin->setSampleRate(44100.0);
    plugin->setBlockSize(512);
    plugin->setProcessPrecision(useDouble);
    plugin->resume();

    // Some signal first, so that whatever the engine holds could leak out.
    std::size_t offset = 0;
    for (int block = 0; block < 4; ++block, offset += 512)
        plugin->process(testSignal<Sample>(512, offset));

    ASSERT_TRUE(plugin->setBypass(true));
    // The offset runs on from the warm-up, which used 0 to 2047, so the bypassed blocks cover 2048
    // to 4095 and the last block starts at 4096.
    for (int block = 0; block < 4; ++block, offset += 512)
    {
        const auto input = testSignal<Sample>(512, offset);
        // The comparison is exact, sample by sample, from the first block after the switch:
        // neither a crossfade nor a delay would pass.
        ASSERT_EQ(plugin->process(input), input) << "bypassed block " << block;
    }

    ASSERT_TRUE(plugin->setBypass(false));
    // With bypass off the engine shapes the sound again, so the output is only required to be
    // finite.
    const auto output = plugin->process(testSignal<Sample>(512, offset));
    EXPECT_TRUE(allFinite(output));
}

TEST(PluginBypass, BypassedBlocksReturnTheInputInFloat)
{
    expectBypassReturnsInput<float>(false);
}

TEST(PluginBypass, BypassedBlocksReturnTheInputInDouble)
{
    expectBypassReturnsInput<double>(true);
}

TEST(PluginProcessingLifecycle, KeepsProcessingAfterSuspendAndNewRate)
{
    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    plugin->setSampleRate(44100.0);
    plugin->setBlockSize(512);
    plugin->resume();
    plugin->process(testSignal<float>(512));
    // The rate and block size change while the plug-in is suspended, after it has already
    // processed at the old ones.
    plugin->suspend();

    plugin->setSampleRate(48000.0);
    plugin->setBlockSize(128);
    plugin->resume();
    double outputEnergy = 0.0;
    // Eight blocks of 128 give 1024 samples in all; the signal starts over at offset 0.
    for (std::size_t block = 0; block < 8; ++block)
    {
        const auto output = plugin->process(testSignal<float>(128, block * 128));
        ASSERT_TRUE(allFinite(output));
        outputEnergy += energy(output);
    }
    EXPECT_GT(outputEnergy, 0.0);
}
} // namespace
} // namespace QVA::hosttest
