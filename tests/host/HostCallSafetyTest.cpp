// Careless hosts: channel arrays with null entries or none at all, outputs
// sharing one buffer, frame counts beyond the announced block size or below
// one, values that are no numbers. The plug-in must give defined output,
// write nothing outside the host's buffers and allocate nothing while it
// processes.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ParameterIndex.h"
#include "tests/host/PluginUnderTest.h"
#include "tests/support/AllocationCounter.h"

namespace QVA::hosttest
{
namespace
{
using testsupport::ThreadAllocationScope;

constexpr int blockSize = 64;
constexpr int fence = 256;

// One channel inside a fenced allocation, so that a write outside it shows.
template <typename Sample>
class FencedChannel
{
public:
    explicit FencedChannel(std::size_t length) : storage(length + 2 * fence, fenceValue) {}

    Sample* data() { return storage.data() + fence; }
    void fill(const std::vector<Sample>& samples) { std::copy(samples.begin(), samples.end(), data()); }
    std::vector<Sample> samples(std::size_t length) { return { data(), data() + length }; }

    bool fencesIntact() const
    {
        for (std::size_t i = 0; i < fence; ++i)
            if (storage[i] != fenceValue || storage[storage.size() - 1 - i] != fenceValue)
                return false;
        return true;
    }

private:
    static constexpr Sample fenceValue = Sample(12345);
    std::vector<Sample> storage;
};

struct PointerCase
{
    const char* name;
    bool inputArray;
    bool secondInput;
    bool outputArray;
    bool firstOutput;
    bool sharedOutputs;
    bool inPlace;
};

const PointerCase pointerCases[] = {
    // name                      in arr  in 2   out arr out 1  shared in place
    { "separate buffers", true, true, true, true, false, false },
    { "outputs share a buffer", true, true, true, true, true, false },
    { "first output missing", true, true, true, false, false, false },
    { "second input missing", true, false, true, true, false, false },
    { "no input array", false, true, true, true, false, false },
    { "no output array", true, true, false, true, false, false },
    { "in place", true, true, true, true, false, true },
};

// Beyond twice the block size, and counts no host should send.
const int blockLengths[] = { blockSize, 1, 2 * blockSize + 1, 5 * blockSize + 3, 0, -7, blockSize };

std::unique_ptr<VstHost> preparedPlugin(bool doublePrecision)
{
    auto plugin = loadPlugin();
    if (plugin == nullptr)
        return plugin;
    plugin->setSampleRate(48000.0);
    plugin->setBlockSize(blockSize);
    plugin->setProcessPrecision(doublePrecision);
    plugin->resume();
    return plugin;
}

// Runs the case's pointers through one instance and the same audio, with
// what the host could not give as silence, through a second instance with
// separate buffers: every output the case lets the plug-in write must match.
template <typename Sample>
void expectDefinedOutput(const PointerCase& c)
{
    SCOPED_TRACE(c.name);
    auto plugin = preparedPlugin(std::is_same_v<Sample, double>);
    auto reference = preparedPlugin(std::is_same_v<Sample, double>);
    ASSERT_NE(plugin, nullptr);
    ASSERT_NE(reference, nullptr);

    std::size_t offset = 0;
    for (const int length : blockLengths)
    {
        SCOPED_TRACE("block of " + std::to_string(length));
        const auto frames = static_cast<std::size_t>(std::max(length, 0));
        auto input = testSignal<Sample>(frames, offset);
        offset += frames;
        if (!c.inputArray)
            input.assign(2, std::vector<Sample>(frames, Sample(0)));

        std::vector<FencedChannel<Sample>> inputs(2, FencedChannel<Sample>(frames));
        std::vector<FencedChannel<Sample>> outputs(2, FencedChannel<Sample>(frames));
        const auto unwritten = std::numeric_limits<Sample>::quiet_NaN();
        std::vector<Sample*> inputPointers;
        std::vector<Sample*> outputPointers;
        for (int ch = 0; ch < 2; ++ch)
        {
            inputs[ch].fill(input[ch]);
            outputs[ch].fill(std::vector<Sample>(frames, unwritten));
            inputPointers.push_back(inputs[ch].data());
            outputPointers.push_back(c.inPlace ? inputs[ch].data() : outputs[ch].data());
        }
        if (!c.secondInput)
        {
            inputPointers[1] = nullptr;
            input[1].assign(frames, Sample(0));
        }
        if (!c.firstOutput)
            outputPointers[0] = nullptr;
        if (c.sharedOutputs)
            outputPointers[1] = outputPointers[0];

        plugin->processRaw(c.inputArray ? inputPointers.data() : nullptr,
                           c.outputArray ? outputPointers.data() : nullptr, length);
        const auto expected = length > 0 ? reference->process(input) : AudioChannels<Sample>(2);

        for (int ch = 0; ch < 2; ++ch)
        {
            EXPECT_TRUE(inputs[ch].fencesIntact()) << "input " << ch;
            EXPECT_TRUE(outputs[ch].fencesIntact()) << "output " << ch;
        }
        if (length <= 0 || !c.outputArray)
            continue;
        for (int ch = 0; ch < 2; ++ch)
        {
            if (outputPointers[ch] == nullptr)
                continue;
            // A shared buffer ends up holding the last channel written to it.
            const int source = c.sharedOutputs ? 1 : ch;
            const auto written = std::vector<Sample>(outputPointers[ch], outputPointers[ch] + frames);
            EXPECT_EQ(written, expected[source]) << "output " << ch;
        }
        if (!c.firstOutput)
        {
            EXPECT_TRUE(std::isnan(outputs[0].samples(frames).front())) << "a missing output is not written";
        }
    }
}

TEST(PluginHostCalls, AnyPointersAndFrameCountsGiveDefinedOutputInFloat)
{
    for (const auto& c : pointerCases)
        expectDefinedOutput<float>(c);
}

TEST(PluginHostCalls, AnyPointersAndFrameCountsGiveDefinedOutputInDouble)
{
    for (const auto& c : pointerCases)
        expectDefinedOutput<double>(c);
}

// JUCE's wrapper makes a scratch buffer the first time outputs share one or
// one is missing; the plug-in must not allocate on the audio thread at all.
TEST(PluginHostCalls, SharedOrMissingOutputsAllocateNothingWhileProcessing)
{
    auto plugin = preparedPlugin(false);
    ASSERT_NE(plugin, nullptr);
    const std::size_t frames = 4 * blockSize;
    auto input = testSignal<float>(frames);
    std::vector<float> shared(frames);
    float* inputs[] = { input[0].data(), input[1].data() };
    float* sharedOutputs[] = { shared.data(), shared.data() };
    float* missingOutput[] = { nullptr, shared.data() };
    plugin->processRaw(inputs, sharedOutputs, blockSize);

    ThreadAllocationScope allocations;
    plugin->processRaw(inputs, sharedOutputs, static_cast<int>(frames));
    plugin->processRaw(inputs, missingOutput, static_cast<int>(frames));
    plugin->processRaw(static_cast<float**>(nullptr), nullptr, blockSize);
    EXPECT_EQ(allocations.allocations(), 0u);
}

TEST(PluginHostCalls, ValuesThatAreNoNumbersLeaveTheParameterAsItWas)
{
    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);
    plugin->setParameter(ParameterIndex::mix, 0.25f);
    plugin->setParameter(ParameterIndex::spring, 0.4f);
    const auto mixText = plugin->parameterDisplay(ParameterIndex::mix);
    const auto springText = plugin->parameterDisplay(ParameterIndex::spring);

    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity() })
    {
        SCOPED_TRACE(bad);
        plugin->setParameter(ParameterIndex::mix, bad);
        plugin->setParameter(ParameterIndex::spring, bad);
        EXPECT_EQ(plugin->getParameter(ParameterIndex::mix), 0.25f);
        EXPECT_EQ(plugin->parameterDisplay(ParameterIndex::mix), mixText);
        EXPECT_EQ(plugin->getParameter(ParameterIndex::spring), 0.4f);
        EXPECT_EQ(plugin->parameterDisplay(ParameterIndex::spring), springText);
    }
    const auto chunk = plugin->getChunk(ChunkKind::bank);
    const std::string text(chunk.begin(), chunk.end());
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_NE(text.find("id=\"Mix\" value=\"0.25\""), std::string::npos);
}
} // namespace
} // namespace QVA::hosttest
