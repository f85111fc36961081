#include "ProcessorTestSupport.h"

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace QVA::test
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

float noiseAt(int channel, std::int64_t n)
{
    std::uint32_t x = static_cast<std::uint32_t>(n) * 2654435761u + static_cast<std::uint32_t>(channel) * 40503u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return static_cast<float>(x >> 8) / 16777216.0f - 0.5f;
}

// Prepares the plug-in and plays `blocks` blocks of noise through it,
// returning both output channels one after the other.
std::vector<float> prepareAndPlay(juce::AudioProcessor& plugin, int blocks)
{
    plugin.prepareToPlay(sampleRate, blockSize);
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    std::vector<float> played;
    std::int64_t position = 0;
    for (int b = 0; b < blocks; ++b, position += blockSize)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample(c, i, noiseAt(c, position + i));
        plugin.processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            played.insert(played.end(), buffer.getReadPointer(c), buffer.getReadPointer(c) + blockSize);
    }
    return played;
}

// Plug-in instances at one rate share one read-only copy of the impulse
// responses. Two of them prepare at once, build it or find it, and rebuild
// a spring from it while a third comes and goes beside them; run under
// ThreadSanitizer this shows any unsynchronised sharing. Both sound alike.
TEST(SharedResponsesThreading, InstancesPrepareAndRebuildFromOneCopySideBySide)
{
    std::unique_ptr<juce::AudioProcessor> first(createPluginFilter());
    std::unique_ptr<juce::AudioProcessor> second(createPluginFilter());
    // A spring change, rebuilt after the debounce.
    for (auto* plugin : { first.get(), second.get() })
        plugin->getParameters()[ParameterIndex::spring]->setValueNotifyingHost(0.6f);

    const int blocks = static_cast<int>(1.5 * sampleRate) / blockSize;
    std::vector<float> firstPlayed, secondPlayed;
    std::thread one([&] { firstPlayed = prepareAndPlay(*first, blocks); });
    std::thread two([&] { secondPlayed = prepareAndPlay(*second, blocks); });
    std::thread comingAndGoing(
        []
        {
            for (int round = 0; round < 3; ++round)
            {
                std::unique_ptr<juce::AudioProcessor> third(createPluginFilter());
                prepareAndPlay(*third, 4);
            }
        });
    one.join();
    two.join();
    comingAndGoing.join();

    ASSERT_EQ(firstPlayed.size(), secondPlayed.size());
    EXPECT_TRUE(firstPlayed == secondPlayed);
}
} // namespace
} // namespace QVA::test
