// Hands every input to a fresh processor as the chunk a host restores. The
// sanitizers catch memory and undefined-behaviour faults, libFuzzer's
// timeout a chunk that takes too long; the checks below catch a state the
// processor cannot hold or does not save and restore exactly.
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "state chunk fault: %s\n", what);
    std::abort();
}

std::vector<float> parameterValues(const juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
    {
        const float value = parameter->getValue();
        if (!std::isfinite(value) || value < 0.0f || value > 1.0f)
            fail("a parameter holds a value outside 0..1");
        values.push_back(value);
    }
    return values;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // JUCE stays up until the process ends: shutting it down from a static
    // destructor would run after JUCE's own statics are gone.
    static const bool juceReady = []
    {
        juce::initialiseJuce_GUI();
        return true;
    }();
    (void)juceReady;
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return 0;

    const std::unique_ptr<juce::AudioProcessor> processor(createPluginFilter());
    processor->setStateInformation(data, static_cast<int>(size));
    const auto loaded = parameterValues(*processor);

    juce::MemoryBlock saved;
    processor->getStateInformation(saved);
    processor->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    if (parameterValues(*processor) != loaded)
        fail("the saved state does not come back as saved");
    return 0;
}
