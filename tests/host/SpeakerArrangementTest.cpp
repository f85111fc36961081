// Speaker arrangements a host proposes for the main input and output: mono
// or stereo in, and out to as many channels or to stereo; nothing else.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/host/PluginUnderTest.h"

namespace QVA::hosttest
{
namespace
{
const SpeakerSetup mono { Vst2::kSpeakerArrMono, 1 };
const SpeakerSetup stereo { Vst2::kSpeakerArrStereo, 2 };
const SpeakerSetup lcr { Vst2::kSpeakerArr30Cine, 3 };
const SpeakerSetup lrs { Vst2::kSpeakerArr30Music, 3 };
const SpeakerSetup fivePointOne { Vst2::kSpeakerArr51, 6 };

struct ArrangementCase
{
    std::string name;
    SpeakerSetup input;
    SpeakerSetup output;
    bool accepted;
};

// Names the case in failure messages (instead of a dump of its bytes).
void PrintTo(const ArrangementCase& c, std::ostream* os)
{
    *os << c.name;
}

class PluginSpeakerArrangement : public testing::TestWithParam<ArrangementCase>
{
};

TEST_P(PluginSpeakerArrangement, AcceptsOnlyTheSupportedLayoutsAndKeepsProcessing)
{
    const auto& c = GetParam();
    auto plugin = loadPlugin();
    ASSERT_NE(plugin, nullptr);

    EXPECT_EQ(plugin->setSpeakerArrangement(c.input, c.output), c.accepted);

    // A refused proposal leaves the stereo layout the plug-in starts with.
    SpeakerSetup input {}, output {};
    ASSERT_TRUE(plugin->getSpeakerArrangement(input, output));
    EXPECT_EQ(input, c.accepted ? c.input : stereo);
    EXPECT_EQ(output, c.accepted ? c.output : stereo);

    // The effect record keeps two inputs and two outputs, so the host still
    // passes two of each; the plug-in writes the channels of the layout in
    // force (with mono out, the wrapper leaves the second buffer alone).
    const auto numWritten = static_cast<std::size_t>(c.accepted ? c.output.numChannels : 2);
    plugin->setSampleRate(44100.0);
    plugin->setBlockSize(256);
    plugin->resume();
    for (std::size_t block = 0; block < 4; ++block)
    {
        auto out = plugin->process(testSignal<float>(256, block * 256));
        ASSERT_EQ(out.size(), 2u);
        out.resize(numWritten);
        ASSERT_TRUE(allFinite(out)) << "block " << block;
        EXPECT_GT(energy(out), 0.0) << "block " << block;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PluginSpeakerArrangement,
                         testing::Values(ArrangementCase { "MonoToMono", mono, mono, true },
                                         ArrangementCase { "MonoToStereo", mono, stereo, true },
                                         ArrangementCase { "StereoToStereo", stereo, stereo, true },
                                         ArrangementCase { "StereoToMono", stereo, mono, false },
                                         ArrangementCase { "ThreeChannelsIn", lcr, stereo, false },
                                         ArrangementCase { "ThreeChannelsOut", stereo, lrs, false },
                                         ArrangementCase { "MonoToSurround", mono, fivePointOne, false }),
                         [](const auto& info) { return info.param.name; });
} // namespace
} // namespace QVA::hosttest
