// The plug-in plays the spring, size and decay its parameters show from the
// first block: on a fresh instance, after a restored chunk and after a program.

#include <cstdio>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ParameterIndex.h"
#include "tests/host/PluginUnderTest.h"
#include "tests/support/ResponseMeasures.h"

namespace QVA::hosttest
{
namespace
{
constexpr double rate = 48000.0;
constexpr int block = 512;

std::unique_ptr<VstHost> openAt48k()
{
    auto plugin = loadPlugin();
    if (plugin != nullptr)
    {
        plugin->setSampleRate(rate);
        plugin->setBlockSize(block);
    }
    return plugin;
}

// Channel 0 of the plug-in's answer to `seconds` of input, block by block;
// the input is an impulse at its first sample when asked, else silence.
std::vector<float> run(VstHost& plugin, double seconds, bool impulse)
{
    std::vector<float> out;
    const auto total = static_cast<std::size_t>(seconds * rate);
    for (std::size_t done = 0; done < total; done += block)
    {
        AudioChannels<float> input(2, std::vector<float>(block, 0.0f));
        if (impulse && done == 0)
            input[0][0] = input[1][0] = 0.5f;
        const auto output = plugin.process(input);
        out.insert(out.end(), output[0].begin(), output[0].end());
    }
    return out;
}

// A fresh instance at the defaults (Spring A, size "1", Decay 100) switched
// to Spring B: after the change has settled its long response rings as long
// as that of an instance whose settings were all moved away and back first.
TEST(PluginStartState, FreshInstanceSwitchedToSpringBRingsOut)
{
    auto fresh = openAt48k();
    auto movedBack = openAt48k();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(movedBack, nullptr);
    for (auto* plugin : { fresh.get(), movedBack.get() })
    {
        plugin->setParameter(ParameterIndex::mix, 1.0f);
        plugin->resume();
        run(*plugin, 0.1, false);
    }
    movedBack->setParameter(ParameterIndex::decay, 0.5f);
    movedBack->setParameter(ParameterIndex::springSize, 0.0f);
    run(*movedBack, 0.1, false);
    movedBack->setParameter(ParameterIndex::decay, 1.0f);
    movedBack->setParameter(ParameterIndex::springSize, 0.5f);

    std::vector<double> tails;
    for (auto* plugin : { fresh.get(), movedBack.get() })
    {
        plugin->setParameter(ParameterIndex::spring, 0.2f);
        ASSERT_EQ(plugin->parameterDisplay(ParameterIndex::spring), "Spring B");
        run(*plugin, 4.0, false);
        tails.push_back(testsupport::tailDb(run(*plugin, 2.5, true), rate));
    }
    std::printf("tail 1.0-2.5 s against 0-0.5 s: fresh %.1f dB, moved away and back %.1f dB\n", tails[0], tails[1]);
    EXPECT_GT(tails[0], -45.0);
    EXPECT_NEAR(tails[0], tails[1], 0.5);
}

// Settings that reach a fresh instance before it is first resumed (a restored
// chunk, a program) play at once what an instance given them while running
// plays once its crossfade has ended.
enum class Delivery
{
    chunk,
    program
};

class PluginStartSettings : public testing::TestWithParam<Delivery>
{
};

TEST_P(PluginStartSettings, PlayFromTheFirstBlockAsOnceSettled)
{
    auto saving = openAt48k();
    auto restored = openAt48k();
    ASSERT_NE(saving, nullptr);
    ASSERT_NE(restored, nullptr);

    saving->resume();
    run(*saving, 0.1, false);
    std::vector<std::uint8_t> chunk;
    if (GetParam() == Delivery::chunk)
    {
        saving->setParameter(ParameterIndex::mix, 1.0f);
        saving->setParameter(ParameterIndex::spring, 0.2f);
        saving->setParameter(ParameterIndex::springSize, 0.5f);
        saving->setParameter(ParameterIndex::decay, 1.0f);
        chunk = saving->getChunk(ChunkKind::program);
        restored->setChunk(chunk, ChunkKind::program);
        EXPECT_EQ(restored->parameterDisplay(ParameterIndex::spring), "Spring B");
    }
    else
    {
        saving->setProgram(3);
        // The first request after creation is dropped, as hosts expect.
        restored->setProgram(3);
        restored->setProgram(3);
        EXPECT_EQ(restored->currentProgramName(), saving->currentProgramName());
    }
    for (int index : { ParameterIndex::spring, ParameterIndex::springSize, ParameterIndex::decay, ParameterIndex::mix })
        ASSERT_EQ(restored->parameterDisplay(index), saving->parameterDisplay(index)) << index;

    // The saving instance rebuilds, crossfades and rings its old slot out
    // with silence; the restored one only lets its start duck pass.
    run(*saving, 4.0, false);
    restored->resume();
    run(*restored, 1.5, false);
    const auto expected = run(*saving, 2.5, true);
    const auto played = run(*restored, 2.5, true);
    const double difference = testsupport::largestDifferenceOfPeak(played, expected);
    std::printf("largest difference %.3g of the peak\n", difference);
    EXPECT_LT(difference, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Deliveries, PluginStartSettings, testing::Values(Delivery::chunk, Delivery::program),
                         [](const auto& info) { return info.param == Delivery::chunk ? "chunk" : "program"; });
} // namespace
} // namespace QVA::hosttest
